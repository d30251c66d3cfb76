// SPDX-License-Identifier: MIT
// The error kinds that leave the computation, each with its German text.
// One exception type; the kind says which fault it was, what() gives the text
// the user sees in the error report.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace plattform {

enum class Fehlerart {
    Konvertierung,     // text is not a whole number in signed 32-bit range
    Bereichspruefung,  // an index or length outside its bounds
    Ueberlauf,         // an integer computation would overflow
    Speichermangel,    // an allocation failed
};

// The German text of a kind; for Konvertierung it holds "%s" where the text goes.
std::string_view Fehlervorlage(Fehlerart art) noexcept;

class Fehler : public std::exception {
public:
    // einsetzung replaces the "%s" of the kind's text (used by Konvertierung).
    explicit Fehler(Fehlerart art, std::string_view einsetzung = {});

    Fehlerart Art() const noexcept { return art_; }
    // The whole text, even where the named text holds a NUL that what() stops at.
    const std::string& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    Fehlerart art_;
    std::string text_;
};

}  // namespace plattform
