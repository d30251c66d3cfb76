#include "sieb.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "plattform/fehler.h"

namespace suche {

using plattform::Fehler;
using plattform::Fehlerart;

namespace {

// The residues mod 30 of the numbers prime to 30; bit k of a bitmap byte
// stands for 30·byte + Rest[k].
constexpr std::array<std::uint32_t, 8> Rest{1, 7, 11, 13, 17, 19, 23, 29};
// From one residue to the next (29 wraps to 31).
constexpr std::array<std::uint32_t, 8> Luecke{6, 4, 2, 4, 2, 4, 6, 2};

constexpr int BitVonRest(std::uint32_t r)
{
    for (int k = 0; k < 8; ++k)
        if (Rest[static_cast<std::size_t>(k)] == r)
            return k;
    return -1;
}

// For a prime p = 30a + Rest[klasse] and a cofactor q with q mod 30 = Rest[rad]:
// the bit of p·q within its byte, and how far the byte moves on to p·q'
// (q' the next cofactor) beyond a·Luecke[rad].
struct Radtabelle {
    std::array<std::array<std::uint8_t, 8>, 8> maske{};
    std::array<std::array<std::uint8_t, 8>, 8> korrektur{};
};

constexpr Radtabelle RadtabelleBauen()
{
    Radtabelle t;
    for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t r = 0; r < 8; ++r) {
            const std::uint32_t rest = Rest[k] * Rest[r] % 30;
            t.maske[k][r] = static_cast<std::uint8_t>(~(1u << BitVonRest(rest)));
            t.korrektur[k][r] = static_cast<std::uint8_t>((rest + Rest[k] * Luecke[r]) / 30);
        }
    return t;
}

constexpr Radtabelle Rad = RadtabelleBauen();

// Each bitmap byte becomes the 15 bytes of the odd numbers 30k+1 .. 30k+29;
// those that share a factor with 30 are 0. The 16th byte is written over by
// the next byte's 15.
struct Ausdehnung {
    alignas(16) std::array<std::array<std::uint8_t, 16>, 256> bytes{};
};

constexpr Ausdehnung AusdehnungBauen()
{
    Ausdehnung t;
    for (std::size_t wert = 0; wert < 256; ++wert)
        for (std::size_t k = 0; k < 8; ++k)
            if (wert & (1u << k))
                t.bytes[wert][(Rest[k] - 1) / 2] = 1;
    return t;
}

constexpr Ausdehnung Ausdehnen = AusdehnungBauen();

// Pre-sieved primes, grouped so that each group's pattern (the product of its
// primes, in bytes) stays small.
constexpr std::array<std::array<std::uint32_t, 3>, 5> Mustergruppen{
    {{7, 11, 13}, {17, 19, 23}, {29, 31, 0}, {37, 41, 0}, {43, 47, 0}}};

// The largest sieving prime any limit can need: sqrt(2^31).
constexpr std::uint32_t GroessteSiebprimzahl = 46349;

// Bitmap bytes expanded at a time, so that the expanded bytes stay in L1.
constexpr std::size_t Ausgabebytes = 1024;

}  // namespace

std::int32_t Kandidatenzahl(std::int32_t L) noexcept
{
    return L < 3 ? 0 : (L - 1) / 2;
}

void IstPrimGroesseSetzen(Flagfeld& IstPrim, std::int32_t b)
{
    if (b < 0 || b == std::numeric_limits<std::int32_t>::max())
        throw Fehler(Fehlerart::Bereichspruefung);
    try {
        IstPrim.LaengeSetzen(static_cast<std::size_t>(b) + 1);
    } catch (const std::bad_alloc&) {
        throw Fehler(Fehlerart::Speichermangel);
    }
}

std::int32_t AeussereGrenze(std::int32_t b) noexcept
{
    if (b <= 0)
        return 0;
    // 2m(m+1) <= b  <=>  (2m+1)^2 <= 2b+1; start from the float root and correct.
    const std::int64_t n = 2 * static_cast<std::int64_t>(b) + 1;
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return static_cast<std::int32_t>((r - 1) / 2);
}

