#include "auflistung.h"

#include <string>

namespace suche {

namespace {

constexpr int FelderJeZeile = 5;

// Appends n right-aligned in w positions; a wider number is not cut.
void FeldAnhaengen(std::string& zeile, std::int32_t n, std::int32_t w)
{
    char ziffern[12];
    int anzahl = 0;
    do {
        ziffern[anzahl++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (w > anzahl)
        zeile.append(static_cast<std::size_t>(w - anzahl), ' ');
    while (anzahl > 0)
        zeile.push_back(ziffern[--anzahl]);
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
                            std::int32_t w, bool auflisten, Fensteroperationen& fenster)
{
    if (L < 2)
        return 0;

    std::int32_t c = 1;  // the prime 2, which has no flag
    std::string zeile;
    if (auflisten)
        FeldAnhaengen(zeile, 2, w);

    const std::uint8_t* flag = IstPrim.Daten();
    for (std::int32_t i = 1; i <= b; ++i) {
        if (flag[i] == 0)
            continue;
        ++c;
        if (auflisten) {
            FeldAnhaengen(zeile, 2 * i + 1, w);
            if (c % FelderJeZeile == 0) {
                fenster.ZeileAnfuegen(zeile);
                zeile.clear();
            }
        }
    }
    if (!zeile.empty())
        fenster.ZeileAnfuegen(zeile);
    return c;
}

}  // namespace suche
