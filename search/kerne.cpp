// SPDX-License-Identifier: MIT
#include "kerne.h"

#include <array>

#include <algorithm>
#include <bit>
#include <cstring>

#include "rad.h"

#if defined(__x86_64__) || defined(_M_X64)
// Byte loops for a prime sieve: ANDing patterns, counting bits and flags, copying, expanding a
// bitmap to one byte per flag and packing flags into 64-bit masks. They exist in portable C++ and,
// as the target allows, with SSE2, AVX2 or NEON. A constant table gathers the functions of one
// variant, and KerneFuer hands out a table after Verfuegbar has confirmed that the processor can
// run it. Vector loops for ANDing, counting and copying leave their remainder to narrower code, so
// lengths are free. Streamed output needs the table's closing function on the writing thread
// before other threads read it.
#define PRIMZAHL_X86 1
#include <immintrin.h>
#endif

#if defined(__aarch64__) || defined(_M_ARM64)
#define PRIMZAHL_NEON 1
#include <arm_neon.h>
#endif

#if defined(PRIMZAHL_X86) && (defined(__GNUC__) || defined(__clang__))
// Allows AVX2 instructions in the marked functions alone, while the rest of the file keeps the
// target's baseline. Such a function must not run before the processor has been asked, or it stops
// on an illegal instruction.
#define AVX2_ZIEL __attribute__((target("avx2")))
#else
#define AVX2_ZIEL
#endif

