// SPDX-License-Identifier: MIT
// The application object: a QApplication whose event delivery is the last net
// for errors, so that every error that escapes a handler ends up in the
// default error report (fehlerbericht.h) and the program carries on. It speaks German whatever
// the system's language, and it reads no command line.
#pragma once

#include <optional>
#include <string>

#include <QApplication>
#include <QTranslator>

#include "plattform/mauszeiger.h"
#include "start.h"

namespace plattform {

// Busy or default, for the whole application; setting the shape it already
// has does nothing.
void AnwendungsCursor(Mauszeiger zeiger);

// Qt's own dialogs and menus use the application's font, the platform's
// message font, which must be proportional whatever faces the system has.
// Finding its face loads it, so this is done once: before the first dialog or
// context menu, or when the main window has been painted.
void NachrichtenschriftSichern();

namespace detail {

// The command line QApplication gets to see: the program's name alone, so
// that Qt's options (-stylesheet, -qwindowtitle, -reverse …) change nothing.
// A base class, because it must outlive QApplication's constructor; it also
// bounds Qt's scale settings and watches that constructor's start (start.h).
class Programmname {
protected:
    explicit Programmname(const char* programm);

    int argc_ = 1;
    std::string name_;
    char* argv_[2];
    std::optional<Startwache> wache_;
};

// QApplication on that command line; a class of its own only because moc
// wants the QObject base first, and the command line must be built before it.
class NurProgrammname : private Programmname, public QApplication {
protected:
    explicit NurProgrammname(const char* programm);
};

}  // namespace detail

class Anwendung : public detail::NurProgrammname {
    Q_OBJECT

public:
    // `programm` is the program's name (argv[0]); the rest of the command line
    // is never handed over.
    explicit Anwendung(const char* programm);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

private:
    friend void NachrichtenschriftSichern();

    QTranslator deutsch_;  // Qt's own texts: context menus, key names, standard buttons
    bool nachrichtenschriftOffen_ = false;  // the application's font still to be made proportional
};

}  // namespace plattform
