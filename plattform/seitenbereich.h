// SPDX-License-Identifier: MIT
// A run of memory pages of its own, straight from the system: large arrays
// and the list's line blocks live in one each. New bytes always read as zero
// (fresh pages come zeroed), growing keeps the bytes it already has and never
// copies them where the system can move a mapping (Linux), shrinking gives the
// tail back, and large runs ask for huge pages. Elsewhere the same contract
// holds with the system's page allocation (Windows) or the C heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plattform {

class Seitenbereich {
public:
    // Runs of at least `grosseSeitenAb` bytes ask for huge pages: they spare a
    // first touch most of its page faults, but below a few of them do not pay.
    explicit Seitenbereich(std::size_t grosseSeitenAb = StandardGrosseSeitenAb) noexcept
        : grosseSeitenAb_(grosseSeitenAb) {}
    ~Seitenbereich();
    Seitenbereich(Seitenbereich&& anderer) noexcept;
    Seitenbereich& operator=(Seitenbereich&& anderer) noexcept;
    Seitenbereich(const Seitenbereich&) = delete;
    Seitenbereich& operator=(const Seitenbereich&) = delete;

    static constexpr std::size_t StandardGrosseSeitenAb = std::size_t{8} << 20;

    std::uint8_t* Daten() noexcept { return daten_; }
    const std::uint8_t* Daten() const noexcept { return daten_; }
    // Bytes usable at Daten(): at least what was asked for, rounded up to pages.
    std::size_t Groesse() const noexcept { return groesse_; }

    // Makes the run hold at least n bytes (n == 0 keeps a page). Bytes below
    // both sizes keep their values; bytes that are new to the run read as 0.
    // The run may move. Throws std::bad_alloc when the system refuses; the run
    // is unchanged then.
    void GroesseSetzen(std::size_t n);
    // Gives every page back.
    void Freigeben() noexcept;

private:
    std::uint8_t* daten_ = nullptr;
    std::size_t groesse_ = 0;      // usable bytes
    std::size_t reserviert_ = 0;   // bytes of address space held (Windows: reserved)
    std::size_t grosseSeitenAb_;
};

}  // namespace plattform
