// SPDX-License-Identifier: MIT
#include "auflistung.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "fensteroperationen.h"
#include "flagfeld.h"
#include "kerne.h"
#include "plattform/fehler.h"
#include "primliste.h"
#include "sieb.h"

namespace suche {

// Counts the decimal digits of L and adds one: 1000 is divided down through 100 and 10 to 1,
// giving 4 digits and a result of 5. Anything below 10 gives 2.
std::int32_t Spaltenbreite(std::int32_t L) noexcept
{
    std::int32_t stellen = 1;
    for (std::int64_t n = L; n >= 10; n /= 10)
        ++stellen;
    return stellen + 1;
}

std::int32_t ZaehleUndListe(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b,
                            std::int32_t w, bool auflisten, Fensteroperationen& fenster,
                            const Kerne& kerne, const Verteilung& verteilung)
{
    // The flags must be those of this b: checked once here, so the loops need not.
    if (b < 0 || IstPrim.Laenge() != static_cast<std::size_t>(b) + 1)
        throw plattform::Fehler(plattform::Fehlerart::Bereichspruefung);
    // Below 2 there is no prime, and the count further down would already start at 1 for the prime
    // 2. No list is shown in this case either.
    if (L < 2)
        return 0;
    const std::uint8_t* flag = IstPrim.Daten();
    const auto laenge = static_cast<std::size_t>(b) + 1;

    // The count by blocks of flags is the list's rank index.
    if (auflisten)
        return Liste(IstPrim, L, b, w, Blockzahlen(flag, laenge, kerne, verteilung), fenster, kerne);

    // The prime 2, which has no flag, and the set flags 1..b, piece by piece.
    const Aufteilung aufteilung(static_cast<std::uint64_t>(b), verteilung.stueckbytes);
    std::atomic<std::uint64_t> c{1};
    UeberStuecke(verteilung, aufteilung, [&](unsigned, std::size_t i) {
        const Aufteilung::Bereich bereich = aufteilung.Flags(i);
        // Flag 0 is not to be counted, so the piece that begins at 0 is counted from 1; the other
        // pieces keep their start.
        const std::uint64_t anfang = std::max<std::uint64_t>(bereich.von, 1);
        // The pieces may finish in any order, since only the sum matters; that is why relaxed
        // additions are enough.
        c.fetch_add(kerne.ZaehleGesetzte(flag + anfang, static_cast<std::size_t>(bereich.bis - anfang)),
                    std::memory_order_relaxed);
    });
    return static_cast<std::int32_t>(c.load());
}

std::int32_t Liste(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b, std::int32_t w,
                   std::vector<std::uint32_t> blockzahlen, Fensteroperationen& fenster,
                   const Kerne& kerne)
{
    const auto laenge = static_cast<std::size_t>(b) + 1;
    // The order of the tests matters: b < 0 ends the check before Zaehlbloecke(b) is evaluated.
    // The number of blocks must match b, because the counts come from the caller and serve as the
    // list's rank index.
    if (b < 0 || IstPrim.Laenge() != laenge || blockzahlen.size() != Sieb::Zaehlbloecke(b))
        throw plattform::Fehler(plattform::Fehlerart::Bereichspruefung);
    if (L < 2)
        return 0;
    // w is raised to at least 1 before the cast, as a negative width would turn into a huge
    // std::size_t.
    Primliste liste(IstPrim.Daten(), laenge, static_cast<std::size_t>(std::max(w, 1)),
                    std::move(blockzahlen), kerne);
    // Read before the list is moved into the window's call, after which `liste` must no longer be
    // asked.
    const auto c = static_cast<std::int32_t>(liste.Primzahlen());
    fenster.ListeZeigen(std::move(liste));
    return c;
}

}  // namespace suche
