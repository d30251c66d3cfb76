// SPDX-License-Identifier: MIT
// The result list's lines, made from the flags whenever one is asked for:
// five primes a line, each right-aligned in a column of w characters. No line
// is stored; a prime count for every block of 4096 flags (the rank index, 4
// bytes a block) finds where a line's primes begin, and the flags give them.
// The lines are those of the flags as they stand: the list holds them only
// while IstPrim keeps its length and its bytes, that is, until the next
// search, which clears the list before it touches IstPrim.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "aufteilung.h"
#include "einstellungen.h"

namespace suche {

struct Kerne;

class Primliste {
public:
    // The widest column a list is made with, and so a line's most characters.
    static constexpr std::size_t GroessteBreite = 32;
    static constexpr std::size_t LaengsteZeile = 5 * GroessteBreite;

    // No lines.
    Primliste() = default;
    // The lines of the primes up to 2·(laenge − 1) + 1 in the flags 1 .. laenge − 1
    // (laenge >= 1; 2 comes first), fields w wide (w <= GroessteBreite). `blockzahlen` holds the set
    // flags of each block of einstellung::Zaehlblock (block 0 without flag 0), however
    // they were counted; it becomes the rank index.
    Primliste(const std::uint8_t* flags, std::size_t laenge, std::size_t w,
              std::vector<std::uint32_t> blockzahlen, const Kerne& kerne);

    std::size_t Anzahl() const noexcept { return zeilen_; }
    // The primes listed (2 among them).
    std::uint64_t Primzahlen() const noexcept { return primzahlen_; }
    // The longest line's characters.
    std::size_t Breite() const noexcept { return breite_; }
    // Line i (< Anzahl()).
    std::string Zeile(std::size_t i) const;
    // The first line after i that may begin with another character than line
    // i does: every line from i up to it begins as line i.
    std::size_t GleicherAnfangBis(std::size_t i) const noexcept;

    // Reads the primes one after the other from a given prime number on (2
    // being number 0), a block's masks at a time.
    class Leser {
    public:
        Leser(const Primliste& liste, std::uint64_t nummer) noexcept;
        std::uint32_t Naechste() noexcept;

    private:
        void BlockLaden(std::size_t block) noexcept;
        const Primliste& liste_;
        bool zwei_;
        std::size_t block_ = 0, wort_ = 0, worte_ = 0;
        std::uint64_t maske_ = 0;
        std::uint64_t masken_[einstellung::Zaehlblock / 64];
    };

    // Writes line i (< Anzahl()) at ziel (LaengsteZeile characters), taking its
    // primes from `leser`, which stands at the line's first; returns its length.
    std::size_t ZeileSchreiben(std::size_t i, Leser& leser, char* ziel) const noexcept;

    // Calls aufruf(std::string_view) for the lines von .. von + n − 1 (those
    // of them there are), in order, reading each flag once.
    template <typename Aufruf>
    void Zeilen(std::size_t von, std::size_t n, Aufruf&& aufruf) const
    {
        if (von >= zeilen_)
            return;
        const std::size_t bis = von + std::min(n, zeilen_ - von);
        Leser leser(*this, std::uint64_t{5} * von);
        char zeile[LaengsteZeile];
        for (std::size_t i = von; i < bis; ++i)
            aufruf(std::string_view(zeile, ZeileSchreiben(i, leser, zeile)));
    }

private:
    // The number of the first prime at or after flag index `index`.
    std::uint64_t Rang(std::uint64_t index) const noexcept;

    const std::uint8_t* flags_ = nullptr;
    std::size_t laenge_ = 0;
    std::size_t w_ = 0;
    const Kerne* kerne_ = nullptr;
    std::vector<std::uint32_t> vor_;  // the number of the first prime at or after each block's start
    std::uint64_t primzahlen_ = 0;
    std::size_t zeilen_ = 0;
    std::size_t breite_ = 0;
    std::size_t leerAnfang_ = 0;  // the lines before it begin with a space
};

// The set flags of each block of einstellung::Zaehlblock among the flags
// 1 .. laenge − 1, counted piece by piece on the threads of `verteilung`.
std::vector<std::uint32_t> Blockzahlen(const std::uint8_t* flags, std::size_t laenge,
                                       const Kerne& kerne, const Verteilung& verteilung);

}  // namespace suche
