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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "aufteilung.h"
#include "einstellungen.h"
#include "plattform/prozessoren.h"

namespace suche {

class Flagfeld;
struct Kerne;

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
    // scratch space by the calling thread on the first search that needs it
    // (or in Vorbereiten), and kept: a sieve allocates nothing after that,
    // and its threads never.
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

    // Starts every thread and makes each one's scratch now, where the first
    // search would (the window calls it once it has painted): a search then
    // starts and allocates nothing. The threads sleep until a search comes.
    void Vorbereiten();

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
    const Kerne& Kernsatz() const noexcept;
    // The threads and the last search's piece size, for the counting and listing that follow.
    Verteilung Arbeit() noexcept;

    // Bytes of the wheel bitmap per segment: 30 numbers a byte.
    static constexpr std::size_t Segmentbytes = einstellung::Segmentbytes;

private:
    // The tables, the threads and their scratch, and the sieving itself (sieb.cpp).
    struct Werk;
    std::unique_ptr<Werk> werk_;
};

}  // namespace suche
