// The memory-bound inner loops of the search, each in a portable form and in
// forms for x86-64's SSE2 and AVX2. The variant is chosen once at run time
// from what the processor offers; tests force each one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace suche {

enum class Kernvariante { Portabel, SSE2, AVX2 };

// Whether this processor can run the variant.
bool Verfuegbar(Kernvariante variante) noexcept;
// The fastest variant this processor can run.
Kernvariante BesteVariante() noexcept;
const char* Name(Kernvariante variante) noexcept;

namespace kern {

// ziel[i] &= muster[i] for i < n.
void Verunden(std::uint8_t* ziel, const std::uint8_t* muster, std::size_t n,
              Kernvariante variante) noexcept;

// Copies n bytes into memory that will not be read again soon; where ziel is
// suitably aligned, with stores that bypass the cache. Abschliessen() orders
// them before anything that follows.
void Wegschreiben(std::uint8_t* ziel, const std::uint8_t* quelle, std::size_t n,
                  Kernvariante variante) noexcept;
void Abschliessen(Kernvariante variante) noexcept;

// Expands `bloecke` blocks of 32 wheel-bitmap bytes into 480 flag bytes each
// (see rad.h), with streaming stores; ziel must be 32-byte aligned.
// AVX2 only: callers check Verfuegbar(Kernvariante::AVX2).
void Ausdehnen32AVX2(const std::uint8_t* bitmap, std::size_t bloecke, std::uint8_t* ziel) noexcept;

// The number of ones among n bytes that are each 0 or 1 (as every flag is).
std::uint64_t ZaehleGesetzte(const std::uint8_t* daten, std::size_t n,
                             Kernvariante variante) noexcept;

// For each block of 64 of the n bytes (the last one may be shorter): a mask
// with bit j set where the block's byte j is non-zero.
void Masken(const std::uint8_t* daten, std::size_t n, std::uint64_t* masken,
            Kernvariante variante) noexcept;

}  // namespace kern
}  // namespace suche
