// The sieve of Eratosthenes over the odd numbers. Index i of IstPrim stands
// for 2·i + 1; after a sieve for b, IstPrim[i] is 1 if 2·i + 1 is prime, else
// 0, for every i in 1..b. Index 0 (the number 1) is never written.
//
// Internally the numbers are sieved segment by segment as a bitmap of the
// wheel mod 30 (one byte for 30 numbers, a bit for each residue prime to 30),
// small primes pre-sieved by patterns, the others crossed off a whole turn of
// the wheel at a time, and each finished segment is expanded into its bytes
// of IstPrim (while the next one is sieved), which are written once and never
// read back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "flagfeld.h"
#include "kerne.h"

namespace suche {

// b for the limit L: the odd numbers 3..L are 2·i + 1 for i in 1..b.
// Limits below 3 have no odd candidates, so b is 0 for every L < 3.
std::int32_t Kandidatenzahl(std::int32_t L) noexcept;

// Sets the length of IstPrim to b + 1.
// Throws the range error for b < 0 (array unchanged), the out-of-memory error
// when the storage cannot be had.
void IstPrimGroesseSetzen(Flagfeld& IstPrim, std::int32_t b);

// M: the largest m >= 0 with 2·m·(m + 1) <= b, the last index whose number's
// square still lies within the flags.
std::int32_t AeussereGrenze(std::int32_t b) noexcept;

class Sieb {
public:
    // All scratch space is sized here, once: a sieve allocates nothing. A
    // variant this processor cannot run falls back to the portable kernels.
    explicit Sieb(Kernvariante variante = BesteVariante());

    // Fill and mark indices 1..b. Checks once, before writing, that IstPrim
    // holds b + 1 bytes (range error) and that no index computation can
    // overflow (overflow error).
    void Sieben(Flagfeld& IstPrim, std::int32_t b);

    Kernvariante Variante() const noexcept { return kerne_->variante; }
    // The kernels of that variant, for the counting and listing that follow.
    const Kerne& Kernsatz() const noexcept { return *kerne_; }

    // Bytes of the wheel bitmap per segment: 30 numbers a byte.
    static constexpr std::size_t Segmentbytes = 128 * 1024;

private:
    struct Siebprimzahl {
        std::uint32_t dreissigstel;  // p / 30
        std::uint32_t index;         // byte of the next turn's first multiple, from the part's start
    };
    struct Muster {
        std::size_t periode;              // bytes
        std::vector<std::uint8_t> bytes;  // whole periods
    };

    // Where each residue class's sieving primes begin in zustand_, and where the last ends.
    using Klassengrenzen = std::array<std::size_t, 9>;
    // Crosses off the multiples of the sieving primes in `grenzen` whose
    // turns start in the laenge bytes at `segment`; indices count from there.
    void KlassenSieben(std::uint8_t* segment, std::size_t laenge,
                       const Klassengrenzen& grenzen) noexcept;
    // ANDs the laenge bytes at `teil` with each pattern, from where it stands.
    static constexpr std::size_t Musteranzahl = 16;
    using Musterstellen = std::array<std::size_t, Musteranzahl>;
    void Vorsieben(std::uint8_t* teil, std::size_t laenge, Musterstellen& stelle) noexcept;
    void AusgebenUeberPuffer(const std::uint8_t* segment, std::uint64_t erstesByte,
                             std::size_t von, std::size_t bis, std::uint8_t* IstPrim,
                             std::uint64_t b);
    void SegmentAusgeben(const std::uint8_t* segment, std::uint64_t erstesByte, std::size_t laenge,
                         std::uint8_t* IstPrim, std::uint64_t b);
    // The whole 32-byte blocks of a finished segment are expanded one after
    // each sieving prime while the next segment is crossed off, so that their
    // streaming stores drain to memory alongside that work.
    struct Ausstehend {
        const std::uint8_t* bitmap = nullptr;  // the next block
        std::uint8_t* ziel = nullptr;          // its 480 bytes in IstPrim
        std::size_t bloecke = 0;               // blocks left
    };
    void Nachschieben(std::size_t bloecke) noexcept;

    const Kerne* kerne_;
    std::vector<Muster> muster_;
    std::vector<std::uint32_t> vorgesiebt_;  // the primes the patterns cross out
    std::vector<std::uint32_t> primzahlen_;  // sieving primes after those, small ones first, by class
    std::vector<Siebprimzahl> zustand_;  // the sieving primes of a sieve, class by class
    std::unique_ptr<std::uint8_t[]> segment_;  // two segments, each with room for its run-on
    Ausstehend ausstehend_;
    std::unique_ptr<std::uint8_t[]> ausgabe_;
};

}  // namespace suche
