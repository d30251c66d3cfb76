// Compact storage for the result list's lines: millions of short lines with
// no per-line allocation. Lines are packed into 1 MiB blocks and never
// straddle two; while every line has the same length (as all but the last of
// a listing do), a line's place follows from its number and nothing else is
// stored. Lines of another length get a small entry of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Zeilenspeicher {
public:
    static constexpr std::size_t Blockgroesse = std::size_t{1} << 20;

    std::size_t Anzahl() const noexcept { return anzahl_; }
    std::string_view Zeile(std::size_t i) const noexcept;

    // Throws std::bad_alloc when no storage can be had; nothing changes then.
    void Anfuegen(std::string_view zeile);
    // Empties the storage and gives back all but one block.
    void Leeren() noexcept;

private:
    struct Ort {
        std::uint32_t block;
        std::uint32_t versatz;
        std::uint32_t laenge;
    };

    Ort Platz(std::size_t laenge);

    std::vector<std::unique_ptr<char[]>> bloecke_;
    std::vector<std::size_t> blockgroessen_;
    std::size_t belegt_ = 0;         // bytes used in the last block
    std::size_t anzahl_ = 0;
    std::size_t einheitlich_ = 0;    // the first lines, all of length laenge_
    std::size_t laenge_ = 0;
    std::size_t proBlock_ = 0;
    std::vector<Ort> orte_;          // the lines after those, one entry each
};
