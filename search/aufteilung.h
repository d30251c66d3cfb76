// SPDX-License-Identifier: MIT
// The split of a search's work into pieces, written once for the sieve, the
// count and the listing: piece i holds the bitmap bytes [i·s, (i + 1)·s) of
// the sieve (s the piece size, a multiple of 64 bytes, the last piece
// shorter), which are the flags [15·i·s, 15·(i + 1)·s) of IstPrim. The
// threads take pieces from one shared counter until none is left, so a
// thread that finishes early takes on more.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "einstellungen.h"

namespace suche {

class Arbeitsgruppe;

// Where the work goes: the threads, and the size of a piece in bitmap bytes.
// Without a group everything runs on the calling thread.
struct Verteilung {
    Arbeitsgruppe* gruppe = nullptr;
    std::size_t stueckbytes = einstellung::Stueckbytes;
};

class Aufteilung {
public:
    struct Bereich {
        std::uint64_t von, bis;
    };

    // The pieces of the flags 0..b (b >= 0), `stueckbytes` rounded up to a multiple of 64.
    Aufteilung(std::uint64_t b, std::size_t stueckbytes) noexcept
        : bytes_((2 * b + 1) / 30 + 1),
          flags_(b + 1),
          stueck_((std::max<std::size_t>(stueckbytes, 1) + 63) / 64 * 64)
    {
    }

    std::size_t Anzahl() const noexcept
    {
        return static_cast<std::size_t>((bytes_ + stueck_ - 1) / stueck_);
    }
    // Bitmap bytes of piece i.
    Bereich Bytes(std::size_t i) const noexcept
    {
        return {i * stueck_, std::min<std::uint64_t>((i + 1) * stueck_, bytes_)};
    }
    // Flags of piece i (every flag lies in exactly one piece).
    Bereich Flags(std::size_t i) const noexcept
    {
        return {15 * i * stueck_, std::min<std::uint64_t>(15 * (i + 1) * stueck_, flags_)};
    }
    std::uint64_t BytesGesamt() const noexcept { return bytes_; }

private:
    std::uint64_t bytes_, flags_, stueck_;
};

// Runs arbeit(t, i) once for every piece i of `aufteilung`, on as many
// threads as there are pieces (at most the group's), each thread t taking
// the next piece from the shared counter until none is left or one of them
// has failed; rethrows the first failure once all have stopped.
void UeberStuecke(const Verteilung& verteilung, const Aufteilung& aufteilung,
                  const std::function<void(unsigned, std::size_t)>& arbeit);

}  // namespace suche
