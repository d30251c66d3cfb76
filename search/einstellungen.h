// SPDX-License-Identifier: MIT
// The search's tunables in one place, each with the reason for its value.
// All were measured on x86-64 machines with 32-48 KiB of L1 data cache and
// 1-2 MiB of L2 per core; see bench/ for the benchmark that times them.
#pragma once

#include <array>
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

// The sieving primes below this leave out the multiples whose cofactor is
// divisible by 7 (pre-sieved already), one of every seven: a saving of a
// seventh of their crossings against a mispredicted jump each time a prime
// enters a part (at the turn its cofactors stand at). Below 2048 a prime takes
// 16 turns or more a part, where the saving outweighs that jump.
inline constexpr std::uint32_t Siebenergrenze = 2048;

// The primes pre-sieved by patterns, in groups: a group's pattern is the
// bitmap of its primes' multiples over one period (their product, in bytes),
// ANDed into each segment instead of crossing them off. Groups of three of the
// smallest, then one small prime beside a large one, keep each period below
// 34 KB and all 16 patterns together in L2 (158 KB, 290 KB with the stretch
// each carries past its period); primes past 163 are cheaper to cross off
// than another pattern to read. Zeros fill the groups of two.
inline constexpr std::array<std::array<std::uint32_t, 3>, 16> Mustergruppen{{
    {7, 11, 13}, {17, 19, 23}, {29, 31, 37}, {41, 43, 0}, {47, 103, 0}, {53, 163, 0},
    {59, 157, 0}, {61, 151, 0}, {67, 149, 0}, {71, 139, 0}, {73, 137, 0}, {79, 131, 0},
    {83, 127, 0}, {89, 113, 0}, {97, 109, 0}, {101, 107, 0}}};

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

// Where the processor has no direct expansion (the portable and SSE2
// kernels), the sieve expands this many bitmap bytes at a time through a
// table into a buffer and writes the buffer out: 15 KB of flags, which stay in
// L1 between the two.
inline constexpr std::size_t Ausgabebytes = 1024;

// The flags of a count block: with the listing the sieve counts the set flags
// of every block of this many (Sieb::Sieben), and the list's rank index holds
// one number a block (primliste.h). 4096 flags keep the index at 4 bytes for
// 4096 (0.49 MB at 999999999), while a line finds its first prime by reading
// at most one block's 64 masks; and since 4096 bitmap bytes are 15 · 4096
// flags, pieces of whole multiples of 4096 bitmap bytes begin on a block.
inline constexpr std::size_t Zaehlblock = 4096;

}  // namespace suche::einstellung
