// SPDX-License-Identifier: MIT
#include "zahlformat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plattform {

std::string FestkommaText(double wert, int stellen, std::string_view dezimaltrenner)
{
    if (!std::isfinite(wert))
        return std::isnan(wert) ? "NAN" : (wert < 0 ? "-INF" : "INF");

    // 309 integer digits, sign, point and the decimals of any double.
    std::array<char, 400> puffer{};
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(),
                                              wert, std::chars_format::fixed, stellen);
    std::string text(puffer.data(), fehler == std::errc{} ? ende : puffer.data());
    if (const auto punkt = text.find('.'); punkt != std::string::npos)
        text.replace(punkt, 1, dezimaltrenner);
    return text;
}

std::string GanzzahlText(std::int64_t wert)
{
    std::array<char, 24> puffer{};
    const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    return std::string(puffer.data(), ergebnis.ptr);
}

}  // namespace plattform
