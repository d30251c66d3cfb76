// SPDX-License-Identifier: MIT
#include "sieb.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "arbeitsgruppe.h"
#include "flagfeld.h"
#include "kerne.h"
#include "plattform/fehler.h"
#include "plattform/seitenbereich.h"
#include "rad.h"

namespace suche {

using plattform::Fehler;
using plattform::Fehlerart;

namespace {

using rad::BitVonRest;
using rad::Rest;

// The bit of each residue mod 30, -1 for those that share a factor with 30: a
// table, as the start-up looks up one for every multiple it steps through.
constexpr std::array<std::int8_t, 30> BitJeRest = [] {
    std::array<std::int8_t, 30> t{};
    for (std::uint32_t r = 0; r < 30; ++r)
        t[r] = static_cast<std::int8_t>(BitVonRest(r));
    return t;
}();

// From one residue to the next (29 wraps to 31).
constexpr std::array<std::uint32_t, 8> Luecke{6, 4, 2, 4, 2, 4, 6, 2};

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

using einstellung::Mustergruppen;
using einstellung::Vorsiebbytes;

// The largest sieving prime any limit can need: sqrt(2^31).
constexpr std::uint32_t GroessteSiebprimzahl = 46349;

using einstellung::Kleingrenze;
using einstellung::Zaehlblock;
using einstellung::Teilbytes;

// A turn's eight multiples lie within p bytes of its first, so the turns
// that start in a segment cross off at most this far beyond it.
constexpr std::size_t Nachlauf = 48 * 1024;
static_assert(Nachlauf >= GroessteSiebprimzahl);
static_assert(GroessteSiebprimzahl / 30 <= 0xFFFF);  // a sieving prime's p / 30 fits its 16 bits
// So a turn that starts before a piece reaches no further than its first segment.
static_assert(einstellung::Segmentbytes >= Nachlauf);
static_assert(einstellung::Segmentbytes % 64 == 0);

using einstellung::Ausgabebytes;

// Slack behind the segment and the expansion buffer: the table expansion
// writes 16 bytes for each byte's 15, and vector loops may run a vector past.
constexpr std::size_t Ueberhang = 64;
static_assert(Ueberhang <= Nachlauf);

// The bits of a bitmap byte whose flags (of its 15) lie before flag r, for r = 0..15.
constexpr std::array<std::uint8_t, 16> VorFlag = [] {
    std::array<std::uint8_t, 16> t{};
    for (std::size_t r = 0; r < 16; ++r)
        for (std::size_t k = 0; k < 8; ++k)
            if ((Rest[k] - 1) / 2 < r)
                t[r] = static_cast<std::uint8_t>(t[r] | 1u << k);
    return t;
}();

// The set bits of each byte value.
constexpr std::array<std::uint8_t, 256> BitsJeByte = [] {
    std::array<std::uint8_t, 256> t{};
    for (std::size_t w = 0; w < 256; ++w)
        for (std::size_t k = 0; k < 8; ++k)
            t[w] = static_cast<std::uint8_t>(t[w] + ((w >> k) & 1));
    return t;
}();

}  // namespace

std::int32_t Kandidatenzahl(std::int32_t L) noexcept
{
    return L < 3 ? 0 : (L - 1) / 2;
}

void IstPrimGroesseSetzen(Flagfeld& IstPrim, std::int32_t b)
{
    if (b < 0)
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

// What a sieve holds: the tables all threads share, the threads, each
// thread's scratch, and the state of the current search.
struct Sieb::Werk {
    Werk(const Kerne& kerne, unsigned threads, std::size_t stueckbytes);

    std::uint64_t Sieben(Flagfeld& IstPrim, std::int32_t b, std::span<std::uint32_t> bloecke);
    Verteilung Arbeit() noexcept { return {&gruppe_, stueckbytesSuche_}; }

    struct Siebprimzahl {
        std::uint16_t dreissigstel;  // p / 30
        std::uint16_t siebener;      // the next turn's first cofactor mod 7
        std::uint32_t index;         // byte of the next turn's first multiple, from the part's start
    };
    struct Muster {
        std::size_t periode;              // bytes
        std::vector<std::uint8_t> bytes;  // one period and einstellung::Vorsiebbytes more
    };
    // The whole 32-byte blocks of a finished segment are expanded one after
    // each sieving prime while the next segment is crossed off, so that their
    // streaming stores drain to memory alongside that work.
    struct Ausstehend {
        const std::uint8_t* bitmap = nullptr;  // the next block
        std::uint8_t* ziel = nullptr;          // its 480 bytes in IstPrim
        std::size_t bloecke = 0;               // blocks left
    };
    // What one thread sieves with.
    struct Arbeitsstand {
        std::vector<Siebprimzahl> zustand;         // the sieving primes, class by class
        // Two segments, each with room for its run-on: pages of their own,
        // kept from one search to the next (a few hundred KB a thread), so
        // that a search does not fault them in again.
        plattform::Seitenbereich segment;
        std::unique_ptr<std::uint8_t[]> ausgabe;
        Ausstehend ausstehend;
        std::uint64_t gezaehlt = 0;  // set flags of this search's segments
    };
    // Where a piece's counts go: the blocks, and the piece's first and last,
    // which the pieces beside it may share (added to atomically).
    struct Zaehlziel {
        std::uint32_t* bloecke = nullptr;
        std::uint64_t erster = 0, letzter = 0;
    };

    // Where each residue class's sieving primes begin in the state, and where the last ends.
    using Klassengrenzen = std::array<std::size_t, 9>;
    // Crosses off the multiples of the sieving primes in `grenzen` whose
    // turns start in the laenge bytes at `segment`; indices count from there.
    void KlassenSieben(Arbeitsstand& stand, std::uint8_t* segment, std::size_t laenge,
                       const Klassengrenzen& grenzen) const noexcept;
    // ANDs the laenge bytes at `teil` with each pattern, from where it stands.
    static constexpr std::size_t Musteranzahl = Mustergruppen.size();
    using Musterstellen = std::array<std::size_t, Musteranzahl>;
    void Vorsieben(std::uint8_t* teil, std::size_t laenge, Musterstellen& stelle) const noexcept;
    // Counts the set flags of the sieved segment whose first bitmap byte is `start`.
    void SegmentZaehlen(Arbeitsstand& stand, std::uint8_t* segment, std::uint64_t start,
                        std::size_t laenge, std::uint64_t b, const Zaehlziel& ziel) const noexcept;
    // The set flags [von, bis) of the segment at `segment` (its first bitmap byte `start`).
    std::uint64_t FlagsZaehlen(const std::uint8_t* segment, std::uint64_t start, std::uint64_t von,
                               std::uint64_t bis) const noexcept;
    // Sets each sieving prime's first turn in the piece that starts at bitmap
    // byte `start`, and crosses off, in its first `laenge` bytes at
    // `segment`, what the turn before reaches into it.
    void StueckBeginnen(Arbeitsstand& stand, std::uint64_t start, std::uint8_t* segment,
                        std::size_t laenge) const noexcept;
    // Sieves the bitmap bytes [von, bis) into their flags of IstPrim.
    void StueckSieben(Arbeitsstand& stand, std::uint64_t von, std::uint64_t bis,
                      std::uint8_t* IstPrim, std::uint64_t b, const Zaehlziel& ziel) const;
    void AusgebenUeberPuffer(Arbeitsstand& stand, const std::uint8_t* segment,
                             std::uint64_t erstesByte, std::size_t von, std::size_t bis,
                             std::uint8_t* IstPrim, std::uint64_t b) const;
    void SegmentAusgeben(Arbeitsstand& stand, const std::uint8_t* segment, std::uint64_t erstesByte,
                         std::size_t laenge, std::uint8_t* IstPrim, std::uint64_t b) const;
    void Nachschieben(Arbeitsstand& stand, std::size_t bloecke) const noexcept;
    // The scratch of the first `threads` threads, made where missing.
    void StaendeBereiten(std::size_t threads);

    const Kerne* kerne_;
    std::vector<Muster> muster_;
    std::vector<std::uint32_t> vorgesiebt_;  // the primes the patterns cross out
    std::vector<std::uint32_t> primzahlen_;  // sieving primes after those, small ones first, by class
    // Of a search: its sieving primes (in that order), the bounds of their
    // classes among them, and how far the turns reach past a segment.
    std::vector<std::uint32_t> aktiv_;
    Klassengrenzen klein_{}, gross_{};
    std::size_t nachlaufbytes_ = 0;
    std::size_t stueckbytes_;        // as given: 0 for pieces sized to the threads
    std::size_t stueckbytesSuche_;  // of the last search
    std::vector<std::unique_ptr<Arbeitsstand>> staende_;  // one a thread, made before its first use
    Arbeitsgruppe gruppe_;
};

Sieb::Werk::Werk(const Kerne& kerne, unsigned threads, std::size_t stueckbytes)
    : kerne_(&kerne),
      stueckbytes_(stueckbytes),
      stueckbytesSuche_(stueckbytes != 0 ? stueckbytes : einstellung::Stueckbytes),
      staende_(std::max(threads, 1u)),
      gruppe_(threads)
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
        m.bytes.assign(m.periode + Vorsiebbytes, 0xFF);
        // Stepping through the odd multiples p·q (p itself too, which the sieve
        // sets again) costs a few thousand steps; a division per bit cost
        // milliseconds before the window could show.
        const std::size_t zahlen = 30 * m.bytes.size();
        for (const std::uint32_t p : gruppe) {
            if (p == 0)
                continue;
            // The residue mod 30 carried along, the byte by division only.
            const std::uint32_t schritt = 2 * p % 30;
            for (std::size_t zahl = p, rest = p % 30; zahl < zahlen; zahl += 2 * p) {
                const int bit = BitJeRest[rest];
                if (bit >= 0)
                    m.bytes[zahl / 30] &= static_cast<std::uint8_t>(~(1u << bit));
                rest += schritt;
                if (rest >= 30)
                    rest -= 30;
            }
        }
        muster_.push_back(std::move(m));
    }

