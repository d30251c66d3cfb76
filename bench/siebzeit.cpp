// SPDX-License-Identifier: MIT
// The sieve alone, where primesieve is not at hand (the Windows build): the
// timed span of a search (sizing, column width, sieve) for one limit on a
// fresh and on a reused array, medians of interleaved repetitions, and the
// count as a check, on THREADS threads (all the process may use unless
// given), with the kernel VARIANT named (the best this processor runs unless
// given). The last line is "sieve reused LIMIT: SECONDS".
//   primzahl_siebzeit [LIMIT [REPETITIONS [THREADS [portable|SSE2|AVX2|NEON]]]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "messung.h"
#include "plattform/prozessoren.h"
#include "search/kerne.h"
#include "search/sieb.h"

namespace {

using messung::Median;

// The timed span of a search, in seconds.
double Zeitspanne(suche::Sieb& sieb, suche::Flagfeld& IstPrim, std::int32_t L)
{
    return messung::Sekunden([&] { messung::Zeitspanne(sieb, IstPrim, L); });
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::int32_t L = argc > 1 ? std::atoi(argv[1]) : 999999999;
    const int wiederholungen = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::max(1, std::atoi(argv[3])))
                                      : plattform::NutzbareProzessoren();
    suche::Kernvariante variante = suche::BesteVariante();
    if (argc > 4) {
        bool bekannt = false;
        for (const auto v : {suche::Kernvariante::Portabel, suche::Kernvariante::SSE2,
                             suche::Kernvariante::AVX2, suche::Kernvariante::NEON})
            if (std::strcmp(argv[4], suche::Name(v)) == 0)
                variante = v, bekannt = true;
        if (!bekannt || !suche::Verfuegbar(variante)) {
            std::fprintf(stderr, "no kernel variant %s on this processor\n", argv[4]);
            return 2;
        }
    }
    suche::Sieb sieb(suche::KerneFuer(variante), threads);
    suche::Flagfeld IstPrim;
    Zeitspanne(sieb, IstPrim, L);  // warm up: the array's pages exist from here on
    std::vector<double> frisch, wieder;
    for (int r = 0; r < wiederholungen; ++r) {
        frisch.push_back([&] {
            suche::Flagfeld neu;
            return Zeitspanne(sieb, neu, L);
        }());
        wieder.push_back(Zeitspanne(sieb, IstPrim, L));
    }
    const std::int32_t b = suche::Kandidatenzahl(L);
    const auto anzahl =
        1 + sieb.Kernsatz().ZaehleGesetzte(IstPrim.Daten() + 1, static_cast<std::size_t>(b));
    std::printf("kernel variant: %s; %u threads; limit %d: %llu primes; %d repetitions, medians in seconds\n",
                suche::Name(sieb.Kernsatz().variante), threads, L, static_cast<unsigned long long>(anzahl),
                wiederholungen);
    std::printf("  sieve, fresh array   %8.4f\n", Median(frisch));
    std::printf("sieve reused %d: %.4f\n", L, Median(wieder));
    return 0;
}
