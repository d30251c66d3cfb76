#include "sieb.h"

#include <cmath>
#include <limits>
#include <new>

#include "plattform/fehler.h"

namespace suche {

using plattform::Fehler;
using plattform::Fehlerart;

std::int32_t Kandidatenzahl(std::int32_t L) noexcept
{
    return L < 3 ? 0 : (L - 1) / 2;
}

void IstPrimGroesseSetzen(Flagfeld& IstPrim, std::int32_t b)
{
    if (b < 0 || b == std::numeric_limits<std::int32_t>::max())
        throw Fehler(Fehlerart::Bereichspruefung);
    try {
        IstPrim.LaengeSetzen(static_cast<std::size_t>(b) + 1);
    } catch (const std::bad_alloc&) {
        throw Fehler(Fehlerart::Speichermangel);
    }
}

std::int32_t AeussereGrenze(std::int32_t b) noexcept
{
    if (b <= 0)
        return 0;
    // 2m(m+1) <= b  <=>  (2m+1)^2 <= 2b+1; start from the float root and correct.
    const std::int64_t n = 2 * static_cast<std::int64_t>(b) + 1;
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return static_cast<std::int32_t>((r - 1) / 2);
}

void Sieben(Flagfeld& IstPrim, std::int32_t b)
{
    if (b < 0 || IstPrim.Laenge() != static_cast<std::size_t>(b) + 1)
        throw Fehler(Fehlerart::Bereichspruefung);
    const std::int32_t M = AeussereGrenze(b);
    // The largest index ever formed is below b + p with p = 2M + 1.
    if (static_cast<std::int64_t>(b) + 2 * static_cast<std::int64_t>(M) + 1 >
        std::numeric_limits<std::int32_t>::max())
        throw Fehler(Fehlerart::Ueberlauf);

    std::uint8_t* flag = IstPrim.Daten();
    for (std::int32_t i = 1; i <= b; ++i)
        flag[i] = 1;

    for (std::int32_t i = 1; i <= M; ++i) {
        if (flag[i] == 0)
            continue;
        const std::int32_t p = 2 * i + 1;
        for (std::int32_t j = i * (p + 1); j <= b; j += p)
            flag[j] = 0;
    }
}

}  // namespace suche
