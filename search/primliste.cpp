// SPDX-License-Identifier: MIT
#include "primliste.h"

#include <bit>
#include <cstring>
#include <utility>

#include "kerne.h"

namespace suche {

namespace {

using einstellung::Zaehlblock;

constexpr std::uint64_t FelderJeZeile = 5;

// Writes n right-aligned into the w characters at `feld`, padded with spaces;
// returns the characters used (more than w only if n is wider, never cut).
std::size_t FeldFormatieren(char* feld, std::uint32_t n, std::size_t w) noexcept
{
    char ziffern[10];
    char* ende = ziffern + sizeof ziffern;
    char* z = ende;
    do {
        *--z = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    const auto stellen = static_cast<std::size_t>(ende - z);
    const std::size_t fuellung = w > stellen ? w - stellen : 0;
    std::memset(feld, ' ', fuellung);
    std::memcpy(feld + fuellung, z, stellen);
    return fuellung + stellen;
}

// The set bits of m, counted in the word itself: std::popcount is a library
// call on x86-64 processors without the instruction.
constexpr unsigned Einsen(std::uint64_t m) noexcept
{
    m -= (m >> 1) & 0x5555555555555555u;
    m = (m & 0x3333333333333333u) + ((m >> 2) & 0x3333333333333333u);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((m * 0x0101010101010101u) >> 56);
}

}  // namespace

std::vector<std::uint32_t> Blockzahlen(const std::uint8_t* flags, std::size_t laenge,
                                       const Kerne& kerne, const Verteilung& verteilung)
{
    constexpr std::size_t B = Zaehlblock;
    std::vector<std::uint32_t> zahlen((laenge + B - 1) / B, 0);
    if (laenge == 0)
        return zahlen;
    // Pieces of whole blocks: a piece's flags begin at 15 times its bitmap
    // bytes, a multiple of B when those are.
    const Aufteilung aufteilung(laenge - 1, (verteilung.stueckbytes + B - 1) / B * B);
    UeberStuecke(verteilung, aufteilung, [&](unsigned, std::size_t i) {
        const Aufteilung::Bereich bereich = aufteilung.Flags(i);
        for (std::uint64_t von = bereich.von; von < bereich.bis; von += B) {
            const std::uint64_t anfang = std::max<std::uint64_t>(von, 1);
            const std::uint64_t ende = std::min<std::uint64_t>(von + B, laenge);
            zahlen[von / B] = static_cast<std::uint32_t>(
                kerne.ZaehleGesetzte(flags + anfang, static_cast<std::size_t>(ende - anfang)));
        }
    });
    return zahlen;
}

Primliste::Primliste(const std::uint8_t* flags, std::size_t laenge, std::size_t w,
                     std::vector<std::uint32_t> blockzahlen, const Kerne& kerne)
    : flags_(flags), laenge_(laenge), w_(std::min(w, GroessteBreite)), kerne_(&kerne),
      vor_(std::move(blockzahlen))
{
    // Prime number 0 is 2, which has no flag.
    std::uint64_t summe = 1;
    for (std::uint32_t& zahl : vor_)
        summe += std::exchange(zahl, static_cast<std::uint32_t>(summe));
    primzahlen_ = summe;
    zeilen_ = static_cast<std::size_t>((primzahlen_ + FelderJeZeile - 1) / FelderJeZeile);

    // Fields only grow with their primes, so of the whole lines the last is
    // the longest; the last line may be shorter.
    breite_ = Zeile(zeilen_ - 1).size();
    if (const auto ganze = static_cast<std::size_t>(primzahlen_ / FelderJeZeile); ganze != 0)
        breite_ = std::max(breite_, Zeile(ganze - 1).size());

    // A line begins with a space while its first prime has fewer than w digits.
    std::uint64_t zehnerpotenz = 1;
    for (std::size_t k = 1; k < w_ && zehnerpotenz <= laenge_ * 2; ++k)
        zehnerpotenz *= 10;
    const std::uint64_t darunter = w_ <= 1 ? 0 : zehnerpotenz > 2 * laenge_ ? primzahlen_
                                                                           : Rang(zehnerpotenz / 2);
    leerAnfang_ = static_cast<std::size_t>(
        std::min<std::uint64_t>(zeilen_, (darunter + FelderJeZeile - 1) / FelderJeZeile));
}

std::uint64_t Primliste::Rang(std::uint64_t index) const noexcept
{
    if (index >= laenge_)
        return primzahlen_;
    const std::uint64_t block = index / Zaehlblock;
    const std::uint64_t anfang = std::max<std::uint64_t>(block * Zaehlblock, 1);
    return vor_[block] + (index > anfang ? kerne_->ZaehleGesetzte(flags_ + anfang, index - anfang) : 0);
}

std::string Primliste::Zeile(std::size_t i) const
{
    Leser leser(*this, FelderJeZeile * i);
    char zeile[LaengsteZeile];
    return std::string(zeile, ZeileSchreiben(i, leser, zeile));
}

std::size_t Primliste::GleicherAnfangBis(std::size_t i) const noexcept
{
    return i < leerAnfang_ ? leerAnfang_ : i + 1;
}

std::size_t Primliste::ZeileSchreiben(std::size_t i, Leser& leser, char* ziel) const noexcept
{
    const std::uint64_t felder = std::min(FelderJeZeile, primzahlen_ - FelderJeZeile * i);
    std::size_t laenge = 0;
    for (std::uint64_t f = 0; f < felder; ++f)
        laenge += FeldFormatieren(ziel + laenge, leser.Naechste(), w_);
    return laenge;
}

Primliste::Leser::Leser(const Primliste& liste, std::uint64_t nummer) noexcept
    : liste_(liste), zwei_(nummer == 0)
{
    if (liste_.vor_.empty())
        return;
    // The block holding prime number `nummer` (from 1 on; 2 needs none), then
    // as many set flags in it passed over as primes before it there.
    nummer = std::max<std::uint64_t>(nummer, 1);
    const auto block = static_cast<std::size_t>(
        std::upper_bound(liste_.vor_.begin(), liste_.vor_.end(), nummer) - liste_.vor_.begin() - 1);
    BlockLaden(block);
    for (std::uint64_t uebrig = nummer - liste_.vor_[block];;) {
        const unsigned einsen = Einsen(maske_);
        if (uebrig < einsen) {
            for (; uebrig != 0; --uebrig)
                maske_ &= maske_ - 1;
            return;
        }
        uebrig -= einsen;
        if (++wort_ == worte_)
            return;  // past the last prime: nothing more to read
        maske_ = masken_[wort_];
    }
}

void Primliste::Leser::BlockLaden(std::size_t block) noexcept
{
    block_ = block;
    const std::size_t von = block * Zaehlblock;
    const std::size_t n = std::min(Zaehlblock, liste_.laenge_ - von);
    liste_.kerne_->Masken(liste_.flags_ + von, n, masken_);
    if (block == 0)
        masken_[0] &= ~std::uint64_t{1};  // flag 0 stands for 1, no prime
    worte_ = (n + 63) / 64;
    wort_ = 0;
    maske_ = masken_[0];
}

std::uint32_t Primliste::Leser::Naechste() noexcept
{
    if (zwei_) {
        zwei_ = false;
        return 2;
    }
    while (maske_ == 0) {
        if (++wort_ >= worte_)
            BlockLaden(block_ + 1);  // the caller reads no further than the last prime
        else
            maske_ = masken_[wort_];
    }
    const auto bit = static_cast<std::uint32_t>(std::countr_zero(maske_));
    maske_ &= maske_ - 1;
    const std::uint64_t index = std::uint64_t{block_} * Zaehlblock + 64 * wort_ + bit;
    return static_cast<std::uint32_t>(2 * index + 1);
}

}  // namespace suche