Sieb::Sieb(Kernvariante variante)
    : variante_(Verfuegbar(variante) ? variante : Kernvariante::Portabel),
      segment_(std::make_unique<std::uint8_t[]>(Segmentbytes + 64)),
      ausgabe_(std::make_unique<std::uint8_t[]>(15 * Ausgabebytes + 64))
{
    // Odd primes up to the largest sieving prime, by a plain sieve.
    std::vector<std::uint8_t> zusammengesetzt(GroessteSiebprimzahl + 1, 0);
    for (std::uint32_t p = 3; p * p <= GroessteSiebprimzahl; p += 2)
        if (!zusammengesetzt[p])
            for (std::uint32_t j = p * p; j <= GroessteSiebprimzahl; j += 2 * p)
                zusammengesetzt[j] = 1;

    for (const auto& gruppe : Mustergruppen) {
        Muster m;
        m.periode = 1;
        for (const std::uint32_t p : gruppe)
            if (p != 0) {
                m.periode *= p;
                vorgesiebt_.push_back(p);
            }
        m.bytes.assign(m.periode + Segmentbytes, 0xFF);
        for (std::size_t byte = 0; byte < m.bytes.size(); ++byte)
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint64_t zahl = 30 * byte + Rest[k];
                for (const std::uint32_t p : gruppe)
                    if (p != 0 && zahl % p == 0)
                        m.bytes[byte] &= static_cast<std::uint8_t>(~(1u << k));
            }
        muster_.push_back(std::move(m));
    }

    const std::uint32_t erste = vorgesiebt_.back() + 2;
    for (std::uint32_t p = erste; p <= GroessteSiebprimzahl; p += 2)
        if (!zusammengesetzt[p])
            primzahlen_.push_back(p);
    zustand_.resize(primzahlen_.size());
}

void Sieb::SegmentSieben(std::uint8_t* segment, std::size_t laenge, std::size_t anzahlPrimzahlen)
{
    for (std::size_t n = 0; n < anzahlPrimzahlen; ++n) {
        Siebprimzahl& s = zustand_[n];
        std::size_t i = s.index;
        if (i >= laenge) {
            s.index = static_cast<std::uint32_t>(i - laenge);
            continue;
        }
        const std::size_t a = s.dreissigstel;
        const std::size_t k = s.klasse;
        std::size_t r = s.rad;
        const std::size_t p = 30 * a + Rest[k];

        // Eight multiples a turn, then the cofactor has grown by 30 and the
        // byte by exactly p; the offsets within a turn follow from the tables.
        if (8 * p < laenge) {
            std::size_t versatz[8];
            std::uint8_t maske[8];
            std::size_t o = 0;
            for (std::size_t j = 0; j < 8; ++j) {
                const std::size_t rj = (r + j) & 7;
                versatz[j] = o;
                maske[j] = Rad.maske[k][rj];
                o += a * Luecke[rj] + Rad.korrektur[k][rj];
            }
            const std::size_t letzter = versatz[7];
            for (; i + letzter < laenge; i += p) {
                std::uint8_t* z = segment + i;
                z[versatz[0]] &= maske[0];
                z[versatz[1]] &= maske[1];
                z[versatz[2]] &= maske[2];
                z[versatz[3]] &= maske[3];
                z[versatz[4]] &= maske[4];
                z[versatz[5]] &= maske[5];
                z[versatz[6]] &= maske[6];
                z[versatz[7]] &= maske[7];
            }
        }
        while (i < laenge) {
            segment[i] &= Rad.maske[k][r];
            i += a * Luecke[r] + Rad.korrektur[k][r];
            r = (r + 1) & 7;
        }
        s.index = static_cast<std::uint32_t>(i - laenge);
        s.rad = static_cast<std::uint8_t>(r);
    }
}

