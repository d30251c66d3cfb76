// SPDX-License-Identifier: MIT
#include "auflistung.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "aufteilung.h"
#include "plattform/fehler.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define AUFLISTUNG_SSE2 1
#endif
#if defined(__aarch64__) || defined(_M_ARM64)
#include <arm_neon.h>
#define AUFLISTUNG_NEON 1
#endif
#if defined(_MSC_VER)
#include <stdlib.h>  // _byteswap_uint64
#endif

namespace suche {

namespace {

constexpr int FelderJeZeile = 5;

// The last eight digits of a number are handled as one 64-bit word.
constexpr std::uint64_t ZehnHochAcht = 100000000;

// The flags are read this many at a time: a mask per 64 of them, then the
// indices of the set ones, then the lines those make. 4096 keeps the masks
// and the indices (16 KiB) in L1.
constexpr std::size_t FlagsJeStapel = 4096;

// Writes n right-aligned into the w characters at `feld`, padded with spaces;
// returns the characters used (more than w only if n is wider, never cut).
// The plain way, for the lines the fast one does not take.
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

// Flag index i stands for the odd number 2·i + 1. Index 0 (the number 1) is
// never set, so among the collected indices it stands for the prime 2.
constexpr std::uint32_t Zahl(std::uint32_t index) noexcept
{
    return index == 0 ? 2 : 2 * index + 1;
}

// --- Decimal digits carried forward ------------------------------------------
//
// The last eight decimal digits of a number, one a byte with the units in the
// lowest, each held as 0xF6 + digit. Adding plain digits with one 64-bit
// addition then carries from byte to byte exactly as in decimal: a byte passes
// 255 just when its digit sum passes 9.
using Ziffern8 = std::uint64_t;

constexpr std::uint64_t JedesByte(std::uint8_t b) noexcept
{
    return 0x0101010101010101u * b;
}

constexpr Ziffern8 Addieren(Ziffern8 x, std::uint64_t ziffern) noexcept
{
    const std::uint64_t summe = x + ziffern;
    // A byte that carried is left with its bare digit (0..9): give it the 0xF6 back.
    const std::uint64_t uebertragen = (~summe & JedesByte(0x80)) >> 7;
    return summe + uebertragen * 0xF6;
}

// The plain digits of 2·d, the distance between flag indices i and i + d.
// A line's last prime lies at most nine prime gaps beyond the first prime of
// the line before; below 2^31 no gap exceeds 292, so 2048 always reaches (a
// line beyond it would simply go the plain way).
constexpr std::uint32_t Abstaende = 2048;
constexpr std::array<std::uint64_t, Abstaende> AbstandZiffern = [] {
    std::array<std::uint64_t, Abstaende> t{};
    for (std::uint32_t d = 0; d < Abstaende; ++d)
        for (std::uint32_t n = 2 * d, stelle = 0; n != 0; n /= 10, ++stelle)
            t[d] |= std::uint64_t{n % 10} << (8 * stelle);
    return t;
}();

inline std::uint64_t Bytetausch(std::uint64_t x) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(x);
#elif defined(_MSC_VER)
    return _byteswap_uint64(x);
#else
    std::uint64_t y = 0;
    for (int i = 0; i < 8; ++i, x >>= 8)
        y = y << 8 | (x & 0xFF);
    return y;
#endif
}

// Stores two words as one 16-byte store: the line store reads the line back in
// 16-byte pieces, which the processor forwards only from a store of the same span.
inline void Speichern16(char* ziel, std::uint64_t unten, std::uint64_t oben) noexcept
{
#if defined(AUFLISTUNG_SSE2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel),
                     _mm_set_epi64x(static_cast<long long>(oben), static_cast<long long>(unten)));
#elif defined(AUFLISTUNG_NEON)
    vst1q_u8(reinterpret_cast<std::uint8_t*>(ziel), vreinterpretq_u8_u64(vcombine_u64(vcreate_u64(unten), vcreate_u64(oben))));
#else
    std::memcpy(ziel, &unten, 8);
    std::memcpy(ziel + 8, &oben, 8);
#endif
}