    // The sieving primes begin past the largest pre-sieved one (the groups pair large with small).
    // Class by class, the small ones first; ascending within each.
    const std::uint32_t erste = *std::max_element(vorgesiebt_.begin(), vorgesiebt_.end()) + 2;
    std::array<std::vector<std::uint32_t>, 16> klassen;
    for (std::uint32_t p = erste; p <= GroessteSiebprimzahl; p += 2)
        if (!zusammengesetzt[p])
            klassen[static_cast<std::size_t>((p >= Kleingrenze) * 8 + BitJeRest[p % 30])].push_back(p);
    for (const std::vector<std::uint32_t>& klasse : klassen)
        primzahlen_.insert(primzahlen_.end(), klasse.begin(), klasse.end());
    aktiv_.reserve(primzahlen_.size());
}

Sieb::Sieb(const Kerne& kerne, unsigned threads, std::size_t stueckbytes)
    : werk_(std::make_unique<Werk>(kerne, threads, stueckbytes))
{
}

Sieb::~Sieb() = default;

const Kerne& Sieb::Kernsatz() const noexcept
{
    return *werk_->kerne_;
}

Verteilung Sieb::Arbeit() noexcept
{
    return werk_->Arbeit();
}

std::uint64_t Sieb::Sieben(Flagfeld& IstPrim, std::int32_t b, std::span<std::uint32_t> bloecke)
{
    return werk_->Sieben(IstPrim, b, bloecke);
}