namespace suche {

// Tells whether a variant was compiled in and can run here; KerneFuer and BesteVariante both rely
// on this answer.
bool Verfuegbar(Kernvariante variante) noexcept
{
    switch (variante) {
    case Kernvariante::Portabel:
        return true;
    case Kernvariante::SSE2:
#if defined(PRIMZAHL_X86)
        return true;  // part of x86-64
#else
        return false;
#endif
    case Kernvariante::AVX2:
#if defined(PRIMZAHL_X86) && (defined(__GNUC__) || defined(__clang__))
        // AVX2 is not part of the x86-64 baseline, so the processor is asked at run time. Other
        // compilers take the branch below, which leaves SSE2 as the best choice there.
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case Kernvariante::NEON:
#if defined(PRIMZAHL_NEON)
        return true;  // part of every 64-bit ARM processor
#else
        return false;
#endif
    }
    // Reached for a value that matches no enumerator, such as a cast integer.
    return false;
}

Kernvariante BesteVariante() noexcept
{
    // The order is the preference: a processor with AVX2 also passes the SSE2 test, so AVX2 has to
    // come first. NEON's place does not matter, since x86 and ARM builds exclude each other.
    for (const auto variante : {Kernvariante::AVX2, Kernvariante::SSE2, Kernvariante::NEON})
        if (Verfuegbar(variante))
            return variante;
    return Kernvariante::Portabel;
}

const char* Name(Kernvariante variante) noexcept
{
    switch (variante) {
    case Kernvariante::Portabel:
        return "portable";
    case Kernvariante::SSE2:
        return "SSE2";
    case Kernvariante::AVX2:
        return "AVX2";
    case Kernvariante::NEON:
        return "NEON";
    }
    return "?";
}

namespace {

// --- portable ---------------------------------------------------------------

void VerundenPortabel(std::uint8_t* ziel, const std::uint8_t* muster, std::size_t n) noexcept
{
    for (std::size_t i = 0; i < n; ++i)
        ziel[i] &= muster[i];
}

// Four words a pattern at a time, so that each pattern's pointer is read once
// for 32 bytes; the rest word by word and byte by byte.
// The bytes from i on (the vector loops' rest starts there).
void AlleVerundenAb(std::uint8_t* ziel, const std::uint8_t* const* muster, std::size_t anzahl,
                    std::size_t i, std::size_t n) noexcept
{
    // The result starts from muster[0], so the old contents of ziel are overwritten, not ANDed in,
    // and anzahl must be at least 1. For i = 0 and n = 100 this loop handles 96 bytes and leaves
    // 4.
    for (; i + 32 <= n; i += 32) {
        std::uint64_t w[4];
        // memcpy makes the word access valid at any alignment; a cast pointer would not be.
        std::memcpy(w, muster[0] + i, 32);
        for (std::size_t k = 1; k < anzahl; ++k) {
            std::uint64_t m[4];
            std::memcpy(m, muster[k] + i, 32);
            w[0] &= m[0];
            w[1] &= m[1];
            w[2] &= m[2];
            w[3] &= m[3];
        }
        std::memcpy(ziel + i, w, 32);
    }
    // At most 31 bytes remain here, and they go one at a time.
    for (; i < n; ++i) {
        std::uint8_t b = muster[0][i];
        for (std::size_t k = 1; k < anzahl; ++k)
            b &= muster[k][i];
        ziel[i] = b;
    }
}

void AlleVerundenPortabel(std::uint8_t* ziel, const std::uint8_t* const* muster, std::size_t anzahl,
                          std::size_t n) noexcept
{
    AlleVerundenAb(ziel, muster, anzahl, 0, n);
}

// The set bits of each byte of a word, summed: the classic shifts and masks
// (std::popcount is a library call on x86-64 processors without the instruction).
inline std::uint64_t Einsen(std::uint64_t m) noexcept
{
    // Each pair of bits becomes its own count: 1011 minus 0101 is 0110, the pairs 1 and 2. The
    // next line adds pairs to nibbles, here 1 + 2 = 3.
    m -= (m >> 1) & 0x5555555555555555u;
    m = (m & 0x3333333333333333u) + ((m >> 2) & 0x3333333333333333u);
    // A nibble holds at most 4, so the sum of two is at most 8 and still fits in four bits;
    // masking after the addition is therefore enough.
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    // The multiplication gathers the sum of all eight bytes in the top byte. It is at most 64, so
    // it cannot overflow that byte.
    return (m * 0x0101010101010101u) >> 56;
}

std::uint64_t BitsZaehlenPortabel(const std::uint8_t* daten, std::size_t n) noexcept
{
    std::uint64_t anzahl = 0;
    std::size_t i = 0;
    // The byte order of the loaded word has no influence on the number of its set bits, so this
    // works on either endianness.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, daten + i, 8);
        anzahl += Einsen(w);
    }
    for (; i < n; ++i)
        anzahl += Einsen(daten[i]);
    return anzahl;
}

// Adds the bytes themselves, so the result is the number of set flags only as long as each byte is
// 0 or 1.
std::uint64_t ZaehlePortabel(const std::uint8_t* daten, std::size_t n) noexcept
{
    std::uint64_t anzahl = 0;
    for (std::size_t i = 0; i < n; ++i)
        anzahl += daten[i];
    return anzahl;
}

// Bit j of masken[b] stands for byte 64·b + j, and any non-zero byte counts as set. If bytes 1, 2
// and 3 of a block are the set ones, its mask is 2 + 4 + 8 = 14.
void MaskenPortabel(const std::uint8_t* daten, std::size_t bloecke,
                    std::uint64_t* masken) noexcept
{
    for (std::size_t b = 0; b < bloecke; ++b, daten += 64) {
        std::uint64_t maske = 0;
        for (std::size_t j = 0; j < 64; ++j)
            maske |= static_cast<std::uint64_t>(daten[j] != 0) << j;
        masken[b] = maske;
    }
}

#if defined(PRIMZAHL_X86) || defined(PRIMZAHL_NEON)
// Copies n bytes: plainly up to ziel's next 16-byte boundary, then `Schritt`
// bytes at a time with `streamen`, the rest plainly again.
template <std::size_t Schritt, typename Streamen>
inline void Wegschreiben16(std::uint8_t* ziel, const std::uint8_t* quelle, std::size_t n,
                           Streamen streamen) noexcept
{
    std::size_t i = 0;
    // The distance past the last 16-byte boundary. An address ending in 5 gives 5, so 11 bytes are
    // copied plainly and streaming starts aligned, as _mm_stream_si128 demands. The minimum with n
    // keeps a very short copy from running past its end.
    const auto versatz = reinterpret_cast<std::uintptr_t>(ziel) & 15;
    if (versatz != 0) {
        i = std::min<std::size_t>(16 - versatz, n);
        std::memcpy(ziel, quelle, i);
    }
    for (; i + Schritt <= n; i += Schritt)
        streamen(ziel + i, quelle + i);
    // Fewer than Schritt bytes are left, possibly none; the source was never required to be
    // aligned.
    std::memcpy(ziel + i, quelle + i, n - i);
}

// For output vector v (of the 15 that 32 bitmap bytes become): the first
// bitmap byte it draws on, and per output byte which of the four bytes from
// there (0x80: none, the number shares a factor with 30) and which bit.
struct Ausdehnungsplan {
    std::array<std::uint8_t, 15> erstes{};
    // The rows are 32 bytes long, so aligning the whole array aligns each of them, which the
    // aligned loads in AusdehnenAVX2 depend on.
    alignas(32) std::array<std::array<std::uint8_t, 32>, 15> auswahl{};
    alignas(32) std::array<std::array<std::uint8_t, 32>, 15> bit{};
};

// Works out, for 32 bitmap bytes and their 32 · 15 = 480 flags, where each output byte finds its
// bit. Both the AVX2 and the NEON expansion read the result.
constexpr Ausdehnungsplan AusdehnungsplanBauen()
{
    Ausdehnungsplan plan;
    for (std::size_t v = 0; v < 15; ++v) {
        // Four bytes from here always cover the vector's 32 flags. For v = 7 these are flags 224
        // to 255: 224 / 15 = 14 is the first byte and 255 / 15 = 17 the last, so the selectors run
        // from 0 to 3.
        const std::size_t erstes = 32 * v / 15;
        plan.erstes[v] = static_cast<std::uint8_t>(erstes);
        for (std::size_t t = 0; t < 32; ++t) {
            const std::size_t position = 32 * v + t;
            // The remainder is the flag's place within its bitmap byte, which covers 15 odd
            // numbers; a negative answer means the bitmap has no bit for that number.
            const int bit = rad::BitVonFlag(static_cast<int>(position % 15));
            // pshufb picks within each 128-bit lane, tbl within each 16-byte
            // half: the four bytes are in both.
            plan.auswahl[v][t] = bit < 0 ? 0x80 : static_cast<std::uint8_t>(position / 15 - erstes);
            // A flag without a bit gets an empty mask as well as the selector 0x80, so its output
            // byte is 0.
            plan.bit[v][t] = bit < 0 ? 0 : static_cast<std::uint8_t>(1u << bit);
        }
    }
    return plan;
}

// Computed at compile time, so threads can share it without any initialisation at run time.
constexpr Ausdehnungsplan Plan = AusdehnungsplanBauen();
#endif

#if defined(PRIMZAHL_X86)

// --- SSE2 -------------------------------------------------------------------

void VerundenSSE2(std::uint8_t* ziel, const std::uint8_t* muster, std::size_t n) noexcept
{
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        auto* z = reinterpret_cast<__m128i*>(ziel + i);
        _mm_storeu_si128(z, _mm_and_si128(_mm_loadu_si128(z),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(muster + i))));
    }
    // The loop has stopped at n rounded down to a multiple of 16; for n = 40 the portable loop
    // gets the 8 bytes from 32 on.
    VerundenPortabel(ziel + i, muster + i, n - i);
}

