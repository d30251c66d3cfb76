// SPDX-License-Identifier: MIT
// Fuzz target: the text-to-integer conversion against an independent
// reading of its rules. Any text either gives the same value as the
// reference or the conversion error naming the text; nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "plattform/fehler.h"
#include "plattform/konvertierung.h"

namespace {

// The rules read once more, by a different road: cut the text into its
// parts, drop leading zeros, bound the digit count, then let the standard
// library convert.
std::optional<std::int32_t> Referenz(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return std::nullopt;
    bool negativ = false;
    if (text[pos] == '+' || text[pos] == '-')
        negativ = text[pos++] == '-';
    int basis = 10;
    std::string_view rest = text.substr(pos);
    for (const std::string_view praefix : {"0x", "0X", "$", "x", "X"})
        if (rest.substr(0, praefix.size()) == praefix) {
            basis = 16;
            rest.remove_prefix(praefix.size());
            break;
        }
    if (rest.empty())
        return std::nullopt;
    const std::string_view erlaubt = basis == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (rest.find_first_not_of(erlaubt) != std::string_view::npos)
        return std::nullopt;
    const std::size_t erste = rest.find_first_not_of('0');
    rest = erste == std::string_view::npos ? std::string_view("0") : rest.substr(erste);
    if (rest.size() > (basis == 16 ? 8u : 10u))
        return std::nullopt;
    long long wert = std::strtoll(std::string(rest).c_str(), nullptr, basis);
    if (negativ)
        wert = -wert;
    if (wert < INT32_MIN || wert > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const std::optional<std::int32_t> erwartet = Referenz(text);
    try {
        const std::int32_t wert = plattform::GanzzahlAusText(text);
        if (!erwartet || *erwartet != wert)
            std::abort();
    } catch (const plattform::Fehler& fehler) {
        if (erwartet || fehler.Art() != plattform::Fehlerart::Konvertierung ||
            fehler.Text() != "'" + text + "' ist kein gültiger Integerwert")
            std::abort();
    }
    return 0;
}
