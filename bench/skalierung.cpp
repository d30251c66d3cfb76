// SPDX-License-Identifier: MIT
// How the search scales with its threads, at 999999999: for T = 1, 2, 4, 8
// and all the processors this process may use, the medians of interleaved
// repetitions of
//   - the timed span of a search (sizing, column width, sieve) on a fresh
//     array and on a reused one, on T threads,
//   - counting (listing off) and making all listing lines, on T threads,
//   - the T-thread write floor: every byte of the array written once with
//     ones, each thread its own slice,
//   - primesieve's count on T threads,
// then each ratio to primesieve at the same T. The last lines are
//   shown fresh/primesieve all threads 999999999: R
//   shown reused/primesieve all threads 999999999: R
//   primzahl_skalierung [REPETITIONS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <primesieve.hpp>

#include "messung.h"
#include "plattform/prozessoren.h"
#include "search/arbeitsgruppe.h"
#include "search/auflistung.h"
#include "search/sieb.h"

namespace {

using messung::Median;
using messung::Sekunden;
using messung::Zeitspanne;

struct Zeile {
    unsigned threads;
    double frisch, wieder, zaehlen, liste, boden, fremd;
};

}  // namespace

int main(int argc, char* argv[])
{
    const int wiederholungen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    constexpr std::int32_t L = 999999999;
    const std::int32_t b = suche::Kandidatenzahl(L);
    const unsigned alle = plattform::NutzbareProzessoren();
    std::vector<unsigned> threadzahlen;
    for (const unsigned t : {1u, 2u, 4u, 8u})
        if (t < alle)
            threadzahlen.push_back(t);
    threadzahlen.push_back(alle);

    std::printf("limit %d; %u processors usable; %d repetitions, medians in seconds\n", L, alle,
                wiederholungen);
    std::printf("%8s %9s %9s %9s %9s %11s %11s   %s\n", "threads", "fresh", "reused", "count",
                "lines", "write floor", "primesieve", "fresh/ps reused/ps floor/ps");
    std::vector<Zeile> tabelle;
    for (const unsigned T : threadzahlen) {
        suche::Sieb sieb(suche::BesteVariante(), T);
        suche::Flagfeld IstPrim;
        messung::Listenfenster fenster;
        Zeitspanne(sieb, IstPrim, L);  // warm up: threads and pages exist from here on
        std::vector<double> frisch, wieder, zaehlen, liste, boden, fremd;
        primesieve::set_num_threads(static_cast<int>(T));
        for (int r = 0; r < wiederholungen; ++r) {
            {
                suche::Flagfeld neu;
                frisch.push_back(Sekunden([&] { Zeitspanne(sieb, neu, L); }));
            }
            wieder.push_back(Sekunden([&] { Zeitspanne(sieb, IstPrim, L); }));
            std::uint64_t anzahl = 0;
            fremd.push_back(Sekunden([&] { anzahl = primesieve::count_primes(0, L); }));
            std::int32_t c = 0;
            zaehlen.push_back(Sekunden([&] {
                c = suche::ZaehleUndListe(IstPrim, L, b, suche::Spaltenbreite(L), false, fenster,
                                          sieb.Kernsatz(), sieb.Arbeit());
            }));
            if (static_cast<std::uint64_t>(c) != anzahl) {
                std::fprintf(stderr, "count %d differs from primesieve's %llu\n", c,
                             static_cast<unsigned long long>(anzahl));
                return 1;
            }
            fenster.ListeLeeren();
            liste.push_back(Sekunden([&] {
                suche::ZaehleUndListe(IstPrim, L, b, suche::Spaltenbreite(L), true, fenster,
                                      sieb.Kernsatz(), sieb.Arbeit());
            }));
            boden.push_back(Sekunden([&] {
                const std::size_t n = IstPrim.Laenge();
                sieb.Arbeit().gruppe->Ausfuehren(T, [&](unsigned t) {
                    const std::size_t von = n * t / T, bis = n * (t + 1) / T;
                    std::memset(IstPrim.Daten() + von, 1, bis - von);
                });
            }));
        }
        const Zeile z{T, Median(frisch), Median(wieder), Median(zaehlen), Median(liste),
                      Median(boden), Median(fremd)};
        std::printf("%8u %9.4f %9.4f %9.4f %9.4f %11.4f %11.4f   %8.2f %9.2f %8.2f\n", z.threads,
                    z.frisch, z.wieder, z.zaehlen, z.liste, z.boden, z.fremd, z.frisch / z.fremd,
                    z.wieder / z.fremd, z.boden / z.fremd);
        tabelle.push_back(z);
    }
    const Zeile& z = tabelle.back();
    std::printf("shown fresh/primesieve all threads %d: %.2f\n", L, z.frisch / z.fremd);
    std::printf("shown reused/primesieve all threads %d: %.2f\n", L, z.wieder / z.fremd);
    return 0;
}
