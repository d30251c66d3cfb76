// SPDX-License-Identifier: MIT
// Counting the primes and, if asked, giving the window the list of their
// lines (see primliste.h): five primes a line, each right-aligned in a column
// one wider than the limit has digits, the fields joined with nothing between them.
#pragma once

#include <cstdint>
#include <vector>

#include "aufteilung.h"

namespace suche {

class Flagfeld;
class Fensteroperationen;
struct Kerne;

// The column width w: the number of decimal digits of L, plus one
// (limits below 1 are taken as 1, which lists nothing anyway).
std::int32_t Spaltenbreite(std::int32_t L) noexcept;

// Counts the primes up to L from the flags 1..b, piece by piece on the threads
// of `verteilung`, with `kerne` (the sieve's, Sieb::Kernsatz()), and, if
// `auflisten`, hands the window the list of their lines, whose rank index the
// count makes on the way.
// There are no primes below 2: for L < 2 the count is 0 and no list is given.
std::int32_t ZaehleUndListe(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b,
                            std::int32_t w, bool auflisten, Fensteroperationen& fenster,
                            const Kerne& kerne, const Verteilung& verteilung = {});

// Hands the window the list of the lines of the flags 1..b, from the count of
// set flags in every 4096 flags the sieve made on its way (Sieb::Sieben), and
// returns the count of primes up to L. For L < 2: 0 and no list.
std::int32_t Liste(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b, std::int32_t w,
                   std::vector<std::uint32_t> blockzahlen, Fensteroperationen& fenster,
                   const Kerne& kerne);

}  // namespace suche