void Sieb::Vorbereiten()
{
    werk_->StaendeBereiten(werk_->gruppe_.Starten(werk_->gruppe_.Threads()));
}

void Sieb::Werk::StaendeBereiten(std::size_t threads)
{
    // On the calling thread, for every thread of the search: a thread that
    // allocated would get a malloc arena of its own.
    for (std::size_t t = 0; t < std::min(threads, staende_.size()); ++t) {
        std::unique_ptr<Arbeitsstand>& stand = staende_[t];
        if (!stand) {
            auto neu = std::make_unique<Arbeitsstand>();
            neu->zustand.resize(primzahlen_.size());
            neu->ausgabe = std::make_unique<std::uint8_t[]>(15 * Ausgabebytes + Ueberhang);
            stand = std::move(neu);
        }
        if (stand->segment.Groesse() < 2 * (Segmentbytes + Nachlauf))
            stand->segment.GroesseSetzen(2 * (Segmentbytes + Nachlauf));
    }
}

namespace {

// The crossing-off of the primes of residue class K: a prime's multiples
// are crossed off a whole turn of eight at a time, from its square on, so
// that the next multiple's cofactor stays in class K, like the prime's own.
// Everything that depends on K is a constant here; what depends on the prime
// is a = p / 30: the offsets of a turn's eight multiples are a·Abstand + Zusatz.
// nachPrimzahl() runs after each prime.
struct Umlauf {
    std::array<std::size_t, 8> abstand{}, zusatz{};
    std::array<std::uint8_t, 8> maske{};
};

constexpr Umlauf UmlaufBauen(std::size_t K)
{
    Umlauf t;
    for (std::size_t j = 0; j < 8; ++j) {
        const std::size_t r = (K + j) & 7;
        t.maske[j] = Rad.maske[K][r];
        if (j < 7) {
            t.abstand[j + 1] = t.abstand[j] + Luecke[r];
            t.zusatz[j + 1] = t.zusatz[j] + Rad.korrektur[K][r];
        }
    }
    return t;
}

constexpr std::array<Umlauf, 8> Umlaeufe{UmlaufBauen(0), UmlaufBauen(1), UmlaufBauen(2),
                                          UmlaufBauen(3), UmlaufBauen(4), UmlaufBauen(5),
                                          UmlaufBauen(6), UmlaufBauen(7)};

// The multiples of 7 are pre-sieved, so the turns of the primes below
// einstellung::Siebenergrenze leave out the multiples whose cofactor is
// divisible by 7 (one in seven): a turn whose first cofactor is S mod 7
// crosses off its multiple m unless S + Abstand[m] is divisible by 7, and the
// next turn's first cofactor, 30 more, is S + 2 mod 7.
static_assert(Mustergruppen[0][0] == 7);
using einstellung::Siebenergrenze;

template <std::size_t K, std::size_t S>
inline void UmlaufOhneSiebener(std::uint8_t* z, const std::array<std::size_t, 8>& o) noexcept
{
    static constexpr Umlauf umlauf = Umlaeufe[K];
    [&]<std::size_t... M>(std::index_sequence<M...>) {
        ((void)((S + umlauf.abstand[M]) % 7 != 0 ? (z[o[M]] &= umlauf.maske[M]) : 0), ...);
    }(std::make_index_sequence<8>{});
}

template <std::size_t K, typename Siebprimzahl, typename Nach>
void KlasseKreuzen(std::uint8_t* segment, std::size_t laenge, Siebprimzahl* von, Siebprimzahl* bis,
                   Nach&& nachPrimzahl) noexcept
{
    static constexpr Umlauf umlauf = Umlaeufe[K];
    for (; von != bis; ++von) {
        const std::size_t a = von->dreissigstel;
        std::size_t i = von->index;
        const std::size_t p = 30 * a + Rest[K];
        const std::size_t o1 = a * umlauf.abstand[1] + umlauf.zusatz[1];
        const std::size_t o2 = a * umlauf.abstand[2] + umlauf.zusatz[2];
        const std::size_t o3 = a * umlauf.abstand[3] + umlauf.zusatz[3];
        const std::size_t o4 = a * umlauf.abstand[4] + umlauf.zusatz[4];
        const std::size_t o5 = a * umlauf.abstand[5] + umlauf.zusatz[5];
        const std::size_t o6 = a * umlauf.abstand[6] + umlauf.zusatz[6];
        const std::size_t o7 = a * umlauf.abstand[7] + umlauf.zusatz[7];
        if (p < Siebenergrenze) {
            // The seven kinds of turn in the order they come, entered at the
            // next one's; the one the part's end stops at is the next part's.
            const std::array<std::size_t, 8> o{0, o1, o2, o3, o4, o5, o6, o7};
            std::size_t s = von->siebener;
            std::uint8_t* z = segment + i;
            std::uint8_t* const ende = segment + laenge;
            const auto umlauf7 = [&]<std::size_t S>() {
                if (z >= ende) {
                    s = S;
                    return false;
                }
                UmlaufOhneSiebener<K, S>(z, o);
                z += p;
                return true;
            };
            switch (s) {
                for (;;) {
                    [[fallthrough]];  // from the last kind of turn round to the first
                    case 0: if (!umlauf7.template operator()<0>()) break; [[fallthrough]];
                    case 2: if (!umlauf7.template operator()<2>()) break; [[fallthrough]];
                    case 4: if (!umlauf7.template operator()<4>()) break; [[fallthrough]];
                    case 6: if (!umlauf7.template operator()<6>()) break; [[fallthrough]];
                    case 1: if (!umlauf7.template operator()<1>()) break; [[fallthrough]];
                    case 3: if (!umlauf7.template operator()<3>()) break; [[fallthrough]];
                    case 5: if (!umlauf7.template operator()<5>()) break;
                }
            }
            von->siebener = static_cast<std::uint16_t>(s);
            i = static_cast<std::size_t>(z - segment);
        } else {
            // Every turn that starts here, the cofactor growing by 30 and the byte by p;
            // its last multiples may lie up to p bytes beyond.
            for (; i < laenge; i += p) {
                std::uint8_t* z = segment + i;
                z[0] &= umlauf.maske[0];
                z[o1] &= umlauf.maske[1];
                z[o2] &= umlauf.maske[2];
                z[o3] &= umlauf.maske[3];
                z[o4] &= umlauf.maske[4];
                z[o5] &= umlauf.maske[5];
                z[o6] &= umlauf.maske[6];
                z[o7] &= umlauf.maske[7];
            }
        }
        von->index = static_cast<std::uint32_t>(i - laenge);
        nachPrimzahl();
    }
}

}  // namespace

