// SPDX-License-Identifier: MIT
// The straightforward odd-number sieve, exactly as the program defines it:
// fill 1..b with 1, then for each i up to M whose flag is still set, cross
// out j = i·(p + 1), j + p, … for p = 2·i + 1. The fast sieve must give the
// same bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>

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

// The same flags up to at least b, built once per test process and again
// only for a larger b: index i's flag depends on i alone, so a reference for
// b holds every smaller one as its prefix, and a test's many limits share
// one. Small ones grow by doubling, so that rising limits build it a few
// times only. Not to be held across a call for a larger b.
inline const suche::Flagfeld& GemeinsameReferenz(std::int32_t b)
{
    static std::mutex mutex;
    static suche::Flagfeld flags;
    static std::int32_t gebaut = -1;
    const std::lock_guard<std::mutex> sperre(mutex);
    if (b > gebaut) {
        constexpr std::int32_t Verdoppeln = 1 << 24;
        const std::int32_t ziel = std::max(b, std::min(2 * std::max(gebaut, 0), Verdoppeln));
        suche::IstPrimGroesseSetzen(flags, ziel);
        EinfachSieben(flags, ziel);
        gebaut = ziel;
    }
    return flags;
}

}  // namespace test
