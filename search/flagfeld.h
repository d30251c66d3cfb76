// The sieve's growable byte array: one byte per odd number.
// Setting the length keeps the bytes that lie within both lengths and makes
// every added byte 0; the storage is kept from one search to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace suche {

class Flagfeld {
public:
    std::size_t Laenge() const noexcept { return bytes_.size(); }

    // Throws std::bad_alloc when the storage cannot be had; the array is then unchanged.
    void LaengeSetzen(std::size_t laenge) { bytes_.resize(laenge, 0); }

    std::uint8_t* Daten() noexcept { return bytes_.data(); }
    const std::uint8_t* Daten() const noexcept { return bytes_.data(); }
    std::uint8_t& operator[](std::size_t i) noexcept { return bytes_[i]; }
    std::uint8_t operator[](std::size_t i) const noexcept { return bytes_[i]; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace suche