void Sieb::Werk::Vorsieben(std::uint8_t* teil, std::size_t laenge, Musterstellen& stelle) const noexcept
{
    // A pattern's place stays within its first period; the stretch from there
    // lies within its bytes, which run on a stretch past the period.
    std::array<const std::uint8_t*, Musteranzahl> von;
    for (std::size_t fertig = 0; fertig < laenge;) {
        const std::size_t lauf = std::min(laenge - fertig, Vorsiebbytes);
        for (std::size_t g = 0; g < Musteranzahl; ++g)
            von[g] = muster_[g].bytes.data() + stelle[g];
        kerne_->AlleVerunden(teil + fertig, von.data(), Musteranzahl, lauf);
        for (std::size_t g = 0; g < Musteranzahl; ++g) {
            stelle[g] += lauf;
            if (stelle[g] >= muster_[g].periode)
                stelle[g] %= muster_[g].periode;
        }
        fertig += lauf;
    }
}

std::uint64_t Sieb::Werk::FlagsZaehlen(const std::uint8_t* segment, std::uint64_t start,
                                 std::uint64_t von, std::uint64_t bis) const noexcept
{
    // Byte k holds the flags 15k .. 15k + 14; the bytes at either end only in part.
    const auto a = static_cast<std::size_t>(von / 15 - start);
    const auto e = static_cast<std::size_t>(bis / 15 - start);
    const auto ra = static_cast<std::size_t>(von % 15), re = static_cast<std::size_t>(bis % 15);
    if (a == e)
        return BitsJeByte[segment[a] & VorFlag[re] & ~VorFlag[ra]];
    std::uint64_t n = BitsJeByte[segment[a] & static_cast<std::uint8_t>(~VorFlag[ra])] +
                      kerne_->BitsZaehlen(segment + a + 1, e - a - 1);
    if (re != 0)
        n += BitsJeByte[segment[e] & VorFlag[re]];
    return n;
}