void Sieb::SegmentAusgeben(const std::uint8_t* segment, std::uint64_t erstesByte,
                           std::size_t laenge, std::uint8_t* IstPrim, std::uint64_t b)
{
    for (std::size_t stueck = 0; stueck < laenge; stueck += Ausgabebytes) {
        const std::size_t n = std::min(Ausgabebytes, laenge - stueck);
        std::uint8_t* aus = ausgabe_.get();
        for (std::size_t j = 0; j < n; ++j)
            std::memcpy(aus + 15 * j, Ausdehnen.bytes[segment[stueck + j]].data(), 16);

        // Output indices [von, bis) of IstPrim; index 0 (the number 1) stays untouched.
        std::uint64_t von = 15 * (erstesByte + stueck);
        const std::uint64_t bis = std::min<std::uint64_t>(von + 15 * n, b + 1);
        if (von == 0) {
            aus[1] = 1;  // 3 and 5 are prime, though the wheel leaves them out
            aus[2] = 1;
            ++aus;
            von = 1;
        }
        if (von < bis)
            kern::Wegschreiben(IstPrim + von, aus, static_cast<std::size_t>(bis - von), variante_);
    }
}

void Sieb::Sieben(Flagfeld& IstPrim, std::int32_t b)
{
    if (b < 0 || IstPrim.Laenge() != static_cast<std::size_t>(b) + 1)
        throw Fehler(Fehlerart::Bereichspruefung);
    const std::int32_t M = AeussereGrenze(b);
    // Every index computed stays below b + p for the largest sieving prime p = 2M + 1.
    if (static_cast<std::int64_t>(b) + 2 * static_cast<std::int64_t>(M) + 1 >
        std::numeric_limits<std::int32_t>::max())
        throw Fehler(Fehlerart::Ueberlauf);
    if (b == 0)
        return;

    const std::uint64_t hoechste = 2 * static_cast<std::uint64_t>(b) + 1;  // largest odd number
    const std::uint64_t bytes = hoechste / 30 + 1;                        // bitmap bytes in all
    const std::uint64_t wurzel = 2 * static_cast<std::uint64_t>(M) + 1;

    std::size_t anzahl = 0;
    for (; anzahl < primzahlen_.size() && primzahlen_[anzahl] <= wurzel; ++anzahl) {
        const std::uint32_t p = primzahlen_[anzahl];
        const std::uint64_t quadrat = static_cast<std::uint64_t>(p) * p;
        zustand_[anzahl] = {p / 30, static_cast<std::uint32_t>(quadrat / 30),
                            static_cast<std::uint8_t>(BitVonRest(p % 30)),
                            static_cast<std::uint8_t>(BitVonRest(p % 30))};
    }

    std::uint8_t* segment = segment_.get();
    const std::uint8_t* quellen[Mustergruppen.size()];
    for (std::uint64_t start = 0; start < bytes; start += Segmentbytes) {
        const auto laenge = static_cast<std::size_t>(std::min<std::uint64_t>(Segmentbytes, bytes - start));

        // 1. Pre-sieve: the patterns of the smallest primes, ANDed.
        for (std::size_t g = 0; g < muster_.size(); ++g)
            quellen[g] = muster_[g].bytes.data() + start % muster_[g].periode;
        kern::Verunden(segment, quellen, muster_.size(), laenge, variante_);
        if (start == 0)  // the pre-sieved primes themselves are prime
            for (const std::uint32_t p : vorgesiebt_)
                segment[p / 30] |= static_cast<std::uint8_t>(1u << BitVonRest(p % 30));

        // 2. Cross out the multiples of the other sieving primes.
        SegmentSieben(segment, laenge, anzahl);

        // 3. Expand into the segment's bytes of IstPrim.
        SegmentAusgeben(segment, start, laenge, IstPrim.Daten(), static_cast<std::uint64_t>(b));
    }
    kern::Abschliessen(variante_);
}

}  // namespace suche
