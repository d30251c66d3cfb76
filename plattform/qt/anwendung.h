// The application object: a QApplication whose event delivery is the last net
// for errors, so that every error that escapes a handler ends up in the
// default error report and the program carries on.
#pragma once

#include <exception>
#include <utility>

#include <QApplication>

#include "dialoge.h"

namespace plattform {

// Runs a handler; an error that escapes it is shown by the default error report.
template <class Handler>
void Abgesichert(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        Fehlerbericht(Fehlertext(std::current_exception()));
    }
}

class Anwendung : public QApplication {
    Q_OBJECT

public:
    Anwendung(int& argc, char** argv);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

}  // namespace plattform