// A hint to fetch the cache line at p ahead of its use.
constexpr std::size_t Cachezeile = 64;
inline void Vorausladen(const std::uint8_t* p) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#elif defined(AUFLISTUNG_SSE2)
    _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
#else
    (void)p;
#endif
}

// --- Lines ------------------------------------------------------------------

// The widest column the fast way handles, that of the widest 32-bit limit: a
// field is its front (spaces and the digits above the last eight, W − 8
// characters) and the last eight digits.
constexpr int GroessteSchnelleBreite = 11;
// A fast line's text is written in 16-byte pieces.
constexpr std::size_t ZeilenPuffer = (FelderJeZeile * GroessteSchnelleBreite + 15) / 16 * 16;

// The 64-bit words of a line of five fields W characters wide, in memory order.
template <int W>
constexpr std::size_t WorteJeZeile = (FelderJeZeile * W + 15) / 16 * 2;

// The part of word K that field J's digits d (min(W, 8) characters, first
// character lowest) take, at their place after the field's front.
template <int W, int K, int J>
constexpr std::uint64_t Anteil(std::uint64_t d) noexcept
{
    constexpr int ort = J * W + (W > 8 ? W - 8 : 0);
    constexpr int laenge = W < 8 ? W : 8;
    if constexpr (ort >= 8 * K + 8 || ort + laenge <= 8 * K)
        return 0;
    else if constexpr (ort >= 8 * K)
        return d << (8 * (ort - 8 * K));
    else
        return d >> (8 * (8 * K - ort));
}

template <int W, std::size_t... K>
inline void ZeileSchreiben(char* ziel, const std::uint64_t* vorn, const std::uint64_t (&d)[5],
                           std::index_sequence<K...>) noexcept
{
    const std::uint64_t wort[] = {(vorn[K] | Anteil<W, K, 0>(d[0]) | Anteil<W, K, 1>(d[1]) |
                                   Anteil<W, K, 2>(d[2]) | Anteil<W, K, 3>(d[3]) |
                                   Anteil<W, K, 4>(d[4]))...};
    for (std::size_t k = 0; k < sizeof...(K); k += 2)
        Speichern16(ziel + 8 * k, wort[k], wort[k + 1]);
}

// Makes the lines of ascending primes and appends each to the window's list.
// W is the column width (2..GroessteSchnelleBreite), or 0 for any other, which
// takes the plain way throughout. The fast way carries the last eight digits
// of the first prime of a line forward from the line before and adds the
// others' distances to it; the front of a field (padding and leading digits)
// stays the same over a whole stretch of numbers: up to the next power of ten,
// where the digit count grows, or the next multiple of 10^8, where the digits
// above the last eight change.
template <int W, typename Ziel>
class Zeilenbau {
public:
    Zeilenbau(std::size_t w, Ziel& ziel) noexcept : w_(w), ziel_(ziel) {}

    // The line of the five primes with these flag indices.
    void Zeile(const std::uint32_t* i)
    {
        if constexpr (W != 0) {
            if (i[4] < grenze_) {
                SchnelleZeile(i);
                return;
            }
        }
        EinfacheZeile(i, FelderJeZeile);
        if constexpr (W != 0)
            Verankern(i[4]);
    }

    // The last line, of fewer than five primes.
    void LetzteZeile(const std::uint32_t* i, std::size_t felder) { EinfacheZeile(i, felder); }

private:
    void EinfacheZeile(const std::uint32_t* i, std::size_t felder)
    {
        if constexpr (W != 0) {
            // On a search thread, which must not allocate: a field is W wide.
            std::size_t laenge = 0;
            for (std::size_t f = 0; f < felder; ++f)
                laenge += FeldFormatieren(zeile_.data() + laenge, Zahl(i[f]), W);
            ziel_({zeile_.data(), laenge});
        } else {
            einfach_.clear();
            char feld[16];
            for (std::size_t f = 0; f < felder; ++f) {
                const std::uint32_t n = Zahl(i[f]);
                const std::size_t stellen = FeldFormatieren(feld, n, 0);
                einfach_.append(w_ > stellen ? w_ - stellen : 0, ' ').append(feld, stellen);
            }
            ziel_(einfach_);
        }
    }

