// SPDX-License-Identifier: MIT
// The wheel mod 30 of the sieve's bitmap: a byte stands for 30 numbers, and
// its bit k for 30·byte + Rest[k], the eight residues prime to 2, 3 and 5.
#pragma once

#include <array>
#include <cstdint>

namespace suche::rad {

inline constexpr std::array<std::uint32_t, 8> Rest{1, 7, 11, 13, 17, 19, 23, 29};

// The bit of residue r, or -1 if r shares a factor with 30.
constexpr int BitVonRest(std::uint32_t r)
{
    for (int k = 0; k < 8; ++k)
        if (Rest[static_cast<std::size_t>(k)] == r)
            return k;
    return -1;
}

// A bitmap byte expands into 15 flag bytes, one per odd number 30k+1 .. 30k+29;
// bit k lands at flag byte (Rest[k] - 1) / 2.
constexpr int BitVonFlag(int flag)
{
    return BitVonRest(static_cast<std::uint32_t>(2 * flag + 1));
}

}  // namespace suche::rad