void AlleVerundenSSE2(std::uint8_t* ziel, const std::uint8_t* const* muster, std::size_t anzahl,
                      std::size_t n) noexcept
{
    std::size_t i = 0;
    // Four registers collect 64 bytes over all patterns before anything is stored, so the target
    // is written once and not once per pattern. As in AlleVerundenAb, its old contents are
    // replaced and at least one pattern is needed.
    for (; i + 64 <= n; i += 64) {
        const auto* m = reinterpret_cast<const __m128i*>(muster[0] + i);
        __m128i a = _mm_loadu_si128(m), b = _mm_loadu_si128(m + 1);
        __m128i c = _mm_loadu_si128(m + 2), d = _mm_loadu_si128(m + 3);
        for (std::size_t k = 1; k < anzahl; ++k) {
            m = reinterpret_cast<const __m128i*>(muster[k] + i);
            a = _mm_and_si128(a, _mm_loadu_si128(m));
            b = _mm_and_si128(b, _mm_loadu_si128(m + 1));
            c = _mm_and_si128(c, _mm_loadu_si128(m + 2));
            d = _mm_and_si128(d, _mm_loadu_si128(m + 3));
        }
        auto* z = reinterpret_cast<__m128i*>(ziel + i);
        _mm_storeu_si128(z, a);
        _mm_storeu_si128(z + 1, b);
        _mm_storeu_si128(z + 2, c);
        _mm_storeu_si128(z + 3, d);
    }
    AlleVerundenAb(ziel, muster, anzahl, i, n);
}

// The bits of each 16 bytes summed per byte by shifts and masks, then across
// the bytes by psadbw.
std::uint64_t BitsZaehlenSSE2(const std::uint8_t* daten, std::size_t n) noexcept
{
    const __m128i m1 = _mm_set1_epi8(0x55), m2 = _mm_set1_epi8(0x33), m4 = _mm_set1_epi8(0x0F);
    const __m128i null = _mm_setzero_si128();
    __m128i summe = null;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i));
        // SSE2 has no shift for single bytes. The 16-bit shift carries bits from the upper byte of
        // a pair into the lower one, and the mask removes them again; the same holds for the
        // shifts below.
        v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi16(v, 1), m1));
        v = _mm_add_epi8(_mm_and_si128(v, m2), _mm_and_si128(_mm_srli_epi16(v, 2), m2));
        v = _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi16(v, 4)), m4);
        // psadbw against zero adds eight bytes at a time into two 64-bit sums, so the byte counts
        // cannot overflow however long the data is. Sixteen bytes of 0xFF add 64 to each half.
        summe = _mm_add_epi64(summe, _mm_sad_epu8(v, null));
    }
    alignas(16) std::uint64_t teile[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(teile), summe);
    return teile[0] + teile[1] + BitsZaehlenPortabel(daten + i, n - i);
}