    void SchnelleZeile(const std::uint32_t* i)
    {
        const Ziffern8 x0 = Addieren(basisZiffern_, AbstandZiffern[i[0] - basis_]);
        const std::uint64_t d[5] = {Text(x0), Text(Addieren(x0, AbstandZiffern[i[1] - i[0]])),
                                    Text(Addieren(x0, AbstandZiffern[i[2] - i[0]])),
                                    Text(Addieren(x0, AbstandZiffern[i[3] - i[0]])),
                                    Text(Addieren(x0, AbstandZiffern[i[4] - i[0]]))};
        basis_ = i[0];
        basisZiffern_ = x0;
        grenze_ = std::min(schwelle_, basis_ + Abstaende);
        ZeileSchreiben<W>(zeile_.data(), vornWorte_.data(), d,
                          std::make_index_sequence<WorteJeZeile<W>>{});
        ziel_({zeile_.data(), FelderJeZeile * static_cast<std::size_t>(W)});
    }

    // The field's last min(W, 8) characters, first character lowest: digits,
    // and spaces where the number has no digit.
    std::uint64_t Text(Ziffern8 x) const noexcept
    {
        const std::uint64_t zeichen = Bytetausch(x - abzug_);
        if constexpr (W < 8)
            return zeichen >> (8 * (8 - W));
        else
            return zeichen;
    }

    // Starts a stretch at the prime with flag index `index`, which was listed
    // the plain way.
    void Verankern(std::uint32_t index) noexcept
    {
        const std::uint64_t n = Zahl(index);
        basis_ = index;
        int stellen = 0;
        std::uint64_t zehnerpotenz = 1;
        while (zehnerpotenz <= n) {
            zehnerpotenz *= 10;
            ++stellen;
        }
        basisZiffern_ = 0;
        abzug_ = 0;
        std::uint64_t rest = n % ZehnHochAcht;
        for (int stelle = 0; stelle < 8; ++stelle, rest /= 10) {
            basisZiffern_ |= (0xF6 + rest % 10) << (8 * stelle);
            // 0xF6 + digit − 0xC6 is the digit's character, 0xF6 − 0xD6 a space.
            abzug_ |= std::uint64_t{stelle < stellen ? 0xC6u : 0xD6u} << (8 * stelle);
        }
        const std::uint64_t ende = std::min(zehnerpotenz, (n / ZehnHochAcht + 1) * ZehnHochAcht);
        // The first flag index of a number at or above `ende` (an even number).
        schwelle_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(ende / 2, UINT32_MAX));
        grenze_ = std::min<std::uint64_t>(schwelle_, std::uint64_t{basis_} + Abstaende);

        // The fronts of the five fields at their places, nothing elsewhere.
        std::array<char, ZeilenPuffer> vorn{};
        if constexpr (W > 8) {
            std::array<char, W> feld{};
            FeldFormatieren(feld.data(), static_cast<std::uint32_t>(n), W);
            for (int f = 0; f < FelderJeZeile; ++f)
                std::memcpy(vorn.data() + f * W, feld.data(), W - 8);
        }
        std::memcpy(vornWorte_.data(), vorn.data(), vorn.size());
    }

    std::size_t w_;
    Ziel& ziel_;
    alignas(16) std::array<char, ZeilenPuffer> zeile_{};
    std::string einfach_;  // a line made the plain way, of any width (W = 0)
    // The stretch: the flag index and digits of the last line's first prime,
    // the first index beyond the stretch, and the first beyond what the
    // distance table reaches from there. Nothing is in a stretch before the
    // first line, which holds the prime 2.
    std::uint32_t basis_ = 0;
    Ziffern8 basisZiffern_ = 0;
    std::uint32_t schwelle_ = 0;
    std::uint32_t grenze_ = 0;
    std::uint64_t abzug_ = 0;  // turns digits into characters, per byte
    std::array<std::uint64_t, ZeilenPuffer / 8> vornWorte_{};
};