void Sieb::Werk::SegmentZaehlen(Arbeitsstand& stand, std::uint8_t* segment, std::uint64_t start,
                          std::size_t laenge, std::uint64_t b, const Zaehlziel& ziel) const noexcept
{
    const auto hinzu = [&](std::uint64_t block, std::uint64_t n) {
        stand.gezaehlt += n;
        if (ziel.bloecke == nullptr)
            return;
        const auto zahl = static_cast<std::uint32_t>(n);
        if (block == ziel.erster || block == ziel.letzter)
            std::atomic_ref<std::uint32_t>(ziel.bloecke[block]).fetch_add(zahl, std::memory_order_relaxed);
        else
            ziel.bloecke[block] += zahl;
    };
    if (start == 0) {
        // Bit 0 of byte 0 stands for 1, which is no prime (its flag is never
        // written); 3 and 5, which the wheel leaves out, are.
        segment[0] &= static_cast<std::uint8_t>(~1u);
        hinzu(0, std::min<std::uint64_t>(b, 2));
    }
    const std::uint64_t erstes = 15 * start;
    const std::uint64_t ende = std::min<std::uint64_t>(15 * (start + laenge), b + 1);
    if (ziel.bloecke == nullptr) {
        if (erstes < ende)
            hinzu(0, FlagsZaehlen(segment, start, erstes, ende));
        return;
    }
    for (std::uint64_t von = erstes; von < ende;) {
        const std::uint64_t block = von / Zaehlblock;
        const std::uint64_t bis = std::min<std::uint64_t>(ende, (block + 1) * Zaehlblock);
        hinzu(block, FlagsZaehlen(segment, start, von, bis));
        von = bis;
    }
}