void WegschreibenSSE2(std::uint8_t* ziel, const std::uint8_t* quelle, std::size_t n) noexcept
{
    // The streaming store bypasses the cache and faults on an unaligned target, hence the helper's
    // plain start. AbschliessenStreaming has to follow before the data is announced to another
    // thread.
    Wegschreiben16<16>(ziel, quelle, n, [](std::uint8_t* z, const std::uint8_t* q) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(z), _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
    });
}

std::uint64_t ZaehleSSE2(const std::uint8_t* daten, std::size_t n) noexcept
{
    const __m128i null = _mm_setzero_si128();
    __m128i summe = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const auto* p = reinterpret_cast<const __m128i*>(daten + i);
        // With bytes of 0 or 1 a sum is at most 4, so four vectors can share one psadbw. Larger
        // byte values could wrap around here.
        const __m128i v = _mm_add_epi8(_mm_add_epi8(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                       _mm_add_epi8(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
        summe = _mm_add_epi64(summe, _mm_sad_epu8(v, null));
    }
    alignas(16) std::uint64_t teile[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(teile), summe);
    return teile[0] + teile[1] + ZaehlePortabel(daten + i, n - i);
}

void MaskenSSE2(const std::uint8_t* daten, std::size_t bloecke, std::uint64_t* masken) noexcept
{
    const __m128i null = _mm_setzero_si128();
    for (std::size_t b = 0; b < bloecke; ++b, daten += 64) {
        std::uint64_t maske = 0;
        for (int teil = 0; teil < 4; ++teil) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + 16 * teil));
            const auto nullen = static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, null))));
            // nullen has a 1 for each zero byte, so it is inverted. The inversion also sets bits
            // 16 to 63, which without the mask would spill into the other parts. If only byte 16
            // of the block is set, part 1 has nullen = 0xFFFE, which becomes 1 and lands in bit
            // 16.
            maske |= (~nullen & 0xFFFFu) << (16 * teil);
        }
        masken[b] = maske;
    }
}

// --- AVX2 -------------------------------------------------------------------

AVX2_ZIEL void VerundenAVX2(std::uint8_t* ziel, const std::uint8_t* muster, std::size_t n) noexcept
{
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        auto* z = reinterpret_cast<__m256i*>(ziel + i);
        const auto* m = reinterpret_cast<const __m256i*>(muster + i);
        _mm256_storeu_si256(z, _mm256_and_si256(_mm256_loadu_si256(z), _mm256_loadu_si256(m)));
        _mm256_storeu_si256(z + 1, _mm256_and_si256(_mm256_loadu_si256(z + 1), _mm256_loadu_si256(m + 1)));
    }
    // Up to 63 bytes go to the SSE2 loop, which passes its own last few on to the portable one.
    VerundenSSE2(ziel + i, muster + i, n - i);
}

AVX2_ZIEL void AlleVerundenAVX2(std::uint8_t* ziel, const std::uint8_t* const* muster,
                                std::size_t anzahl, std::size_t n) noexcept
{
    std::size_t i = 0;
    // The same scheme as the SSE2 version with registers twice as wide; up to 127 bytes are left
    // for AlleVerundenAb.
    for (; i + 128 <= n; i += 128) {
        const auto* m = reinterpret_cast<const __m256i*>(muster[0] + i);
        __m256i a = _mm256_loadu_si256(m), b = _mm256_loadu_si256(m + 1);
        __m256i c = _mm256_loadu_si256(m + 2), d = _mm256_loadu_si256(m + 3);
        for (std::size_t k = 1; k < anzahl; ++k) {
            m = reinterpret_cast<const __m256i*>(muster[k] + i);
            a = _mm256_and_si256(a, _mm256_loadu_si256(m));
            b = _mm256_and_si256(b, _mm256_loadu_si256(m + 1));
            c = _mm256_and_si256(c, _mm256_loadu_si256(m + 2));
            d = _mm256_and_si256(d, _mm256_loadu_si256(m + 3));
        }
        auto* z = reinterpret_cast<__m256i*>(ziel + i);
        _mm256_storeu_si256(z, a);
        _mm256_storeu_si256(z + 1, b);
        _mm256_storeu_si256(z + 2, c);
        _mm256_storeu_si256(z + 3, d);
    }
    AlleVerundenAb(ziel, muster, anzahl, i, n);
}