// Appends the indices of the set bits of the masks, from flag index `basis`
// on, in ascending order; returns how many. Each word's first eight are
// written whether there are that many or not, so that the usual few cost no
// branch: up to `IndexVorlauf` entries past the last one are overwritten.
constexpr std::size_t IndexVorlauf = 8;

// The set bits of m, counted in the word itself: std::popcount is a library
// call on x86-64 processors without the instruction.
constexpr int Einsen(std::uint64_t m) noexcept
{
    m -= (m >> 1) & 0x5555555555555555u;
    m = (m & 0x3333333333333333u) + ((m >> 2) & 0x3333333333333333u);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((m * 0x0101010101010101u) >> 56);
}

std::size_t IndizesSammeln(const std::uint64_t* masken, std::size_t bloecke, std::uint32_t basis,
                           std::uint32_t* ziel) noexcept
{
    std::uint32_t* const anfang = ziel;
    for (std::size_t block = 0; block < bloecke; ++block, basis += 64) {
        std::uint64_t m = masken[block];
        const int anzahl = Einsen(m);
        // The top bit only keeps the argument non-zero, so that no branch is
        // made for a spent mask; what is written then lies past the count.
        constexpr std::uint64_t Oben = std::uint64_t{1} << 63;
        for (int j = 0; j < 8; ++j, m &= m - 1)
            ziel[j] = basis + static_cast<std::uint32_t>(std::countr_zero(m | Oben));
        for (int j = 8; j < anzahl; ++j, m &= m - 1)
            ziel[j] = basis + static_cast<std::uint32_t>(std::countr_zero(m));
        ziel += anzahl;
    }
    return static_cast<std::size_t>(ziel - anfang);
}

// Each line straight to the window, the moment it is complete.
struct FensterZiel {
    Fensteroperationen& fenster;
    void operator()(std::string_view zeile) { fenster.ZeileAnfuegen(zeile); }
};

// The lines of one piece into its part of a run, a few dozen at a time.
class LaufZiel {
public:
    LaufZiel(Zeilenlauf& lauf, std::size_t ersteZeile, std::size_t laenge) noexcept
        : lauf_(lauf), naechste_(ersteZeile), laenge_(laenge) {}

    void operator()(std::string_view zeile)
    {
        std::memcpy(puffer_.data() + gesammelt_ * laenge_, zeile.data(), laenge_);
        if (++gesammelt_ == ZeilenJePuffer)
            Abgeben();
    }
    void Abgeben()
    {
        if (gesammelt_ == 0)
            return;
        lauf_.Schreiben(naechste_, puffer_.data(), gesammelt_);
        naechste_ += gesammelt_;
        gesammelt_ = 0;
    }

private:
    // 64 lines (at most 3.5 KB): the run's writes stay few, the buffer in L1.
    static constexpr std::size_t ZeilenJePuffer = 64;
    Zeilenlauf& lauf_;
    std::size_t naechste_;
    std::size_t laenge_;
    std::size_t gesammelt_ = 0;
    std::array<char, ZeilenJePuffer * FelderJeZeile * GroessteSchnelleBreite> puffer_;
};

