// SPDX-License-Identifier: MIT
// How the search scales with its threads, at 999999999: for T = 1, 2, 4, 8
// and all the processors this process may use, the medians of interleaved
// repetitions of
//   - the timed span of a search (sizing, column width, sieve) on a fresh
//     array and on a reused one, on T threads,
//   - making all listing lines, on T threads (the count is the sieve's),
//   - primesieve's count on T threads,
//   - the T-thread floors, each thread its own slice: the array written once
//     by streaming stores; a fresh array sized as a search sizes it, then
//     first touched by those stores; the array read once; and the lines'
//     bytes: the array read once and 25 bytes a line written once,
// then the ratios to primesieve at the same T and to the floors. The last lines are
//   shown fresh/primesieve all threads 999999999: R
//   shown reused/primesieve all threads 999999999: R
//   primzahl_skalierung [REPETITIONS]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <primesieve.hpp>

#include "boeden.h"
#include "messung.h"
#include "plattform/prozessoren.h"
#include "search/arbeitsgruppe.h"
#include "search/auflistung.h"
#include "search/kerne.h"
#include "search/sieb.h"

namespace {

using messung::Median;
using messung::Sekunden;
using messung::Zeitspanne;

struct Zeile {
    unsigned threads;
    double frisch, wieder, liste, fremd, strom, beruehren, lesen, zeilen;
};

// The lines of the listing at 999999999 and their bytes, five fields of 11 characters and a length.
constexpr std::size_t Zeilenzahl = 10169507;
constexpr std::size_t Zeilenbytes = 25;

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
    std::printf("%7s %8s %8s %8s %10s | %7s %8s %7s %8s | %s\n", "threads", "fresh", "reused",
                "lines", "primesieve", "stream", "touch+wr", "read", "lines fl",
                "fresh/ps reused/ps reused/stream fresh/touch lines/floor");
    std::vector<Zeile> tabelle;
    std::vector<std::uint8_t> zeilenbytes(Zeilenzahl * Zeilenbytes, 1);  // its pages exist
    for (const unsigned T : threadzahlen) {
        suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), T);
        suche::Flagfeld IstPrim;
        messung::Listenfenster fenster;
        Zeitspanne(sieb, IstPrim, L);  // warm up: threads and pages exist from here on
        std::vector<double> frisch, wieder, liste, fremd, strom, beruehren, lesen, zeilen;
        primesieve::set_num_threads(static_cast<int>(T));
        suche::Arbeitsgruppe& gruppe = *sieb.Arbeit().gruppe;
        const std::size_t n = IstPrim.Laenge();
        for (int r = 0; r < wiederholungen; ++r) {
            {
                suche::Flagfeld neu;
                frisch.push_back(Sekunden([&] { Zeitspanne(sieb, neu, L); }));
            }
            std::uint64_t gesiebt = 0;
            wieder.push_back(Sekunden([&] { gesiebt = Zeitspanne(sieb, IstPrim, L); }));
            std::uint64_t anzahl = 0;
            fremd.push_back(Sekunden([&] { anzahl = primesieve::count_primes(0, L); }));
            if (1 + gesiebt != anzahl) {
                std::fprintf(stderr, "count %llu differs from primesieve's %llu\n",
                             static_cast<unsigned long long>(1 + gesiebt),
                             static_cast<unsigned long long>(anzahl));
                return 1;
            }
            fenster.ListeLeeren();
            liste.push_back(Sekunden([&] {
                suche::ZaehleUndListe(IstPrim, L, b, suche::Spaltenbreite(L), true, fenster,
                                      sieb.Kernsatz(), sieb.Arbeit());
            }));
            fenster.ListeLeeren();
            strom.push_back(Sekunden([&] {
                messung::InScheiben(gruppe, T, n, [&](std::size_t von, std::size_t bis) {
                    messung::SchreibbodenStrom(IstPrim.Daten() + von, bis - von);
                });
            }));
            {
                suche::Flagfeld neu;
                beruehren.push_back(Sekunden([&] {
                    suche::IstPrimGroesseSetzen(neu, b);
                    messung::InScheiben(gruppe, T, n, [&](std::size_t von, std::size_t bis) {
                        messung::SchreibbodenStrom(neu.Daten() + von, bis - von);
                    });
                }));
            }
            std::atomic<std::uint64_t> gelesen{0};
            lesen.push_back(Sekunden([&] {
                messung::InScheiben(gruppe, T, n, [&](std::size_t von, std::size_t bis) {
                    gelesen |= messung::Leseboden(IstPrim.Daten() + von, bis - von);
                });
            }));
            zeilen.push_back(Sekunden([&] {
                messung::InScheiben(gruppe, T, n, [&](std::size_t von, std::size_t bis) {
                    gelesen |= messung::Leseboden(IstPrim.Daten() + von, bis - von);
                    const std::size_t a = zeilenbytes.size() / 64 * (von / 64) / (n / 64) * 64;
                    const std::size_t e = bis == n ? zeilenbytes.size()
                                                   : zeilenbytes.size() / 64 * (bis / 64) / (n / 64) * 64;
                    messung::SchreibbodenStrom(zeilenbytes.data() + a, e - a);
                });
            }));
        }
        const Zeile z{T, Median(frisch), Median(wieder), Median(liste), Median(fremd),
                      Median(strom), Median(beruehren), Median(lesen), Median(zeilen)};
        std::printf("%7u %8.4f %8.4f %8.4f %10.4f | %7.4f %8.4f %7.4f %8.4f | %8.2f %9.2f %13.2f %11.2f %11.2f\n",
                    z.threads, z.frisch, z.wieder, z.liste, z.fremd, z.strom, z.beruehren, z.lesen,
                    z.zeilen, z.frisch / z.fremd, z.wieder / z.fremd, z.wieder / z.strom,
                    z.frisch / z.beruehren, z.liste / z.zeilen);
        tabelle.push_back(z);
    }
    const Zeile& z = tabelle.back();
    std::printf("shown fresh/primesieve all threads %d: %.2f\n", L, z.frisch / z.fremd);
    std::printf("shown reused/primesieve all threads %d: %.2f\n", L, z.wieder / z.fremd);
    return 0;
}