// Each nibble's bits from a table of 16 (pshufb), summed across the bytes by vpsadbw.
AVX2_ZIEL std::uint64_t BitsZaehlenAVX2(const std::uint8_t* daten, std::size_t n) noexcept
{
    // Entry i is the number of set bits in i. The 16 entries appear twice because the shuffle
    // looks up within each 128-bit lane separately.
    const __m256i tabelle = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                                             0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i unten = _mm256_set1_epi8(0x0F);
    const __m256i null = _mm256_setzero_si256();
    __m256i summe = null;
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(daten + i));
        const __m256i lo = _mm256_shuffle_epi8(tabelle, _mm256_and_si256(v, unten));
        // The mask drops what the 16-bit shift brings in from the neighbouring byte, and keeps bit
        // 7 of the index clear, which would make the shuffle return 0. For the byte 0xB7 the
        // nibbles 7 and B give 3 + 3 = 6.
        const __m256i hi = _mm256_shuffle_epi8(tabelle, _mm256_and_si256(_mm256_srli_epi16(v, 4), unten));
        summe = _mm256_add_epi64(summe, _mm256_sad_epu8(_mm256_add_epi8(lo, hi), null));
    }
    alignas(32) std::uint64_t teile[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(teile), summe);
    return teile[0] + teile[1] + teile[2] + teile[3] + BitsZaehlenSSE2(daten + i, n - i);
}

AVX2_ZIEL void WegschreibenAVX2(std::uint8_t* ziel, const std::uint8_t* quelle,
                                std::size_t n) noexcept
{
    std::size_t i = 0;
    // Aligned here and not through Wegschreiben16, because the 32-byte streaming store needs a
    // 32-byte boundary and that helper stops at 16.
    const auto versatz = reinterpret_cast<std::uintptr_t>(ziel) & 31;
    if (versatz != 0) {
        i = std::min<std::size_t>(32 - versatz, n);
        std::memcpy(ziel, quelle, i);
    }
    for (; i + 64 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(quelle + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(quelle + i + 32));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(ziel + i), a);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(ziel + i + 32), b);
    }
    std::memcpy(ziel + i, quelle + i, n - i);
}

AVX2_ZIEL std::uint64_t ZaehleAVX2(const std::uint8_t* daten, std::size_t n) noexcept
{
    const __m256i null = _mm256_setzero_si256();
    __m256i summe = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 128 <= n; i += 128) {
        // Four vectors of 0/1 bytes add up to at most 4 per byte before the
        // horizontal sum: one sad instruction per 128 bytes keeps up with memory.
        const auto* p = reinterpret_cast<const __m256i*>(daten + i);
        const __m256i v = _mm256_add_epi8(
            _mm256_add_epi8(_mm256_loadu_si256(p), _mm256_loadu_si256(p + 1)),
            _mm256_add_epi8(_mm256_loadu_si256(p + 2), _mm256_loadu_si256(p + 3)));
        summe = _mm256_add_epi64(summe, _mm256_sad_epu8(v, null));
    }
    alignas(32) std::uint64_t teile[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(teile), summe);
    // The four 64-bit partial sums, plus up to 127 remaining bytes counted by the SSE2 version.
    return teile[0] + teile[1] + teile[2] + teile[3] + ZaehleSSE2(daten + i, n - i);
}

AVX2_ZIEL void MaskenAVX2(const std::uint8_t* daten, std::size_t bloecke,
                          std::uint64_t* masken) noexcept
{
    const __m256i null = _mm256_setzero_si256();
    for (std::size_t b = 0; b < bloecke; ++b, daten += 64) {
        const __m256i unten = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(daten));
        const __m256i oben = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(daten + 32));
        // The cast to an unsigned 32-bit type matters: movemask returns an int, negative when byte
        // 31 is zero, and widening it directly would fill the upper half of the mask with ones.
        const auto u = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(unten, null)));
        const auto o = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(oben, null)));
        // Both halves mark zero bytes, so inverting the joined 64 bits gives the non-zero ones; no
        // bits are left over to mask off.
        masken[b] = ~((static_cast<std::uint64_t>(o) << 32) | u);
    }
}


