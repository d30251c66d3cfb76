#include "auflistung.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "plattform/fehler.h"

namespace suche {

namespace {

constexpr int FelderJeZeile = 5;

constexpr std::array<char, 200> ZweiZiffern = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes n right-aligned into the w characters at `feld`, padded with spaces;
// returns the characters used (more than w only if n is wider, never cut).
std::size_t FeldSchreiben(char* feld, std::uint32_t n, std::size_t w) noexcept
{
    char ziffern[10];
    char* ende = ziffern + sizeof ziffern;
    char* z = ende;
    while (n >= 100) {
        z -= 2;
        std::memcpy(z, &ZweiZiffern[2 * (n % 100)], 2);
        n /= 100;
    }
    if (n >= 10) {
        z -= 2;
        std::memcpy(z, &ZweiZiffern[2 * n], 2);
    } else {
        *--z = static_cast<char>('0' + n);
    }
    const auto stellen = static_cast<std::size_t>(ende - z);
    const std::size_t fuellung = w > stellen ? w - stellen : 0;
    std::memset(feld, ' ', fuellung);
    std::memcpy(feld + fuellung, z, stellen);
    return fuellung + stellen;
}

// "0000" .. "9999": the last four digits of a number in one copy.
constexpr std::array<std::array<char, 4>, 10000> VierZiffern = [] {
    std::array<std::array<char, 4>, 10000> t{};
    for (int i = 0; i < 10000; ++i)
        t[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 1000),
                                          static_cast<char>('0' + i / 100 % 10),
                                          static_cast<char>('0' + i / 10 % 10),
                                          static_cast<char>('0' + i % 10)};
    return t;
}();

// Writes the fields of ascending primes. Neighbouring primes share all but
// their last four digits, so the field's front (padding and leading digits)
// is made once per 10000 numbers and copied; the last four come from a table.
class Feldschreiber {
public:
    explicit Feldschreiber(std::size_t w) noexcept : w_(w) {}

    // Writes the field for n at `feld`; may write up to 16 bytes, fields that
    // follow overwrite the excess. Returns the characters of the field.
    std::size_t Schreiben(char* feld, std::uint32_t n) noexcept
    {
        const std::uint32_t vorn = n / 10000;
        if (vorn == 0 || w_ > 20)
            return FeldSchreiben(feld, n, w_);
        if (vorn != vorn_) {
            vorn_ = vorn;
            std::memset(anfang_.data(), ' ', anfang_.size());
            const std::size_t stellen = FeldSchreiben(anfang_.data(), vorn, 0);
            if (stellen + 4 > w_) {  // wider than its column: never cut
                vorn_ = 0;
                return FeldSchreiben(feld, n, w_);
            }
            // Move the leading digits right, so that the last four follow them.
            const std::size_t ziel = w_ - 4 - stellen;
            std::memmove(anfang_.data() + ziel, anfang_.data(), stellen);
            std::memset(anfang_.data(), ' ', ziel);
        }
        std::memcpy(feld, anfang_.data(), 16);
        std::memcpy(feld + w_ - 4, VierZiffern[n % 10000].data(), 4);
        return w_;
    }

private:
    std::size_t w_;
    std::uint32_t vorn_ = 0;
    std::array<char, 16> anfang_{};
};

}  // namespace

std::int32_t Spaltenbreite(std::int32_t L) noexcept
{
    std::int32_t stellen = 1;
    for (std::int64_t n = L; n >= 10; n /= 10)
        ++stellen;
    return stellen + 1;
}

std::int32_t ZaehleUndListe(const Flagfeld& IstPrim, std::int32_t L, std::int32_t b,
                            std::int32_t w, bool auflisten, Fensteroperationen& fenster,
                            const Kerne& kerne)
{
    // The flags must be those of this b: checked once here, so the loops need not.
    if (b < 0 || IstPrim.Laenge() != static_cast<std::size_t>(b) + 1)
        throw plattform::Fehler(plattform::Fehlerart::Bereichspruefung);
    if (L < 2)
        return 0;
    const std::uint8_t* flag = IstPrim.Daten();
    const auto ende = static_cast<std::size_t>(b) + 1;

    if (!auflisten)  // the prime 2, which has no flag, and the set flags 1..b
        return static_cast<std::int32_t>(1 + kerne.ZaehleGesetzte(flag + 1, ende - 1));

    // Five fields of at most 11 characters, and room for the last one's excess.
    const auto breite = static_cast<std::size_t>(w);
    std::array<char, FelderJeZeile * 16 + 16> zeile{};
    Feldschreiber schreiber(breite);
    std::size_t laenge = FeldSchreiben(zeile.data(), 2, breite);
    int felder = 1;
    std::int32_t c = 1;

    // The set flags, 4096 at a time: a mask per 64 bytes, then its bits.
    constexpr std::size_t Runde = 4096;
    std::array<std::uint64_t, Runde / 64> masken{};
    for (std::size_t basis = 0; basis < ende; basis += Runde) {
        const std::size_t n = std::min(Runde, ende - basis);
        const std::size_t bloecke = (n + 63) / 64;
        kerne.Masken(flag + basis, n, masken.data());
        if (basis == 0)
            masken[0] &= ~std::uint64_t{1};  // index 0 stands for 1, no prime
        for (std::size_t block = 0; block < bloecke; ++block) {
            for (std::uint64_t m = masken[block]; m != 0; m &= m - 1) {
                const std::size_t i = basis + 64 * block + static_cast<std::size_t>(std::countr_zero(m));
                ++c;
                laenge += schreiber.Schreiben(zeile.data() + laenge, static_cast<std::uint32_t>(2 * i + 1));
                if (++felder == FelderJeZeile) {
                    fenster.ZeileAnfuegen({zeile.data(), laenge});
                    laenge = 0;
                    felder = 0;
                }
            }
        }
    }
    if (laenge != 0)
        fenster.ZeileAnfuegen({zeile.data(), laenge});
    return c;
}

}  // namespace suche
