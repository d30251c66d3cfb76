// SPDX-License-Identifier: MIT
// The search's tunables in one place, each with the reason for its value.
// All were measured on x86-64 machines with 32-48 KiB of L1 data cache and
// 1-2 MiB of L2 per core; see bench/ for the benchmark that times them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace suche::einstellung {

// Bytes of the wheel bitmap a segment holds (30 numbers a byte): the sieve
// crosses off a segment while it sits in L2, then expands it into IstPrim.
// 128 KiB (3.9 million numbers) leaves room in L2 for the patterns and the
// expansion buffer; larger segments spill, smaller ones pay the per-segment
// work (pre-sieve set-up, run-on) more often.
inline constexpr std::size_t Segmentbytes = 128 * 1024;

// The part of a segment that the often-hitting sieving primes (below
// Kleingrenze: at least two turns a part) cross off at a time: L1's size.
// The others go over the whole segment.
inline constexpr std::size_t Teilbytes = 32 * 1024;
inline constexpr std::uint32_t Kleingrenze = 16384;

// The largest prime pre-sieved by patterns is 163 (the groups in sieb.cpp):
// beyond it a pattern's period outgrows L1 and crossing off is cheaper.

// Bitmap bytes a piece of the work holds: the unit the threads take from the
// shared counter, for the sieve, the count and the listing alike. Four
// segments (15.7 million numbers, 7.9 MB of IstPrim) make 64 pieces for the
// largest limit: enough that the threads finish within one piece of each
// other, few enough that each piece's set-up (every sieving prime's first
// turn in it, the listing's first line) stays below 1% of its work. A limit
// with fewer numbers than this is one piece and runs without any thread.
inline constexpr std::size_t Stueckbytes = 4 * Segmentbytes;

}  // namespace suche::einstellung