// Turns 32 bitmap bytes a block into 480 flags, as 15 vectors of 32. The target must start on a
// 32-byte boundary, and since 480 is a multiple of 32, each later block is aligned too. The stores
// are streamed, so the closing function must follow.
AVX2_ZIEL void AusdehnenAVX2(const std::uint8_t* bitmap, std::size_t bloecke,
                               std::uint8_t* ziel) noexcept
{
    const __m256i eins = _mm256_set1_epi8(1);
    __m256i auswahl[15], bit[15];
    for (std::size_t v = 0; v < 15; ++v) {
        auswahl[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(Plan.auswahl[v].data()));
        bit[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(Plan.bit[v].data()));
    }
    for (std::size_t block = 0; block < bloecke; ++block, bitmap += 32, ziel += 480) {
        for (std::size_t v = 0; v < 15; ++v) {
            std::int32_t vier;
            // The last vector starts at byte 29 and loads bytes 29 to 32, one beyond its block.
            // That byte is not selected, but it must be readable after the final block as well.
            std::memcpy(&vier, bitmap + Plan.erstes[v], 4);
            // The four bytes are repeated through the whole register, so the selectors 0 to 3 find
            // them in both lanes.
            const __m256i bytes = _mm256_shuffle_epi8(_mm256_set1_epi32(vier), auswahl[v]);
            // What remains is 0 or the single tested bit, and the minimum with 1 makes it 0 or 1.
            // It has to be the unsigned minimum: as a signed byte 0x80 would be -128 and stay
            // unchanged.
            const __m256i flags = _mm256_min_epu8(_mm256_and_si256(bytes, bit[v]), eins);
            _mm256_stream_si256(reinterpret_cast<__m256i*>(ziel + 32 * v), flags);
        }
    }
}
#endif  // PRIMZAHL_X86

#if defined(PRIMZAHL_NEON)

// --- NEON (64-bit ARM) ------------------------------------------------------

void VerundenNEON(std::uint8_t* ziel, const std::uint8_t* muster, std::size_t n) noexcept
{
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const uint8x16x2_t z = vld1q_u8_x2(ziel + i);
        const uint8x16x2_t m = vld1q_u8_x2(muster + i);
        vst1q_u8_x2(ziel + i, uint8x16x2_t{{vandq_u8(z.val[0], m.val[0]), vandq_u8(z.val[1], m.val[1])}});
    }
    // At most 31 bytes are left for the portable loop.
    VerundenPortabel(ziel + i, muster + i, n - i);
}

void AlleVerundenNEON(std::uint8_t* ziel, const std::uint8_t* const* muster, std::size_t anzahl,
                      std::size_t n) noexcept
{
    std::size_t i = 0;
    // 64 bytes stay in four registers until all patterns are in, starting from muster[0], so here
    // too anzahl must be at least 1.
    for (; i + 64 <= n; i += 64) {
        uint8x16x4_t v = vld1q_u8_x4(muster[0] + i);
        for (std::size_t k = 1; k < anzahl; ++k) {
            const uint8x16x4_t m = vld1q_u8_x4(muster[k] + i);
            for (int t = 0; t < 4; ++t)
                v.val[t] = vandq_u8(v.val[t], m.val[t]);
        }
        vst1q_u8_x4(ziel + i, v);
    }
    AlleVerundenAb(ziel, muster, anzahl, i, n);
}

std::uint64_t BitsZaehlenNEON(const std::uint8_t* daten, std::size_t n) noexcept
{
    // cnt counts each byte's bits (at most 8); four of them add up to 32.
    uint64x2_t summe = vdupq_n_u64(0);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const uint8x16x4_t v = vld1q_u8_x4(daten + i);
        const uint8x16_t bits = vaddq_u8(vaddq_u8(vcntq_u8(v.val[0]), vcntq_u8(v.val[1])),
                                         vaddq_u8(vcntq_u8(v.val[2]), vcntq_u8(v.val[3])));
        // Widening pairwise additions go from 8 to 16 to 32 bits and then into the two 64-bit
        // sums, so no step can overflow.
        summe = vpadalq_u32(summe, vpaddlq_u16(vpaddlq_u8(bits)));
    }
    return vaddvq_u64(summe) + BitsZaehlenPortabel(daten + i, n - i);
}

// 32 bytes at the 16-byte aligned ziel with a store pair that hints the
// cache not to keep them (STNP; C has no intrinsic for it).
inline void StreamPaar(std::uint8_t* ziel, uint8x16_t a, uint8x16_t b) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    // The pointer is a mere input operand, so the memory clobber is what tells the compiler that
    // the instruction writes; without it, the compiler could reuse stale values or move other
    // accesses across the store.
    __asm__ volatile("stnp %q1, %q2, [%0]" : : "r"(ziel), "w"(a), "w"(b) : "memory");