void Sieb::Werk::KlassenSieben(Arbeitsstand& stand, std::uint8_t* segment, std::size_t laenge,
                         const Klassengrenzen& grenzen) const noexcept
{
    const auto nachPrimzahl = [this, &stand] {
        if (stand.ausstehend.bloecke != 0)
            Nachschieben(stand, 1);
    };
    Siebprimzahl* z = stand.zustand.data();
    KlasseKreuzen<0>(segment, laenge, z + grenzen[0], z + grenzen[1], nachPrimzahl);
    KlasseKreuzen<1>(segment, laenge, z + grenzen[1], z + grenzen[2], nachPrimzahl);
    KlasseKreuzen<2>(segment, laenge, z + grenzen[2], z + grenzen[3], nachPrimzahl);
    KlasseKreuzen<3>(segment, laenge, z + grenzen[3], z + grenzen[4], nachPrimzahl);
    KlasseKreuzen<4>(segment, laenge, z + grenzen[4], z + grenzen[5], nachPrimzahl);
    KlasseKreuzen<5>(segment, laenge, z + grenzen[5], z + grenzen[6], nachPrimzahl);
    KlasseKreuzen<6>(segment, laenge, z + grenzen[6], z + grenzen[7], nachPrimzahl);
    KlasseKreuzen<7>(segment, laenge, z + grenzen[7], z + grenzen[8], nachPrimzahl);
}

void Sieb::Werk::Nachschieben(Arbeitsstand& stand, std::size_t bloecke) const noexcept
{
    Ausstehend& a = stand.ausstehend;
    bloecke = std::min(bloecke, a.bloecke);
    if (bloecke == 0)
        return;
    kerne_->Ausdehnen(a.bitmap, bloecke, a.ziel);
    a.bitmap += 32 * bloecke;
    a.ziel += 480 * bloecke;
    a.bloecke -= bloecke;
}

void Sieb::Werk::AusgebenUeberPuffer(Arbeitsstand& stand, const std::uint8_t* segment,
                               std::uint64_t erstesByte, std::size_t von, std::size_t bis,
                               std::uint8_t* IstPrim, std::uint64_t b) const
{
    for (std::size_t stueck = von; stueck < bis; stueck += Ausgabebytes) {
        const std::size_t n = std::min(Ausgabebytes, bis - stueck);
        std::uint8_t* aus = stand.ausgabe.get();
        for (std::size_t j = 0; j < n; ++j)
            std::memcpy(aus + 15 * j, Ausdehnen.bytes[segment[stueck + j]].data(), 16);

        // Output indices [anfang, ende) of IstPrim; index 0 (the number 1) stays untouched.
        std::uint64_t anfang = 15 * (erstesByte + stueck);
        const std::uint64_t ende = std::min<std::uint64_t>(anfang + 15 * n, b + 1);
        if (anfang == 0) {
            aus[1] = 1;  // 3 and 5 are prime, though the wheel leaves them out
            aus[2] = 1;
            ++aus;
            anfang = 1;
        }
        if (anfang < ende)
            kerne_->Wegschreiben(IstPrim + anfang, aus, static_cast<std::size_t>(ende - anfang));
    }
}

void Sieb::Werk::SegmentAusgeben(Arbeitsstand& stand, const std::uint8_t* segment,
                           std::uint64_t erstesByte, std::size_t laenge, std::uint8_t* IstPrim,
                           std::uint64_t b) const
{
    std::size_t fertig = 0;
    const bool ausgerichtet = (reinterpret_cast<std::uintptr_t>(IstPrim) & 31) == 0;
    if (kerne_->Ausdehnen && ausgerichtet) {
        // Whole blocks of 32 bitmap bytes straight into IstPrim, but not the
        // very first (it holds index 0 and the primes 3 and 5) nor any that
        // reaches past index b.
        if (erstesByte == 0) {
            fertig = std::min<std::size_t>(32, laenge);
            AusgebenUeberPuffer(stand, segment, erstesByte, 0, fertig, IstPrim, b);
        }
        const std::uint64_t ganzeBytes = (b + 1) / 15;  // bitmap bytes whose 15 flags all exist
        const std::uint64_t bisGanz = ganzeBytes > erstesByte ? ganzeBytes - erstesByte : 0;
        const std::size_t grenze = static_cast<std::size_t>(std::min<std::uint64_t>(laenge, bisGanz));
        if (grenze > fertig) {
            const std::size_t bloecke = (grenze - fertig) / 32;
            Nachschieben(stand, stand.ausstehend.bloecke);  // what the last segment left
            stand.ausstehend = {segment + fertig, IstPrim + 15 * (erstesByte + fertig), bloecke};
            fertig += 32 * bloecke;
        }
    }
    AusgebenUeberPuffer(stand, segment, erstesByte, fertig, laenge, IstPrim, b);
}

