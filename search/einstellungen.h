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

// The pieces of the work (the unit the threads take from the shared counter,
// for the sieve, the count and the listing alike) are sized to the threads: a
// search is split into this many pieces a thread, so that all finish within
// a quarter of their share of each other (64 pieces of four segments left
// four of 15 threads busy in the last round, the others idle), while each
// piece's set-up (every sieving prime's first turn in it, the listing's first
// line) stays far below 1% of its work.
inline constexpr std::size_t StueckeJeThread = 4;
// A piece holds at least one segment (3.9 million numbers, 2 MB of IstPrim);
// a limit with fewer numbers than that is one piece and runs without any thread.
inline constexpr std::size_t Stueckbytes = Segmentbytes;

// The pre-sieve ANDs all patterns into a segment in one pass, this many bytes
// at a time: each pattern carries that much of its next period beyond its
// end, so a stretch never wraps around inside.
inline constexpr std::size_t Vorsiebbytes = 8 * 1024;

}  // namespace suche::einstellung
