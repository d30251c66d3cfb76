// SPDX-License-Identifier: MIT
// The sieve's growable byte array: one byte per odd number.
// Setting the length keeps the bytes that lie within both lengths and makes
// every added byte 0. A length of a few hundred megabytes is normal, so the
// bytes live in a run of pages of their own: growing needs no clearing and
// copies nothing, shrinking gives the tail back.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "plattform/seitenbereich.h"
#include "plattform/speicherlage.h"

namespace suche {

class Flagfeld {
public:
    // `quelle` tells what the system can still give; growth beyond it is refused.
    explicit Flagfeld(plattform::Speicherquelle quelle = plattform::SystemSpeicherFrei)
        : waechter_(std::move(quelle)) {}

    std::size_t Laenge() const noexcept { return laenge_; }

    // Throws std::bad_alloc when the storage cannot be had, or plainly exceeds
    // what the system can still give; the array is then unchanged.
    void LaengeSetzen(std::size_t laenge);

    std::uint8_t* Daten() noexcept { return seiten_.Daten(); }
    const std::uint8_t* Daten() const noexcept { return seiten_.Daten(); }
    // Checked in debug and sanitizer builds; the hot loops use Daten().
    std::uint8_t& operator[](std::size_t i) noexcept
    {
        assert(i < laenge_);
        return seiten_.Daten()[i];
    }
    std::uint8_t operator[](std::size_t i) const noexcept
    {
        assert(i < laenge_);
        return seiten_.Daten()[i];
    }

private:
    plattform::Seitenbereich seiten_;
    plattform::Speicherwaechter waechter_;
    std::size_t laenge_ = 0;
};

}  // namespace suche
