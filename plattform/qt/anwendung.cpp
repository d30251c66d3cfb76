// SPDX-License-Identifier: MIT
#include "anwendung.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include "fehlerbericht.h"
#include "fensterzugang.h"
#include "malfaeden.h"

// Qt's German translation is built into this library's resources, which a
// static library must register.
static void UebersetzungLaden()
{
    Q_INIT_RESOURCE(deutsch);
}

namespace plattform {

namespace {

// A proportional face for Qt's own dialogs and menus, where the system's
// default comes out fixed-pitch: on a machine with only the Liberation fonts
// fontconfig's "sans-serif" is Liberation Mono. The faces that stand in for
// Windows' message font first, then any proportional outline face with Latin.
QString ProportionaleFamilie()
{
    for (const QString& familie : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Arial"), QStringLiteral("Noto Sans")})
        if (QFontDatabase::hasFamily(familie) && !QFontDatabase::isFixedPitch(familie))
            return familie;
    for (const QString& familie : QFontDatabase::families(QFontDatabase::Latin))
        if (!QFontDatabase::isFixedPitch(familie) && QFontDatabase::isSmoothlyScalable(familie))
            return familie;
    return {};
}

}  // namespace

void NachrichtenschriftSichern()
{
    // Pending only in the program's own application object, once.
    auto* anwendung = qobject_cast<Anwendung*>(QCoreApplication::instance());
    if (anwendung == nullptr || !anwendung->nachrichtenschriftOffen_)
        return;
    anwendung->nachrichtenschriftOffen_ = false;
    QFont schrift = QApplication::font();
    if (QFontInfo(schrift).fixedPitch()) {
        const QString familie = ProportionaleFamilie();
        if (!familie.isEmpty()) {
            schrift.setFamilies({familie});
            QApplication::setFont(schrift);
        }
    }
}

namespace detail {

Programmname::Programmname(const char* programm)
    : name_(programm && *programm ? programm : "primzahl"), argv_{name_.data(), nullptr}
{
    MassstabBegrenzen();
    wache_.emplace();
}

NurProgrammname::NurProgrammname(const char* programm)
    : Programmname(programm), QApplication(argc_, argv_)
{
    wache_.reset();  // the platform is up: Qt's messages are its own again
}

}  // namespace detail

Anwendung::Anwendung(const char* programm) : NurProgrammname(programm)
{
    // Qt's own texts in German, from the copy built into the program, so that
    // no installed translation and no system language is needed.
    UebersetzungLaden();
    if (deutsch_.load(QStringLiteral(":/uebersetzungen/qtbase_de.qm")))
        installTranslator(&deutsch_);

    // The layout's Windows fonts, where the system lacks them, by the faces
    // with the same metrics (fonts-liberation2), so that captions fit.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
    // Windows keeps "MS Sans Serif" as a bitmap font of a few sizes that cannot
    // be made bold; asking for outline fonts passes over it to its TrueType
    // successor, as Windows itself does. Outline faces such as "Courier New" stay.
    QFont schrift = font();
    schrift.setStyleStrategy(QFont::ForceOutline);
    setFont(schrift);
    nachrichtenschriftOffen_ = true;

    // Screen readers announce the main window as a frame with its title.
    FensterzugangEinrichten();
    // Painting must not wait for a thread the system can no longer give.
    MalfaedenBereithalten();
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ContextMenu)
        NachrichtenschriftSichern();  // the menu takes the application's font when it is made
    // Qt must not see an exception unwinding through its event loop.
    bool behandelt = false;
    Abgesichert([&] { behandelt = QApplication::notify(empfaenger, ereignis); });
    return behandelt;
}

void AnwendungsCursor(Mauszeiger zeiger)
{
    const bool beschaeftigt = QGuiApplication::overrideCursor() != nullptr;
    if (zeiger == Mauszeiger::crHourGlass && !beschaeftigt)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (zeiger == Mauszeiger::crDefault && beschaeftigt)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace plattform
