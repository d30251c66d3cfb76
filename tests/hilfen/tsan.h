// SPDX-License-Identifier: MIT
// Whether this build runs under ThreadSanitizer. Its instrumented loads and
// stores make the straightforward sieve of the largest limits take many
// minutes, its shadow memory multiplies what they touch, and it needs an
// address space that no cap leaves it: those tests skip there. The threads
// themselves are tested on smaller limits cut into many small pieces.
#pragma once

namespace test {

#if defined(PRIMZAHL_TSAN)
inline constexpr bool UnterTSan = true;
#else
inline constexpr bool UnterTSan = false;
#endif

}  // namespace test

// Skips the current GoogleTest test under ThreadSanitizer.
#define PRIMZAHL_NICHT_UNTER_TSAN()                                                \
    do {                                                                           \
        if (test::UnterTSan)                                                       \
            GTEST_SKIP() << "too large for ThreadSanitizer (see tests/hilfen/tsan.h)"; \
    } while (false)
