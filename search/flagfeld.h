// The sieve's growable byte array: one byte per odd number.
// Setting the length keeps the bytes that lie within both lengths and makes
// every added byte 0. A length of a few hundred megabytes is normal, so on
// Linux the bytes live in an anonymous mapping of their own: growing it
// remaps (the kernel's fresh pages are already zero, and no byte is copied),
// shrinking gives the tail back, and large mappings ask for huge pages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace suche {

class Flagfeld {
public:
    Flagfeld() noexcept = default;
    ~Flagfeld();
    Flagfeld(const Flagfeld&) = delete;
    Flagfeld& operator=(const Flagfeld&) = delete;

    std::size_t Laenge() const noexcept { return laenge_; }

    // Throws std::bad_alloc when the storage cannot be had; the array is then unchanged.
    void LaengeSetzen(std::size_t laenge);

    std::uint8_t* Daten() noexcept { return daten_; }
    const std::uint8_t* Daten() const noexcept { return daten_; }
    std::uint8_t& operator[](std::size_t i) noexcept { return daten_[i]; }
    std::uint8_t operator[](std::size_t i) const noexcept { return daten_[i]; }

private:
    std::uint8_t* daten_ = nullptr;
    std::size_t laenge_ = 0;
    std::size_t reserviert_ = 0;  // bytes mapped or allocated
};

}  // namespace suche