#else
    // Without the inline assembly two ordinary stores write the same 32 bytes, just without the
    // cache hint.
    vst1q_u8(ziel, a);
    vst1q_u8(ziel + 16, b);
#endif
}

void WegschreibenNEON(std::uint8_t* ziel, const std::uint8_t* quelle, std::size_t n) noexcept
{
    // Steps of 32 bytes, because a store pair writes two 16-byte registers at once.
    Wegschreiben16<32>(ziel, quelle, n, [](std::uint8_t* z, const std::uint8_t* q) {
        StreamPaar(z, vld1q_u8(q), vld1q_u8(q + 16));
    });
}

void AbschliessenNEON() noexcept
{
    // STNP may be observed out of order with later stores: a store barrier.
#if defined(__GNUC__) || defined(__clang__)
    __asm__ volatile("dmb ishst" : : : "memory");
#endif
}

std::uint64_t ZaehleNEON(const std::uint8_t* daten, std::size_t n) noexcept
{
    uint64x2_t summe = vdupq_n_u64(0);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        // Four vectors of 0/1 bytes add up to at most 4 per byte, then widen.
        const uint8x16x4_t v = vld1q_u8_x4(daten + i);
        const uint8x16_t bytes = vaddq_u8(vaddq_u8(v.val[0], v.val[1]), vaddq_u8(v.val[2], v.val[3]));
        // Widens step by step like the bit count; as in the other flag counts, the bytes have to
        // be 0 or 1.
        summe = vpadalq_u32(summe, vpaddlq_u16(vpaddlq_u8(bytes)));
    }
    return vaddvq_u64(summe) + ZaehlePortabel(daten + i, n - i);
}

void MaskenNEON(const std::uint8_t* daten, std::size_t bloecke, std::uint64_t* masken) noexcept
{
    // Each non-zero byte becomes its bit's value within its group of eight;
    // three pairwise additions sum each group into one byte of the mask.
    static constexpr std::uint8_t gewichte[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                  1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t gewicht = vld1q_u8(gewichte);
    for (std::size_t b = 0; b < bloecke; ++b, daten += 64) {
        const uint8x16x4_t v = vld1q_u8_x4(daten);
        // vtst of a vector with itself gives 0xFF for any non-zero byte, so flags need not be
        // exactly 1 to keep their weight.
        const uint8x16_t a = vandq_u8(vtstq_u8(v.val[0], v.val[0]), gewicht);
        const uint8x16_t c = vandq_u8(vtstq_u8(v.val[1], v.val[1]), gewicht);
        const uint8x16_t d = vandq_u8(vtstq_u8(v.val[2], v.val[2]), gewicht);
        const uint8x16_t e = vandq_u8(vtstq_u8(v.val[3], v.val[3]), gewicht);
        // Two rounds of pairwise sums shrink 64 bytes to 16, and a third to 8, one per group of
        // eight flags. The weights in a group are distinct and add up to at most 255, so nothing
        // carries. With flags 1, 2 and 3 set, the first byte is 2 + 4 + 8 = 14.
        const uint8x16_t vier = vpaddq_u8(vpaddq_u8(a, c), vpaddq_u8(d, e));
        // The last addition yields the same eight bytes twice, so the low half is the whole mask,
        // with flags 0 to 7 in its lowest byte.
        masken[b] = vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(vier, vier)), 0);
    }
}

// Follows the same plan as AusdehnenAVX2, with each 32-byte output vector made in two halves of
// 16. Here too the last load of a block reaches one byte past it, which must be readable.
void AusdehnenNEON(const std::uint8_t* bitmap, std::size_t bloecke, std::uint8_t* ziel) noexcept
{
    const uint8x16_t eins = vdupq_n_u8(1);
    for (std::size_t block = 0; block < bloecke; ++block, bitmap += 32, ziel += 480) {
        for (std::size_t v = 0; v < 15; ++v) {
            std::uint32_t vier;
            std::memcpy(&vier, bitmap + Plan.erstes[v], 4);
            // tbl gives 0 for the index 0x80, as pshufb does.
            const uint8x16_t quelle = vreinterpretq_u8_u32(vdupq_n_u32(vier));
            uint8x16_t flags[2];
            for (int h = 0; h < 2; ++h) {
                const uint8x16_t bytes = vqtbl1q_u8(quelle, vld1q_u8(Plan.auswahl[v].data() + 16 * h));
                // Testing the bit and taking the unsigned minimum with 1 leaves exactly 0 or 1, as
                // the counting loops expect.
                flags[h] = vminq_u8(vandq_u8(bytes, vld1q_u8(Plan.bit[v].data() + 16 * h)), eins);
            }
            StreamPaar(ziel + 32 * v, flags[0], flags[1]);
        }
    }
}

