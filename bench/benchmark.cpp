// SPDX-License-Identifier: MIT
// The sieve's benchmark: for the limits 10^8 and 999999999, on one thread,
// the medians of several interleaved repetitions of
//   1. our timed span (sizing, column width, sieve) on a fresh and on a reused array,
//   2. the straightforward sieve,
//   3. primesieve's count of the primes up to the same limit, one thread,
//   4. the memory floors on the reused array: writing every byte once with
//      non-zero data (zeros are written faster than any flags could be), and
//      reading every byte once,
//   5. counting the set bytes, and building all listing lines (999999999 only),
// then the ratios: the sieve against the write floor, the count against the
// read floor. The last line is "sieve/primesieve reused 999999999: R".
// With "liste", only the listing lines at 999999999 (for quick comparisons).
//   primzahl_benchmark [REPETITIONS] [liste]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <primesieve.hpp>

#include "boeden.h"
#include "messung.h"
#include "referenzsieb.h"
#include "search/auflistung.h"
#include "search/kerne.h"
#include "search/fensteroperationen.h"
#include "search/sieb.h"

namespace {

using messung::Median;
using messung::Sekunden;
using messung::Zeitspanne;

using messung::Leseboden;
using messung::Listenfenster;
using messung::SchreibbodenStrom;

// Writing every byte once with non-zero data: the faster of memset and
// streaming stores, as the sieve's expansion may use either.
void Schreibboden(std::uint8_t* daten, std::size_t n)
{
    std::memset(daten, 1, n);
}

// Counting with the listing's rank index, as a search with the listing does:
// the median of `wiederholungen` runs, after one untimed run (as the sieve's
// array is warmed up).
void ListeMessen(suche::Sieb& sieb, suche::Flagfeld& IstPrim, std::int32_t L, int wiederholungen)
{
    const std::int32_t b = suche::Kandidatenzahl(L);
    std::vector<double> liste;
    Listenfenster fenster;
    for (int r = -1; r < wiederholungen; ++r) {
        Zeitspanne(sieb, IstPrim, L);
        fenster.ListeLeeren();
        liste.push_back(Sekunden([&] {
            suche::ZaehleUndListe(IstPrim, L, b, suche::Spaltenbreite(L), true, fenster,
                                  sieb.Kernsatz(), sieb.Arbeit());
        }));
        if (r < 0)
            liste.clear();
    }
    std::printf("  all listing lines (%zu)  %8.4f\n", fenster.zeilen.Anzahl(), Median(liste));
}

}  // namespace

int main(int argc, char* argv[])
{
    const int wiederholungen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const bool nurListe = argc > 2 && std::strcmp(argv[2], "liste") == 0;
    primesieve::set_num_threads(1);
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), 1);  // one thread, as primesieve here
    std::printf("kernel variant: %s; %d repetitions, medians in seconds\n",
                suche::Name(sieb.Kernsatz().variante), wiederholungen);
    if (nurListe) {
        suche::Flagfeld IstPrim;
        ListeMessen(sieb, IstPrim, 999999999, wiederholungen);
        return 0;
    }

    double letztesVerhaeltnis = 0;
    for (const std::int32_t L : {100000000, 999999999}) {
        const std::int32_t b = suche::Kandidatenzahl(L);
        std::vector<double> frisch, wieder, einfach, fremd, schreiben, strom, lesen, zaehlen;
        suche::Flagfeld IstPrim;
        Zeitspanne(sieb, IstPrim, L);  // warm up: the array's pages exist from here on
        std::uint64_t erwartet = 0;
        for (int r = 0; r < wiederholungen; ++r) {
            {
                // Timed as a search times it: giving the array back afterwards is not part of it.
                suche::Flagfeld neu;
                frisch.push_back(Sekunden([&] { Zeitspanne(sieb, neu, L); }));
            }
            wieder.push_back(Sekunden([&] { Zeitspanne(sieb, IstPrim, L); }));
            std::uint64_t anzahl = 0;
            fremd.push_back(Sekunden([&] { anzahl = primesieve::count_primes(0, static_cast<std::uint64_t>(L)); }));
            schreiben.push_back(Sekunden([&] { Schreibboden(IstPrim.Daten(), IstPrim.Laenge()); }));
#if defined(FLOOR_AVX2)
            strom.push_back(Sekunden([&] { SchreibbodenStrom(IstPrim.Daten(), IstPrim.Laenge()); }));
#endif
            Zeitspanne(sieb, IstPrim, L);
            volatile std::uint64_t gelesen = 0;
            lesen.push_back(Sekunden([&] { gelesen = Leseboden(IstPrim.Daten(), IstPrim.Laenge()); }));
            (void)gelesen;
            Zeitspanne(sieb, IstPrim, L);  // the count reads what a sieve has just written, too
            std::uint64_t gezaehlt = 0;
            zaehlen.push_back(Sekunden([&] {
                gezaehlt = 1 + sieb.Kernsatz().ZaehleGesetzte(IstPrim.Daten() + 1, static_cast<std::size_t>(b));
            }));
            if (gezaehlt != anzahl) {
                std::fprintf(stderr, "count %llu differs from primesieve's %llu\n",
                             static_cast<unsigned long long>(gezaehlt),
                             static_cast<unsigned long long>(anzahl));
                return 1;
            }
            erwartet = anzahl;
        }
        // The straightforward sieve is slow: fewer repetitions.
        for (int r = 0; r < std::max(1, wiederholungen / 3); ++r)
            einfach.push_back(Sekunden([&] {
                suche::IstPrimGroesseSetzen(IstPrim, b);
                test::EinfachSieben(IstPrim, b);
            }));

        const double f = Median(frisch), w = Median(wieder), e = Median(einfach),
                     p = Median(fremd), z = Median(zaehlen), lb = Median(lesen);
        const double sb = strom.empty() ? Median(schreiben) : std::min(Median(schreiben), Median(strom));
        std::printf("\nlimit %d (%llu primes, array %.0f MB)\n", L,
                    static_cast<unsigned long long>(erwartet), IstPrim.Laenge() / 1e6);
        std::printf("  sieve, fresh array          %8.4f\n", f);
        std::printf("  sieve, reused array         %8.4f\n", w);
        std::printf("  straightforward sieve       %8.4f\n", e);
        std::printf("  primesieve count, 1 thread  %8.4f\n", p);
        std::printf("  write floor: memset to 1    %8.4f\n", Median(schreiben));
        if (!strom.empty())
            std::printf("  write floor: streamed ones  %8.4f\n", Median(strom));
        std::printf("  read floor (every byte)     %8.4f\n", lb);
        std::printf("  count set bytes             %8.4f\n", z);
        if (L == 999999999)
            ListeMessen(sieb, IstPrim, L, wiederholungen);
        std::printf("  ratios: sieve/primesieve fresh %.2f, reused %.2f; straightforward/sieve %.1f;"
                    " sieve/write floor %.2f; count/read floor %.2f\n",
                    f / p, w / p, e / w, w / sb, z / lb);
        letztesVerhaeltnis = w / p;
    }
    std::printf("sieve/primesieve reused 999999999: %.2f\n", letztesVerhaeltnis);
    return 0;
}
