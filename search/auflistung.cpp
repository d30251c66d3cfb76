#include "auflistung.h"

#include <array>
#include <cstring>

namespace suche {

namespace {

constexpr int FelderJeZeile = 5;

constexpr std::array<char, 200> ZweiZiffern = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes n right-aligned into the w characters at `feld`, padded with spaces;
// returns the characters used (more than w only if n is wider, never cut).
std::size_t FeldSchreiben(char* feld, std::uint32_t n, std::size_t w) noexcept
{
    char ziffern[10];
    char* ende = ziffern + sizeof ziffern;
    char* z = ende;
    while (n >= 100) {
        z -= 2;
        std::memcpy(z, &ZweiZiffern[2 * (n % 100)], 2);
        n /= 100;
    }
    if (n >= 10) {
        z -= 2;
        std::memcpy(z, &ZweiZiffern[2 * n], 2);
    } else {
        *--z = static_cast<char>('0' + n);
    }
    const auto stellen = static_cast<std::size_t>(ende - z);
    const std::size_t fuellung = w > stellen ? w - stellen : 0;
    std::memset(feld, ' ', fuellung);
    std::memcpy(feld + fuellung, z, stellen);
    return fuellung + stellen;
}

}  // namespace

std::int32_t Spaltenbreite(std::int32_t L) noexcept
{
    std::int32_t stellen = 1;
    for (std::int64_t n = L; n >= 10; n /= 10)
        ++stellen;
    return stellen + 1;
}

std::int32_t ZaehleUndListe(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b,
                            std::int32_t w, bool auflisten, Fensteroperationen& fenster,
                            Kernvariante variante)
{
    if (L < 2)
        return 0;
    const std::uint8_t* flag = IstPrim.Daten();
    const auto ende = static_cast<std::size_t>(b) + 1;

    if (!auflisten)  // the prime 2, which has no flag, and the set flags 1..b
        return static_cast<std::int32_t>(1 + kern::ZaehleGesetzte(flag + 1, ende - 1, variante));

    // Room for five fields of at most 11 characters each, whatever w is.
    const auto breite = static_cast<std::size_t>(w);
    std::array<char, FelderJeZeile * 16> zeile{};
    std::size_t laenge = FeldSchreiben(zeile.data(), 2, breite);
    std::int32_t c = 1;
    for (std::size_t i = kern::NaechsterGesetzter(flag, 1, ende, variante); i < ende;
         i = kern::NaechsterGesetzter(flag, i + 1, ende, variante)) {
        ++c;
        laenge += FeldSchreiben(zeile.data() + laenge, static_cast<std::uint32_t>(2 * i + 1), breite);
        if (c % FelderJeZeile == 0) {
            fenster.ZeileAnfuegen({zeile.data(), laenge});
            laenge = 0;
        }
    }
    if (laenge != 0)
        fenster.ZeileAnfuegen({zeile.data(), laenge});
    return c;
}

}  // namespace suche