#endif  // PRIMZAHL_NEON

// --- the variants' tables -----------------------------------------------------

// The masks of whole 64-byte blocks by the variant's loop, the shorter last
// block byte by byte, so nothing past the n bytes is read.
template <void (*Bloecke)(const std::uint8_t*, std::size_t, std::uint64_t*) noexcept>
void MaskenMitRest(const std::uint8_t* daten, std::size_t n, std::uint64_t* masken) noexcept
{
    // For n = 150 there are 2 whole blocks and 22 bytes over, so masken needs room for 3 words: n
    // / 64, rounded up.
    const std::size_t bloecke = n / 64;
    Bloecke(daten, bloecke, masken);
    if (n % 64 != 0) {
        std::uint64_t maske = 0;
        for (std::size_t j = 0; j < n % 64; ++j)
            maske |= static_cast<std::uint64_t>(daten[64 * bloecke + j] != 0) << j;
        // Bits beyond the last flag stay 0. When n is a multiple of 64 no extra word is written,
        // so the caller must not expect one.
        masken[bloecke] = maske;
    }
}

void WegschreibenPortabel(std::uint8_t* ziel, const std::uint8_t* quelle, std::size_t n) noexcept
{
    std::memcpy(ziel, quelle, n);
}

// Plain copies need no closing step; the empty function lets callers call the table's entry
// without asking for the variant.
void AbschliessenPortabel() noexcept {}

// The entries are positional and must follow the order of the members of Kerne. The null pointer
// stands where the other tables have their direct expansion, so a caller has to test it before
// calling.
constexpr Kerne PortableKerne{Kernvariante::Portabel, VerundenPortabel, AlleVerundenPortabel,
                              BitsZaehlenPortabel, WegschreibenPortabel,
                              AbschliessenPortabel, nullptr, ZaehlePortabel,
                              MaskenMitRest<MaskenPortabel>};

#if defined(PRIMZAHL_X86)

// Streaming stores are weakly ordered on x86. The fence makes them visible before any later store
// of this thread, such as one that tells others the data is ready, so it must run on the thread
// that wrote them.
void AbschliessenStreaming() noexcept
{
    _mm_sfence();
}

// No direct expansion here either: it rests on a byte shuffle that SSE2 does not have.
constexpr Kerne SSE2Kerne{Kernvariante::SSE2, VerundenSSE2, AlleVerundenSSE2, BitsZaehlenSSE2,
                          WegschreibenSSE2,
                          AbschliessenStreaming, nullptr, ZaehleSSE2,
                          MaskenMitRest<MaskenSSE2>};

// Compiled on every x86-64 build, but handed out only where Verfuegbar confirms AVX2.
constexpr Kerne AVX2Kerne{Kernvariante::AVX2, VerundenAVX2, AlleVerundenAVX2, BitsZaehlenAVX2,
                          WegschreibenAVX2,
                          AbschliessenStreaming, AusdehnenAVX2, ZaehleAVX2,
                          MaskenMitRest<MaskenAVX2>};

#endif  // PRIMZAHL_X86

#if defined(PRIMZAHL_NEON)

constexpr Kerne NEONKerne{Kernvariante::NEON, VerundenNEON, AlleVerundenNEON, BitsZaehlenNEON,
                          WegschreibenNEON,
                          AbschliessenNEON, AusdehnenNEON, ZaehleNEON,
                          MaskenMitRest<MaskenNEON>};

#endif  // PRIMZAHL_NEON

}  // namespace

// Returns a reference to a constant with static storage, so it stays valid for the whole run and
// can be shared between threads.
const Kerne& KerneFuer(Kernvariante variante) noexcept
{
    // An unavailable variant quietly yields the portable table instead of an error; a caller who
    // needs to know must look at the variant stored in the table.
    if (!Verfuegbar(variante))
        return PortableKerne;
#if defined(PRIMZAHL_X86)
    if (variante == Kernvariante::AVX2)
        return AVX2Kerne;
    if (variante == Kernvariante::SSE2)
        return SSE2Kerne;
#endif
#if defined(PRIMZAHL_NEON)
    if (variante == Kernvariante::NEON)
        return NEONKerne;
#endif
    // Reached when the portable variant itself was asked for.
    return PortableKerne;
}

}  // namespace suche
