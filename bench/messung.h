// SPDX-License-Identifier: MIT
// What the benchmarks share: timing a piece of work, the median of repeated
// runs and its printed line, the timed span of a search exactly as the
// search command times it (sizing, column width, sieve), and a window that
// keeps the listing's lines as the real one does.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/auflistung.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/fensteroperationen.h"
#include "search/sieb.h"

namespace messung {

using Uhr = std::chrono::steady_clock;

template <typename Arbeit>
double Sekunden(Arbeit&& arbeit)
{
    const auto start = Uhr::now();
    arbeit();
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

inline double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// "WAS: M s median; runs: a b c", to a tenth of a millisecond: a click of
// about 20 ms in whole milliseconds would leave its ratios 5 % apart.
inline void MedianZeile(const char* was, const std::vector<double>& werte)
{
    std::printf("%s: %.4f s median; runs:", was, Median(werte));
    for (const double w : werte)
        std::printf(" %.4f", w);
    std::printf("\n");
}

// The timed span of a search for L; the flags the sieve counted.
inline std::uint64_t Zeitspanne(suche::Sieb& sieb, suche::Flagfeld& IstPrim, std::int32_t L)
{
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::IstPrimGroesseSetzen(IstPrim, b);
    volatile std::int32_t w = suche::Spaltenbreite(L);
    (void)w;
    return sieb.Sieben(IstPrim, b);
}

// The window's side of the listing: it keeps the list of lines, as the window does.
struct Listenfenster : suche::Fensteroperationen {
    suche::Primliste zeilen;
    std::string BisText() override { return {}; }
    void Fehlermeldung(std::string_view) override {}
    void CursorSetzen(plattform::Mauszeiger) override {}
    void ListeLeeren() override { zeilen = {}; }
    void ListeZeigen(suche::Primliste liste) override { zeilen = std::move(liste); }
    bool PrimzahlenAnzeigen() override { return true; }
    void AnzahlSetzen(std::string_view) override {}
    void ZeitSetzen(std::string_view) override {}
};

}  // namespace messung
