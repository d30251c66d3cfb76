// SPDX-License-Identifier: MIT
// Counting the primes and turning them into the lines of the result list:
// five primes a line, each right-aligned in a column one wider than the limit
// has digits, the fields joined with nothing between them.
#pragma once

#include <cstdint>

#include "aufteilung.h"
#include "fensteroperationen.h"
#include "flagfeld.h"
#include "kerne.h"

namespace suche {

// The column width w: the number of decimal digits of L, plus one
// (limits below 1 are taken as 1, which lists nothing anyway).
std::int32_t Spaltenbreite(std::int32_t L) noexcept;

// Counts the primes up to L from the flags 1..b and, if `auflisten`, appends
// the lines to the window's result list. A listing of one piece (see
// aufteilung.h) appends each line the moment it is complete; a longer one
// appends its whole lines as one run, which the threads of `verteilung` fill
// piece by piece, and then the last line.
// There are no primes below 2: for L < 2 the count is 0 and no line is made.
std::int32_t ZaehleUndListe(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b,
                            std::int32_t w, bool auflisten, Fensteroperationen& fenster,
                            const Kerne& kerne = KerneFuer(BesteVariante()),
                            const Verteilung& verteilung = {});

}  // namespace suche
