// The sieve of Eratosthenes over the odd numbers. Index i of IstPrim stands
// for 2·i + 1; after Sieben(b), IstPrim[i] is 1 if 2·i + 1 is prime, else 0,
// for every i in 1..b. Index 0 (the number 1) is never written.
#pragma once

#include <cstdint>

#include "flagfeld.h"

namespace suche {

// b for the limit L: the odd numbers 3..L are 2·i + 1 for i in 1..b.
// Limits below 3 have no odd candidates, so b is 0 for every L < 3.
std::int32_t Kandidatenzahl(std::int32_t L) noexcept;

// Sets the length of IstPrim to b + 1.
// Throws the range error for b < 0 (array unchanged), the out-of-memory error
// when the storage cannot be had.
void IstPrimGroesseSetzen(Flagfeld& IstPrim, std::int32_t b);

// M: the largest m >= 0 with 2·m·(m + 1) <= b, the last index whose number's
// square still lies within the flags.
std::int32_t AeussereGrenze(std::int32_t b) noexcept;

// Fill and mark indices 1..b. Checks once, before writing, that IstPrim holds
// b + 1 bytes (range error) and that no index computation can overflow
// (overflow error).
void Sieben(Flagfeld& IstPrim, std::int32_t b);

}  // namespace suche
