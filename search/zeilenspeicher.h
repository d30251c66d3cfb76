// SPDX-License-Identifier: MIT
// Compact storage for the result list's lines: millions of short lines with
// no per-line allocation. Lines are packed into 4 MiB blocks and never
// straddle two. A line of digits and spaces only (as every listing line is)
// is kept as two characters a byte. While every line has the same length and
// form (as all but the last of a listing do), a line's place follows from its
// number and nothing else is stored; other lines get a small entry each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fensteroperationen.h"
#include "kerne.h"
#include "plattform/seitenbereich.h"
#include "plattform/speicherlage.h"

namespace suche {

// The packing of a line: n characters into ceil(n / 2) bytes at ziel, two a
// byte (the first in the high half), digits as 0..9, the space as
// GepacktesLeerzeichen, and an odd line's last byte ending in 15. False,
// with ziel undefined, if any character is neither digit nor space. Each
// variant's packer packs alike; Zeile() unpacks.
inline constexpr std::uint8_t GepacktesLeerzeichen = 10;
using Zeilenpacker = bool (*)(std::uint8_t* ziel, const char* zeile, std::size_t n) noexcept;
// The packer of the variant (the portable one where this processor cannot run it).
Zeilenpacker PackerFuer(Kernvariante variante) noexcept;

class Zeilenspeicher : private Zeilenlauf {
public:
    static constexpr std::size_t Blockgroesse = std::size_t{4} << 20;

    // `quelle` tells what the system can still give; a block beyond it is refused.
    explicit Zeilenspeicher(const Kerne& kerne = KerneFuer(BesteVariante()),
                            plattform::Speicherquelle quelle = plattform::SystemSpeicherFrei)
        : packen_(PackerFuer(kerne.variante)), waechter_(std::move(quelle)) {}
    Zeilenspeicher(const Zeilenspeicher&) = delete;
    Zeilenspeicher& operator=(const Zeilenspeicher&) = delete;

    std::size_t Anzahl() const noexcept { return anzahl_; }
    std::string Zeile(std::size_t i) const;
    // Bytes of storage held in all (blocks and line entries), for tests and measurements.
    std::size_t BytesGesamt() const noexcept;

    // Throws std::bad_alloc when no storage can be had, or a new block plainly
    // exceeds what the system can still give; nothing changes then.
    void Anfuegen(std::string_view zeile);
    // Appends `anzahl` lines of `laenge` characters, digits and spaces only,
    // whose text is then written through the run returned (see
    // fensteroperationen.h), from any thread. All storage for them is had
    // here, before any of it is touched; throws as Anfuegen, nothing changed.
    // Until written, a line of the run reads as zeros.
    Zeilenlauf& LaufAnfuegen(std::size_t anzahl, std::size_t laenge);
    // Empties the storage and gives back all but one block.
    void Leeren() noexcept;

private:
    struct Ort {
        std::uint32_t block;
        std::uint32_t versatz;
        std::uint32_t laenge;  // characters
        bool gepackt;
    };
    Ort Platz(std::size_t bytes);
    void Schreiben(std::size_t erste, const char* text, std::size_t n) override;
    char* Stelle(std::size_t zeile) noexcept;
    void AnfuegenAllgemein(std::string_view zeile);

    Zeilenpacker packen_;
    plattform::Speicherwaechter waechter_;
    std::vector<plattform::Seitenbereich> bloecke_;
    std::size_t imLetztenBlock_ = 0;  // bytes used in the last block
    std::size_t anzahl_ = 0;
    std::size_t einheitlich_ = 0;    // the first lines, all of laenge_ characters
    std::size_t laenge_ = 0;
    bool gepackt_ = false;           // and all packed, or none
    std::size_t platz_ = 0;          // bytes each of them takes
    std::size_t proBlock_ = 0;
    std::vector<Ort> orte_;          // the lines after those, one entry each
    std::size_t laufAnfang_ = 0;     // the last run's first line
    std::size_t laufLaenge_ = 0;     // and its lines' characters
};

}  // namespace suche
