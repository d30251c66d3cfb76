#include "anwendung.h"

#include <QFont>

namespace plattform {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv)
{
    // The layout's Windows fonts, where the system lacks them, by the faces
    // with the same metrics (fonts-liberation2), so that captions fit.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    // Qt must not see an exception unwinding through its event loop.
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        Fehlerbericht(Fehlertext(std::current_exception()));
        return false;
    }
}

}  // namespace plattform