void Sieb::Werk::StueckBeginnen(Arbeitsstand& stand, std::uint64_t start, std::uint8_t* segment,
                          std::size_t laenge) const noexcept
{
    // Prime p's turns start at the bytes p²/30 + j·p (the cofactor p + 30·j
    // adds 30·j·p to the number): the first at or past `start` is where the
    // piece takes over, and only the one before it can reach into the piece,
    // as a turn spans less than p bytes. Class by class, as the primes are
    // ordered, so that each class's turn is a constant; and in 32 bits, as
    // every byte here lies below the 72 million bitmap bytes of 2^31 numbers plus p:
    // a piece sets up every sieving prime, so this adds up on many threads.
    const auto anfang = static_cast<std::uint32_t>(start);
    for (const Klassengrenzen* grenzen : {&klein_, &gross_})
        for (std::size_t k = 0; k < 8; ++k) {
            const Umlauf& umlauf = Umlaeufe[k];
            for (std::size_t i = (*grenzen)[k]; i < (*grenzen)[k + 1]; ++i) {
                const std::uint32_t p = aktiv_[i];
                const std::uint32_t a = p / 30;
                const auto erste = static_cast<std::uint32_t>(std::uint64_t{p} * p / 30);
                std::uint32_t naechste = erste;
                std::uint32_t umlaeufe = 0;  // turns before the piece's first, from the prime's square
                if (erste < anfang) {
                    umlaeufe = (anfang - erste + p - 1) / p;
                    naechste = erste + umlaeufe * p;
                    const std::uint32_t vorige = naechste - p;
                    for (std::size_t m = 0; m < 8; ++m) {
                        // A byte before the piece wraps around to far more than laenge.
                        const std::uint32_t d =
                            static_cast<std::uint32_t>(vorige + a * umlauf.abstand[m] + umlauf.zusatz[m]) - anfang;
                        if (d < laenge)
                            segment[d] &= umlauf.maske[m];
                    }
                }
                // Turn j's first cofactor is p + 30·j.
                const auto siebener = static_cast<std::uint16_t>((p % 7 + 2 * (umlaeufe % 7)) % 7);
                stand.zustand[i] = {static_cast<std::uint16_t>(a), siebener, naechste - anfang};
            }
        }
}

void Sieb::Werk::StueckSieben(Arbeitsstand& stand, std::uint64_t von, std::uint64_t bis,
                        std::uint8_t* IstPrim, std::uint64_t b, const Zaehlziel& ziel) const
{
    Musterstellen stelle{};  // where each pattern goes on
    for (std::size_t g = 0; g < muster_.size(); ++g)
        stelle[g] = static_cast<std::size_t>(von % muster_[g].periode);
    stand.ausstehend = {};
    const std::uint8_t* nachlauf = nullptr;  // the last segment's crossings beyond its end
    for (std::uint64_t start = von, haelfte = 0; start < bis; start += Segmentbytes, haelfte ^= 1) {
        // The two halves take turns: this segment's is crossed off while the last one's is expanded.
        std::uint8_t* segment = stand.segment.Daten() + haelfte * (Segmentbytes + Nachlauf);
        const auto laenge = static_cast<std::size_t>(std::min<std::uint64_t>(Segmentbytes, bis - start));

        // 1. Pre-sieve by the patterns of the smallest primes,
        Vorsieben(segment, laenge, stelle);
        if (start == 0)  // (the pre-sieved primes themselves are prime)
            for (const std::uint32_t p : vorgesiebt_)
                segment[p / 30] |= static_cast<std::uint8_t>(1u << BitVonRest(p % 30));
        // and take over what the turns before crossed off here: at the piece's
        // start those of the segments before it, then the last segment's.
        if (start == von)
            StueckBeginnen(stand, von, segment, laenge);
        else
            kerne_->Verunden(segment, nachlauf, std::min(nachlaufbytes_, laenge));
        std::memset(segment + laenge, 0xFF, nachlaufbytes_);
        nachlauf = segment + laenge;

        // 2. Cross off the multiples of the smaller sieving primes, which hit
        // often, part by part while each part is in L1,
        for (std::size_t teil = 0; teil < laenge; teil += Teilbytes)
            KlassenSieben(stand, segment + teil, std::min(Teilbytes, laenge - teil), klein_);
        // 3. then those of the larger ones over the whole segment.
        KlassenSieben(stand, segment, laenge, gross_);

        // 4. Count its primes while it is in L2,
        SegmentZaehlen(stand, segment, start, laenge, b, ziel);
        // 5. and expand it into its bytes of IstPrim.
        SegmentAusgeben(stand, segment, start, laenge, IstPrim, b);
    }
    Nachschieben(stand, stand.ausstehend.bloecke);
    kerne_->Abschliessen();
}

