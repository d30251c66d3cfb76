// SPDX-License-Identifier: MIT
#include "konvertierung.h"

#include "fehler.h"

namespace plattform {

namespace {

// Letters are valued 10 to 15 whatever the base, and the last comparison turns away what the base
// lacks: 'a' is 10 in base 16 but -1 in base 10. A character that is no digit at all keeps its -1.
int Ziffernwert(char z, int basis) noexcept
{
    int wert = -1;
    if (z >= '0' && z <= '9')
        wert = z - '0';
    else if (z >= 'a' && z <= 'f')
        wert = z - 'a' + 10;
    else if (z >= 'A' && z <= 'F')
        wert = z - 'A' + 10;
    return wert < basis ? wert : -1;
}

}  // namespace

std::int32_t GanzzahlAusText(std::string_view text)
{
    const auto fehler = [&] { return Fehler(Fehlerart::Konvertierung, text); };

    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negativ = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negativ = text[pos] == '-';
        ++pos;
    }

    int basis = 10;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        basis = 16;
        pos += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        basis = 16;
        pos += 2;
    }

    // Catches empty or all-space text, a lone sign and a bare prefix such as "$" or "0x", which
    // the loop below would otherwise turn into 0.
    if (pos == text.size())
        throw fehler();

    // Accumulate the magnitude in 64 bits; stop as soon as it cannot fit,
    // so arbitrarily long digit strings never overflow the accumulator.
    constexpr std::int64_t grenze = std::int64_t{1} << 31;  // |INT32_MIN|
    std::int64_t betrag = 0;
    for (; pos < text.size(); ++pos) {
        const int ziffer = Ziffernwert(text[pos], basis);
        if (ziffer < 0)
            throw fehler();
        betrag = betrag * basis + ziffer;
        if (betrag > grenze)
            throw fehler();
    }
    // The loop lets 2147483648 through because the negative side can hold it: "-2147483648"
    // passes, "2147483648" throws.
    if (!negativ && betrag == grenze)
        throw fehler();
    return static_cast<std::int32_t>(negativ ? -betrag : betrag);
}

}  // namespace plattform
