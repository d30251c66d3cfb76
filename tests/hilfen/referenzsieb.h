// SPDX-License-Identifier: MIT
// The straightforward odd-number sieve, exactly as the program defines it:
// fill 1..b with 1, then for each i up to M whose flag is still set, cross
// out j = i·(p + 1), j + p, … for p = 2·i + 1. The fast sieve must give the
// same bytes.
#pragma once

#include <cstdint>

#include "search/flagfeld.h"
#include "search/sieb.h"

namespace test {

inline void EinfachSieben(suche::Flagfeld& IstPrim, std::int32_t b)
{
    std::uint8_t* flag = IstPrim.Daten();
    for (std::int32_t i = 1; i <= b; ++i)
        flag[i] = 1;
    const std::int32_t M = suche::AeussereGrenze(b);
    for (std::int32_t i = 1; i <= M; ++i) {
        if (flag[i] == 0)
            continue;
        const std::int32_t p = 2 * i + 1;
        for (std::int32_t j = i * (p + 1); j <= b; j += p)
            flag[j] = 0;
    }
}

}  // namespace test