std::uint64_t Sieb::Werk::Sieben(Flagfeld& IstPrim, std::int32_t b, std::span<std::uint32_t> bloecke)
{
    if (b < 0 || IstPrim.Laenge() != static_cast<std::size_t>(b) + 1 ||
        (!bloecke.empty() && bloecke.size() < Zaehlbloecke(b)))
        throw Fehler(Fehlerart::Bereichspruefung);
    const std::int32_t M = AeussereGrenze(b);
    // Every index computed stays below b + p for the largest sieving prime p = 2M + 1.
    if (static_cast<std::int64_t>(b) + 2 * static_cast<std::int64_t>(M) + 1 >
        std::numeric_limits<std::int32_t>::max())
        throw Fehler(Fehlerart::Ueberlauf);
    std::fill(bloecke.begin(), bloecke.end(), 0u);
    if (b == 0)
        return 0;

    const std::uint64_t wurzel = 2 * static_cast<std::uint64_t>(M) + 1;

    // The sieving primes of this search: the small ones first, then the
    // others, each class by class (the order of primzahlen_).
    aktiv_.clear();
    std::size_t n = 0;
    for (const bool grosse : {false, true}) {
        Klassengrenzen& grenzen = grosse ? gross_ : klein_;
        for (std::size_t k = 0; k < 8; ++k) {
            grenzen[k] = aktiv_.size();
            for (; n < primzahlen_.size() && (primzahlen_[n] >= Kleingrenze) == grosse &&
                   static_cast<std::size_t>(BitVonRest(primzahlen_[n] % 30)) == k;
                 ++n)
                if (primzahlen_[n] <= wurzel)
                    aktiv_.push_back(primzahlen_[n]);
        }
        grenzen[8] = aktiv_.size();
    }
    // How far the turns that start in a segment reach past it: the largest sieving prime's bytes.
    nachlaufbytes_ = static_cast<std::size_t>(std::min<std::uint64_t>(Nachlauf, wurzel));

    stueckbytesSuche_ = stueckbytes_;
    if (stueckbytesSuche_ == 0) {
        // StueckeJeThread pieces a thread, whole count blocks (Zaehlblock
        // bitmap bytes are 15 such blocks of flags), no smaller than the least piece.
        const std::uint64_t bytes = Aufteilung(static_cast<std::uint64_t>(b), 64).BytesGesamt();
        const std::uint64_t stuecke = std::uint64_t{einstellung::StueckeJeThread} * gruppe_.Threads();
        const std::uint64_t je = (bytes + stuecke - 1) / stuecke;
        stueckbytesSuche_ = std::max<std::size_t>(einstellung::Stueckbytes,
                                                  static_cast<std::size_t>((je + Zaehlblock - 1) / Zaehlblock * Zaehlblock));
    }
    const Aufteilung aufteilung(static_cast<std::uint64_t>(b), stueckbytesSuche_);
    std::uint8_t* flags = IstPrim.Daten();
    try {
        StaendeBereiten(std::min<std::size_t>(aufteilung.Anzahl(), gruppe_.Threads()));
        for (const std::unique_ptr<Arbeitsstand>& stand : staende_)
            if (stand)
                stand->gezaehlt = 0;
        UeberStuecke(Arbeit(), aufteilung, [&](unsigned t, std::size_t i) {
            const Aufteilung::Bereich bytes = aufteilung.Bytes(i);
            const Aufteilung::Bereich bereich = aufteilung.Flags(i);
            const Zaehlziel ziel{bloecke.empty() ? nullptr : bloecke.data(), bereich.von / Zaehlblock,
                                 (bereich.bis - 1) / Zaehlblock};
            StueckSieben(*staende_[t], bytes.von, bytes.bis, flags, static_cast<std::uint64_t>(b), ziel);
        });
    } catch (const std::bad_alloc&) {
        // What the system could not give: the threads' segments go back too.
        for (const std::unique_ptr<Arbeitsstand>& stand : staende_)
            if (stand)
                stand->segment.Freigeben();
        throw Fehler(Fehlerart::Speichermangel);
    }
    std::uint64_t gezaehlt = 0;
    for (const std::unique_ptr<Arbeitsstand>& stand : staende_)
        if (stand)
            gezaehlt += stand->gezaehlt;
    return gezaehlt;
}

}  // namespace suche
