// SPDX-License-Identifier: MIT
// The default error report: what shows an error that escapes a handler (or
// reaches the event loop), and its text.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <QString>

namespace plattform {

// Headed by the application's name, stop symbol, the error's text with the
// full-stop rule, OK (default and escape button at once), centred on the screen.
void Fehlerbericht(const QString& text);
// The text the report shows for an exception.
QString Fehlertext(const std::exception_ptr& fehler);
// The report's full-stop rule: a full stop is added when the last character
// sorts after "." (so "…Arbeitsspeicher" gets one, "…fehlt!" does not).
std::string MitSchlusspunkt(std::string_view text);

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

}  // namespace plattform
