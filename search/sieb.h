// SPDX-License-Identifier: MIT
// The sieve of Eratosthenes over the odd numbers. Index i of IstPrim stands
// for 2·i + 1; after a sieve for b, IstPrim[i] is 1 if 2·i + 1 is prime, else
// 0, for every i in 1..b. Index 0 (the number 1) is never written.
//
// Internally the numbers are sieved segment by segment as a bitmap of the
// wheel mod 30 (one byte for 30 numbers, a bit for each residue prime to 30),
// small primes pre-sieved by patterns, the others crossed off a whole turn of
// the wheel at a time, and each finished segment is expanded into its bytes
// of IstPrim (while the next one is sieved), which are written once and never
// read back. Each segment's primes are counted while it is still in L2, so
// that no count needs to read IstPrim again. The work is split into pieces of
// a few segments that the threads take in turn; a piece starts by working out
// where each sieving prime's turns stand there, so pieces need nothing from
// one another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "arbeitsgruppe.h"
#include "aufteilung.h"
#include "einstellungen.h"
#include "flagfeld.h"
#include "kerne.h"
#include "plattform/prozessoren.h"
#include "plattform/seitenbereich.h"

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
    // The tables all threads share are built here, once; each thread's
    // scratch space by the calling thread on the first search that needs it,
    // and kept: a sieve allocates nothing after that, and its threads never.
    // `kerne` is the variant the caller picked (the window the best this
    // processor runs, tests and benchmarks each one they name); the sieve
    // uses it and hands it on to the counting and listing (Kernsatz()).
    // `threads` counts the calling thread (the program
    // takes every processor it may use; tests and benchmarks pick), and the
    // work is split into pieces of `stueckbytes` bitmap bytes (see
    // aufteilung.h), or with 0 into einstellung::StueckeJeThread pieces a
    // thread, each at least einstellung::Stueckbytes.
    explicit Sieb(const Kerne& kerne, unsigned threads = plattform::NutzbareProzessoren(),
                  std::size_t stueckbytes = 0);
    ~Sieb();
    Sieb(const Sieb&) = delete;
    Sieb& operator=(const Sieb&) = delete;

    // Fill and mark indices 1..b. Checks once, before writing, that IstPrim
    // holds b + 1 bytes (range error) and that no index computation can
    // overflow (overflow error). Each thread writes the pieces of IstPrim it
    // sieves, and so is the first to touch their pages.
    // Returns the number of flags set among 1..b (the primes 3..L; with the
    // prime 2, which has no flag, the count for L >= 2). Given `bloecke`, of
    // at least Zaehlbloecke(b) entries (else the range error, before
    // anything is written), entry j gets the set flags among
    // [j·Zaehlblock, (j + 1)·Zaehlblock), for every block of 0..b
    // (einstellung::Zaehlblock).
    std::uint64_t Sieben(Flagfeld& IstPrim, std::int32_t b, std::span<std::uint32_t> bloecke = {});

    // The count blocks the flags 0..b take.
    static constexpr std::size_t Zaehlbloecke(std::int32_t b) noexcept
    {
        return b < 0 ? 0 : static_cast<std::size_t>(b) / einstellung::Zaehlblock + 1;
    }

    // The kernels it was given, for the counting and listing that follow.
    const Kerne& Kernsatz() const noexcept { return *kerne_; }
    // The threads and the last search's piece size, for the counting and listing that follow.
    Verteilung Arbeit() noexcept { return {&gruppe_, stueckbytesSuche_}; }

    // Bytes of the wheel bitmap per segment: 30 numbers a byte.
    static constexpr std::size_t Segmentbytes = einstellung::Segmentbytes;