// Makes `zeilen` lines (all of them if that is npos, the last one shorter)
// of the primes from flag index `von` (a multiple of 64) on, leaving out the
// first `auslassen` of them; reads on past a piece's end as far as its last
// line needs, up to `ende`. From index 0 on, the prime 2 comes first.
// Returns the primes seen up to the last line's end (for a whole listing, c).
template <int W, typename Ziel>
std::int32_t Zeilenmachen(const std::uint8_t* flag, std::size_t von, std::size_t ende,
                          std::size_t auslassen, std::size_t zeilen, std::size_t w, Ziel& ziel,
                          const Kerne& kerne)
{
    Zeilenbau<W, Ziel> bau(w, ziel);
    std::array<std::uint64_t, FlagsJeStapel / 64> masken{};
    // The indices of a batch after the few left over from the one before.
    std::array<std::uint32_t, FelderJeZeile - 1 + FlagsJeStapel + IndexVorlauf> indizes{};
    std::size_t offen = von == 0 ? 1 : 0;  // indizes[0] = 0: the prime 2 begins the first line
    std::int32_t c = static_cast<std::int32_t>(offen);
    std::size_t gemacht = 0;

    for (std::size_t basis = von; basis < ende && gemacht < zeilen; basis += FlagsJeStapel) {
        const std::size_t n = std::min(FlagsJeStapel, ende - basis);
        // The next batch asked for now, while this one's lines are made: the
        // processor's own prefetching stops at the end of a page.
        const std::size_t naechstesEnde = std::min(basis + 2 * FlagsJeStapel, ende);
        for (std::size_t v = basis + FlagsJeStapel; v < naechstesEnde; v += Cachezeile)
            Vorausladen(flag + v);
        kerne.Masken(flag + basis, n, masken.data());
        if (basis == 0)
            masken[0] &= ~std::uint64_t{1};  // index 0 stands for 1, no prime
        const std::size_t neu = IndizesSammeln(masken.data(), (n + 63) / 64,
                                               static_cast<std::uint32_t>(basis),
                                               indizes.data() + offen);
        c += static_cast<std::int32_t>(neu);
        offen += neu;
        std::size_t k = 0;
        if (auslassen != 0) {
            k = std::min(auslassen, offen);
            auslassen -= k;
        }
        for (; k + FelderJeZeile <= offen && gemacht < zeilen; k += FelderJeZeile, ++gemacht)
            bau.Zeile(indizes.data() + k);
        std::copy(indizes.begin() + static_cast<std::ptrdiff_t>(k),
                  indizes.begin() + static_cast<std::ptrdiff_t>(offen), indizes.begin());
        offen -= k;
    }
    if (offen != 0 && gemacht < zeilen)
        bau.LetzteZeile(indizes.data(), offen);
    return c;
}

