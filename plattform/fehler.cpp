// SPDX-License-Identifier: MIT
#include "fehler.h"

namespace plattform {

std::string_view Fehlervorlage(Fehlerart art) noexcept
{
    switch (art) {
    case Fehlerart::Konvertierung:
        return "'%s' ist kein gültiger Integerwert";
    case Fehlerart::Bereichspruefung:
        return "Fehler bei Bereichsprüfung";
    case Fehlerart::Ueberlauf:
        return "Integerüberlauf";
    case Fehlerart::Speichermangel:
        return "Zu wenig Arbeitsspeicher";
    }
    // Reached only by a value outside the enumerators; the text is then empty.
    return {};
}

Fehler::Fehler(Fehlerart art, std::string_view einsetzung) : art_(art)
{
    const std::string_view vorlage = Fehlervorlage(art);
    const auto stelle = vorlage.find("%s");
    if (stelle == std::string_view::npos) {
        text_ = vorlage;
        return;
    }
    // Joined by hand rather than by a printf call, so a NUL or a percent sign in einsetzung is
    // kept as it stands. With "abc" the text becomes "'abc' ist kein gültiger Integerwert".
    text_.reserve(vorlage.size() + einsetzung.size());
    text_.append(vorlage.substr(0, stelle));
    text_.append(einsetzung);
    text_.append(vorlage.substr(stelle + 2));
}

}  // namespace plattform
