// SPDX-License-Identifier: MIT
// The memory floors the benchmarks hold the search against: writing every
// byte once with non-zero data by streaming stores (zeros are written faster
// than any flags could be), reading every byte once, and each of them on T
// threads, every thread its own slice, as the search's pieces are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define FLOOR_AVX2 1
#include <immintrin.h>
#endif

#include "search/arbeitsgruppe.h"

namespace messung {

#if defined(FLOOR_AVX2)
__attribute__((target("avx2"))) inline void SchreibbodenStrom(std::uint8_t* daten, std::size_t n)
{
    const __m256i eins = _mm256_set1_epi8(1);
    std::size_t i = (32 - (reinterpret_cast<std::uintptr_t>(daten) & 31)) & 31;
    std::memset(daten, 1, std::min(i, n));
    for (; i + 128 <= n; i += 128) {
        auto* z = reinterpret_cast<__m256i*>(daten + i);
        _mm256_stream_si256(z, eins);
        _mm256_stream_si256(z + 1, eins);
        _mm256_stream_si256(z + 2, eins);
        _mm256_stream_si256(z + 3, eins);
    }
    if (i < n)
        std::memset(daten + i, 1, n - i);
    _mm_sfence();
}

// Loads ORed into four registers, nothing else to do.
__attribute__((target("avx2"))) inline std::uint64_t Leseboden(const std::uint8_t* daten, std::size_t n)
{
    __m256i a = _mm256_setzero_si256(), b = a, c = a, d = a;
    std::size_t i = 0;
    for (; i + 128 <= n; i += 128) {
        const auto* p = reinterpret_cast<const __m256i*>(daten + i);
        a = _mm256_or_si256(a, _mm256_loadu_si256(p));
        b = _mm256_or_si256(b, _mm256_loadu_si256(p + 1));
        c = _mm256_or_si256(c, _mm256_loadu_si256(p + 2));
        d = _mm256_or_si256(d, _mm256_loadu_si256(p + 3));
    }
    alignas(32) std::uint64_t teile[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(teile),
                       _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d)));
    std::uint64_t rest = teile[0] | teile[1] | teile[2] | teile[3];
    for (; i < n; ++i)
        rest |= daten[i];
    return rest;
}
#else
inline void SchreibbodenStrom(std::uint8_t* daten, std::size_t n)
{
    std::memset(daten, 1, n);
}

inline std::uint64_t Leseboden(const std::uint8_t* daten, std::size_t n)
{
    std::uint64_t rest = 0;
    for (std::size_t i = 0; i < n; ++i)
        rest |= daten[i];
    return rest;
}
#endif

// arbeit(von, bis) on T threads for the T slices of n bytes, each starting
// at a multiple of 64.
template <typename Arbeit>
void InScheiben(suche::Arbeitsgruppe& gruppe, unsigned T, std::size_t n, Arbeit&& arbeit)
{
    const auto grenze = [&](unsigned t) { return std::min(n, n / 64 * t / T * 64); };
    gruppe.Ausfuehren(T, [&](unsigned t) { arbeit(grenze(t), t + 1 == T ? n : grenze(t + 1)); });
}

}  // namespace messung
