// SPDX-License-Identifier: MIT
// The application object: a QApplication whose event delivery is the last net
// for errors, so that every error that escapes a handler ends up in the
// default error report and the program carries on. It speaks German whatever
// the system's language, and it reads no command line.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QTranslator>

#include "dialoge.h"
#include "start.h"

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
    QTranslator deutsch_;  // Qt's own texts: context menus, key names, standard buttons
};

}  // namespace plattform
