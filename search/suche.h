// SPDX-License-Identifier: MIT
// The search command behind the search button: reads the limit, sizes and
// runs the sieve and times it, counts and lists the primes, shows the results.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "fensteroperationen.h"

namespace suche {

class Flagfeld;
class Sieb;

// A monotonic clock: the span between two readings is never negative,
// whatever the wall clock does (midnight, daylight saving, adjustments).
using Uhr = std::function<std::chrono::nanoseconds()>;
std::chrono::nanoseconds MonotoneUhr();

inline constexpr std::string_view TextBisFehlt = "Der Wert für BIS fehlt!";

// Runs one search on `fenster`, with IstPrim and the sieve's scratch space
// owned by the caller.
// `dezimaltrenner` is the user's decimal separator for the time text.
// An empty limit text only shows TextBisFehlt. Any other failure throws
// plattform::Fehler after the list has been cleared, and the cursor is back
// to crDefault on every exit.
void SuchePrimzahlen(Fensteroperationen& fenster, Flagfeld& IstPrim, Sieb& sieb,
                     std::string_view dezimaltrenner, const Uhr& uhr = MonotoneUhr);

}  // namespace suche