private:
    struct Siebprimzahl {
        std::uint32_t dreissigstel;  // p / 30
        std::uint32_t index;         // byte of the next turn's first multiple, from the part's start
    };
    struct Muster {
        std::size_t periode;              // bytes
        std::vector<std::uint8_t> bytes;  // one period and einstellung::Vorsiebbytes more
    };
    // The whole 32-byte blocks of a finished segment are expanded one after
    // each sieving prime while the next segment is crossed off, so that their
    // streaming stores drain to memory alongside that work.
    struct Ausstehend {
        const std::uint8_t* bitmap = nullptr;  // the next block
        std::uint8_t* ziel = nullptr;          // its 480 bytes in IstPrim
        std::size_t bloecke = 0;               // blocks left
    };
    // What one thread sieves with.
    struct Arbeitsstand {
        std::vector<Siebprimzahl> zustand;         // the sieving primes, class by class
        // Two segments, each with room for its run-on: pages of their own,
        // kept from one search to the next (a few hundred KB a thread), so
        // that a search does not fault them in again.
        plattform::Seitenbereich segment;
        std::unique_ptr<std::uint8_t[]> ausgabe;
        Ausstehend ausstehend;
        std::uint64_t gezaehlt = 0;  // set flags of this search's segments
    };
    // Where a piece's counts go: the blocks, and the piece's first and last,
    // which the pieces beside it may share (added to atomically).
    struct Zaehlziel {
        std::uint32_t* bloecke = nullptr;
        std::uint64_t erster = 0, letzter = 0;
    };

    // Where each residue class's sieving primes begin in the state, and where the last ends.
    using Klassengrenzen = std::array<std::size_t, 9>;
    // Crosses off the multiples of the sieving primes in `grenzen` whose
    // turns start in the laenge bytes at `segment`; indices count from there.
    void KlassenSieben(Arbeitsstand& stand, std::uint8_t* segment, std::size_t laenge,
                       const Klassengrenzen& grenzen) const noexcept;
    // ANDs the laenge bytes at `teil` with each pattern, from where it stands.
    static constexpr std::size_t Musteranzahl = 16;
    using Musterstellen = std::array<std::size_t, Musteranzahl>;
    void Vorsieben(std::uint8_t* teil, std::size_t laenge, Musterstellen& stelle) const noexcept;
    // Counts the set flags of the sieved segment whose first bitmap byte is `start`.
    void SegmentZaehlen(Arbeitsstand& stand, std::uint8_t* segment, std::uint64_t start,
                        std::size_t laenge, std::uint64_t b, const Zaehlziel& ziel) const noexcept;
    // The set flags [von, bis) of the segment at `segment` (its first bitmap byte `start`).
    std::uint64_t FlagsZaehlen(const std::uint8_t* segment, std::uint64_t start, std::uint64_t von,
                               std::uint64_t bis) const noexcept;
    // Sets each sieving prime's first turn in the piece that starts at bitmap
    // byte `start`, and crosses off, in its first `laenge` bytes at
    // `segment`, what the turn before reaches into it.
    void StueckBeginnen(Arbeitsstand& stand, std::uint64_t start, std::uint8_t* segment,
                        std::size_t laenge) const noexcept;
    // Sieves the bitmap bytes [von, bis) into their flags of IstPrim.
    void StueckSieben(Arbeitsstand& stand, std::uint64_t von, std::uint64_t bis,
                      std::uint8_t* IstPrim, std::uint64_t b, const Zaehlziel& ziel) const;
    void AusgebenUeberPuffer(Arbeitsstand& stand, const std::uint8_t* segment,
                             std::uint64_t erstesByte, std::size_t von, std::size_t bis,
                             std::uint8_t* IstPrim, std::uint64_t b) const;
    void SegmentAusgeben(Arbeitsstand& stand, const std::uint8_t* segment, std::uint64_t erstesByte,
                         std::size_t laenge, std::uint8_t* IstPrim, std::uint64_t b) const;
    void Nachschieben(Arbeitsstand& stand, std::size_t bloecke) const noexcept;
    // The scratch of the first `threads` threads, made where missing.
    void StaendeBereiten(std::size_t threads);

    const Kerne* kerne_;
    std::vector<Muster> muster_;
    std::vector<std::uint32_t> vorgesiebt_;  // the primes the patterns cross out
    std::vector<std::uint32_t> primzahlen_;  // sieving primes after those, small ones first, by class
    // Of a search: its sieving primes (in that order), the bounds of their
    // classes among them, and how far the turns reach past a segment.
    std::vector<std::uint32_t> aktiv_;
    Klassengrenzen klein_{}, gross_{};
    std::size_t nachlaufbytes_ = 0;
    std::size_t stueckbytes_;        // as given: 0 for pieces sized to the threads
    std::size_t stueckbytesSuche_;  // of the last search
    std::vector<std::unique_ptr<Arbeitsstand>> staende_;  // one a thread, made before its first use
    Arbeitsgruppe gruppe_;
};

}  // namespace suche
