// Compact storage for the result list's lines: millions of short lines with
// no per-line allocation. Lines are packed into 4 MiB blocks and never
// straddle two; while every line has the same length (as all but the last of
// a listing do), a line's place follows from its number and nothing else is
// stored. Lines of another length get a small entry of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class Zeilenspeicher {
public:
    static constexpr std::size_t Blockgroesse = std::size_t{4} << 20;

    Zeilenspeicher() = default;
    ~Zeilenspeicher();
    Zeilenspeicher(const Zeilenspeicher&) = delete;
    Zeilenspeicher& operator=(const Zeilenspeicher&) = delete;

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

    struct Block {
        char* daten;
        std::size_t groesse;
    };
    static Block BlockHolen(std::size_t groesse);  // throws std::bad_alloc
    static void BlockFreigeben(Block block) noexcept;

    std::vector<Block> bloecke_;
    std::size_t belegt_ = 0;         // bytes used in the last block
    std::size_t anzahl_ = 0;
    std::size_t einheitlich_ = 0;    // the first lines, all of length laenge_
    std::size_t laenge_ = 0;
    std::size_t proBlock_ = 0;
    std::vector<Ort> orte_;          // the lines after those, one entry each
};
