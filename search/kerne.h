// SPDX-License-Identifier: MIT
// The memory-bound inner loops of the search, each
// in a portable form and in forms for x86-64's SSE2 and AVX2 and for 64-bit
// ARM's NEON. A variant's kernels form one table, picked once (by the
// window, or by a test or benchmark that names a variant) and handed to the
// sieve, which hands it on to the counting and listing; callers never branch
// on the variant again, and no loop written for one instruction set lives
// anywhere but kerne.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace suche {

enum class Kernvariante { Portabel, SSE2, AVX2, NEON };

// Whether this processor can run the variant.
bool Verfuegbar(Kernvariante variante) noexcept;
// The fastest variant this processor can run.
Kernvariante BesteVariante() noexcept;
const char* Name(Kernvariante variante) noexcept;

struct Kerne {
    Kernvariante variante;

    // ziel[i] &= muster[i] for i < n.
    void (*Verunden)(std::uint8_t* ziel, const std::uint8_t* muster, std::size_t n) noexcept;

    // ziel[i] = muster[0][i] & muster[1][i] & ... & muster[anzahl - 1][i] for
    // i < n (anzahl >= 1): all patterns in one pass, the target written once.
    void (*AlleVerunden)(std::uint8_t* ziel, const std::uint8_t* const* muster, std::size_t anzahl,
                         std::size_t n) noexcept;

    // The number of set bits among n bytes (the primes of a bitmap stretch).
    std::uint64_t (*BitsZaehlen)(const std::uint8_t* daten, std::size_t n) noexcept;

    // Copies n bytes into memory that will not be read again soon; where ziel
    // is suitably aligned, with stores that bypass the cache. Abschliessen()
    // orders them before anything that follows.
    void (*Wegschreiben)(std::uint8_t* ziel, const std::uint8_t* quelle, std::size_t n) noexcept;
    void (*Abschliessen)() noexcept;

    // Expands `bloecke` blocks of 32 wheel-bitmap bytes into 480 flag bytes
    // each (see rad.h), with streaming stores; ziel must be 32-byte aligned.
    // Null where the variant has no direct expansion: the sieve then expands
    // through a table into a buffer and writes that out.
    void (*Ausdehnen)(const std::uint8_t* bitmap, std::size_t bloecke, std::uint8_t* ziel) noexcept;

    // The number of ones among n bytes that are each 0 or 1 (as every flag is).
    std::uint64_t (*ZaehleGesetzte)(const std::uint8_t* daten, std::size_t n) noexcept;

    // For each block of 64 of the n bytes (the last one may be shorter): a
    // mask with bit j set where the block's byte j is non-zero. Reads only
    // the n bytes and writes only ceil(n / 64) masks.
    void (*Masken)(const std::uint8_t* daten, std::size_t n, std::uint64_t* masken) noexcept;

};

// The kernels of the variant, or the portable ones where this processor
// cannot run it (the table's `variante` says which).
const Kerne& KerneFuer(Kernvariante variante) noexcept;

}  // namespace suche