template <int W>
std::int32_t ListeMitBreite(const std::uint8_t* flag, std::size_t ende, std::size_t w,
                            Fensteroperationen& fenster, const Kerne& kerne,
                            const Verteilung& verteilung)
{
    const Aufteilung aufteilung(ende - 1, verteilung.stueckbytes);
    if (W == 0 || aufteilung.Anzahl() <= 1) {
        FensterZiel ziel{fenster};
        return Zeilenmachen<W>(flag, 0, ende, 0, static_cast<std::size_t>(-1), w, ziel, kerne);
    }

    // The count of each piece first, so that each piece knows which line
    // its primes begin with: the prime with number k (2 being number 0)
    // opens line k / 5 when k is a multiple of 5.
    std::vector<std::uint64_t> vor(aufteilung.Anzahl() + 1, 0);
    UeberStuecke(verteilung, aufteilung, [&](unsigned, std::size_t i) {
        const Aufteilung::Bereich bereich = aufteilung.Flags(i);
        const std::uint64_t anfang = std::max<std::uint64_t>(bereich.von, 1);
        vor[i + 1] = kerne.ZaehleGesetzte(flag + anfang, static_cast<std::size_t>(bereich.bis - anfang));
    });
    vor[0] = 1;  // the prime 2
    for (std::size_t i = 1; i < vor.size(); ++i)
        vor[i] += vor[i - 1];
    const std::uint64_t c = vor.back();
    vor[0] = 0;

    // The whole lines as one run, each piece making those its primes begin;
    // the last, shorter line after them.
    const std::uint64_t ganze = c / FelderJeZeile;
    const auto laenge = static_cast<std::size_t>(FelderJeZeile * W);
    Zeilenlauf& lauf = fenster.ZeilenAnfuegen(static_cast<std::size_t>(ganze), laenge);
    const auto ersteZeile = [&](std::uint64_t nummer) {
        return std::min(ganze, (nummer + FelderJeZeile - 1) / FelderJeZeile);
    };
    UeberStuecke(verteilung, aufteilung, [&](unsigned, std::size_t i) {
        const std::uint64_t von = ersteZeile(vor[i]), bis = ersteZeile(vor[i + 1]);
        if (von >= bis)
            return;
        LaufZiel ziel(lauf, static_cast<std::size_t>(von), laenge);
        Zeilenmachen<W>(flag, static_cast<std::size_t>(aufteilung.Flags(i).von), ende,
                        static_cast<std::size_t>(FelderJeZeile * von - vor[i]),
                        static_cast<std::size_t>(bis - von), w, ziel, kerne);
        ziel.Abgeben();
    });
    if (c % FelderJeZeile != 0) {
        FensterZiel ziel{fenster};
        // The last line's primes begin in the piece that holds prime number 5·ganze.
        const auto stueck = static_cast<std::size_t>(
            std::upper_bound(vor.begin(), vor.end(), FelderJeZeile * ganze) - vor.begin() - 1);
        Zeilenmachen<W>(flag, static_cast<std::size_t>(aufteilung.Flags(stueck).von), ende,
                        static_cast<std::size_t>(FelderJeZeile * ganze - vor[stueck]),
                        static_cast<std::size_t>(-1), w, ziel, kerne);
    }
    return static_cast<std::int32_t>(c);
}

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
                            const Kerne& kerne, const Verteilung& verteilung)
{
    // The flags must be those of this b: checked once here, so the loops need not.
    if (b < 0 || IstPrim.Laenge() != static_cast<std::size_t>(b) + 1)
        throw plattform::Fehler(plattform::Fehlerart::Bereichspruefung);
    if (L < 2)
        return 0;
    const std::uint8_t* flag = IstPrim.Daten();
    const auto ende = static_cast<std::size_t>(b) + 1;

    if (!auflisten) {
        // The prime 2, which has no flag, and the set flags 1..b, piece by piece.
        const Aufteilung aufteilung(static_cast<std::uint64_t>(b), verteilung.stueckbytes);
        std::atomic<std::uint64_t> c{1};
        UeberStuecke(verteilung, aufteilung, [&](unsigned, std::size_t i) {
            const Aufteilung::Bereich bereich = aufteilung.Flags(i);
            const std::uint64_t anfang = std::max<std::uint64_t>(bereich.von, 1);
            c.fetch_add(kerne.ZaehleGesetzte(flag + anfang, static_cast<std::size_t>(bereich.bis - anfang)),
                        std::memory_order_relaxed);
        });
        return static_cast<std::int32_t>(c.load());
    }

    // The fast way needs every field exactly w wide (no number up to 2·b + 1
    // wider than its column) and the words of memory in little-endian order.
    // (b <= (2^31 - 2) / 2 for every limit, so 2·b + 1 fits.)
    const bool schnell =
        std::endian::native == std::endian::little && w >= Spaltenbreite(2 * b + 1);
    const auto breite = static_cast<std::size_t>(w);
    switch (schnell ? w : 0) {
    case 2: return ListeMitBreite<2>(flag, ende, breite, fenster, kerne, verteilung);
    case 3: return ListeMitBreite<3>(flag, ende, breite, fenster, kerne, verteilung);
    case 4: return ListeMitBreite<4>(flag, ende, breite, fenster, kerne, verteilung);
    case 5: return ListeMitBreite<5>(flag, ende, breite, fenster, kerne, verteilung);
    case 6: return ListeMitBreite<6>(flag, ende, breite, fenster, kerne, verteilung);
    case 7: return ListeMitBreite<7>(flag, ende, breite, fenster, kerne, verteilung);
    case 8: return ListeMitBreite<8>(flag, ende, breite, fenster, kerne, verteilung);
    case 9: return ListeMitBreite<9>(flag, ende, breite, fenster, kerne, verteilung);
    case 10: return ListeMitBreite<10>(flag, ende, breite, fenster, kerne, verteilung);
    case 11: return ListeMitBreite<11>(flag, ende, breite, fenster, kerne, verteilung);
    default: return ListeMitBreite<0>(flag, ende, breite, fenster, kerne, verteilung);
    }
}

}  // namespace suche
