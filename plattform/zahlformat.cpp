// SPDX-License-Identifier: MIT
#include "zahlformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace plattform {

// std::to_chars ignores the C locale and writes '.' as the point, so swapping that one character
// is enough: 3.14159 with stellen = 2 and "," becomes "3.14", then "3,14".
std::string FestkommaText(double wert, int stellen, std::string_view dezimaltrenner)
{
    // Handled first because to_chars would spell these in lower case. The sign of a NaN is
    // dropped, that of an infinity kept.
    if (!std::isfinite(wert))
        return std::isnan(wert) ? "NAN" : (wert < 0 ? "-INF" : "INF");

    // 309 integer digits, sign, point and the decimals of any double.
    std::array<char, 400> puffer{};
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(),
                                              wert, std::chars_format::fixed, stellen);
    // If the digits do not fit, the buffer's contents are unspecified, so the text is left empty
    // rather than partial.
    std::string text(puffer.data(), fehler == std::errc{} ? ende : puffer.data());
    // With stellen = 0 there is no point, and nothing is replaced.
    if (const auto punkt = text.find('.'); punkt != std::string::npos)
        text.replace(punkt, 1, dezimaltrenner);
    return text;
}

std::string GanzzahlText(std::int64_t wert)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code is not checked.
    std::array<char, 24> puffer{};
    const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    return std::string(puffer.data(), ergebnis.ptr);
}

#ifdef _WIN32

std::string Dezimaltrenner()
{
    wchar_t breit[LOCALE_NAME_MAX_LENGTH] = {};
    const int laenge = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, breit,
                                       LOCALE_NAME_MAX_LENGTH);
    // The returned length counts the terminating null: "," gives 2, an empty separator 1 and a
    // failure 0.
    if (laenge <= 1)
        return ".";
    std::array<char, 4 * LOCALE_NAME_MAX_LENGTH> schmal{};
    // Passing laenge - 1 leaves the null out, so the result's length comes from the returned byte
    // count.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, breit, laenge - 1, schmal.data(),
                                          static_cast<int>(schmal.size()), nullptr, nullptr);
    return bytes > 0 ? std::string(schmal.data(), static_cast<std::size_t>(bytes)) : ".";
}

#else

namespace {

// `text` from the locale's character set into UTF-8; empty if it cannot be.
std::string NachUtf8(const std::string& text, const char* zeichensatz)
{
    const iconv_t wandler = iconv_open("UTF-8", zeichensatz);
    if (wandler == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string ein = text;
    std::array<char, 64> aus{};
    char* von = ein.data();
    char* nach = aus.data();
    std::size_t rest = ein.size(), platz = aus.size();
    // iconv advances `nach` past what it wrote and counts `rest` down, so `nach` marks the end of
    // the result and rest == 0 shows that all input was consumed.
    const bool gelungen = iconv(wandler, &von, &rest, &nach, &platz) != static_cast<std::size_t>(-1);
    iconv_close(wandler);
    return gelungen && rest == 0 ? std::string(aus.data(), nach) : std::string();
}

}  // namespace

std::string Dezimaltrenner()
{
    // The category as setlocale(LC_NUMERIC, "") would set it, without
    // changing the process's locale.
    const locale_t zahlen = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (zahlen == locale_t{})
        return ".";
    std::string trenner = nl_langinfo_l(RADIXCHAR, zahlen);
#ifdef __GLIBC__
    // The separator's bytes are in the character set of LC_NUMERIC's locale.
    const char* zeichensatz = nl_langinfo_l(_NL_NUMERIC_CODESET, zahlen);
#else
    const char* zeichensatz = nl_langinfo_l(CODESET, zahlen);
#endif
    const bool ascii = std::all_of(trenner.begin(), trenner.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && std::strcmp(zeichensatz, "UTF-8") != 0)
        trenner = NachUtf8(trenner, zeichensatz);
    // Only now, since `zeichensatz` points to text that belongs to the locale object; `trenner` is
    // a copy and outlives it.
    freelocale(zahlen);
    return trenner.empty() ? "." : trenner;
}

#endif

}  // namespace plattform
