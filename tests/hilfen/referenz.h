// SPDX-License-Identifier: MIT
// Textbook references the sieve is checked against.
#pragma once

#include <cstdint>
#include <vector>

namespace test {

// Trial division: slow, obviously right.
inline bool IstPrimzahl(std::int64_t n)
{
    if (n < 2)
        return false;
    for (std::int64_t d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

// The expected flags 0..b for the odd numbers 2·i + 1 (index 0 unchecked).
inline std::vector<std::uint8_t> ErwarteteFlags(std::int32_t b)
{
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(b) + 1, 0);
    for (std::int32_t i = 1; i <= b; ++i)
        flags[static_cast<std::size_t>(i)] = IstPrimzahl(2 * std::int64_t{i} + 1) ? 1 : 0;
    return flags;
}

}  // namespace test
