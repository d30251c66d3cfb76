// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "kernvarianten.h"
#include "plattform/fehler.h"
#include "referenz.h"
#include "referenzsieb.h"
#include "tsan.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/sieb.h"

using suche::Flagfeld;
using suche::Kernvariante;
using test::AlleVarianten;

namespace {

std::vector<std::uint8_t> Flags(const Flagfeld& f)
{
    return {f.Daten(), f.Daten() + f.Laenge()};
}

// Sizes and sieves as a search does; the flags the sieve counted.
std::uint64_t Sieben(suche::Sieb& sieb, Flagfeld& f, std::int32_t L)
{
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::IstPrimGroesseSetzen(f, b);
    return sieb.Sieben(f, b);
}

// The straightforward sieve's bytes for L, index 0 as the fast one leaves it.
std::vector<std::uint8_t> Referenz(std::int32_t L, std::uint8_t index0)
{
    Flagfeld f;
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::IstPrimGroesseSetzen(f, b);
    test::EinfachSieben(f, b);
    f[0] = index0;
    return Flags(f);
}

// Compares the fast sieve's bytes for L with the reference's, index 0 (never
// written, so as it was before) included, and the count it returns and each
// block's count with the reference's flags (entries past the blocks of 0..b
// are 0); reports the first difference.
::testing::AssertionResult WieReferenz(suche::Sieb& sieb, Flagfeld& f, std::int32_t L)
{
    const std::uint8_t index0 = f.Laenge() > 0 ? f[0] : 0;
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::IstPrimGroesseSetzen(f, b);
    std::vector<std::uint32_t> bloecke(suche::Sieb::Zaehlbloecke(b) + 2, 0xA5A5A5A5u);
    const std::uint64_t anzahl = sieb.Sieben(f, b, bloecke);
    const Flagfeld& referenz = test::GemeinsameReferenz(b);
    if (f.Laenge() != static_cast<std::size_t>(b) + 1)
        return ::testing::AssertionFailure() << "L " << L << ": length " << f.Laenge();
    const std::uint8_t* ist = f.Daten();
    const std::uint8_t* soll = referenz.Daten();
    if (ist[0] != index0 || std::memcmp(ist + 1, soll + 1, static_cast<std::size_t>(b)) != 0) {
        std::size_t i = 0;
        while (ist[i] == (i == 0 ? index0 : soll[i]))
            ++i;
        return ::testing::AssertionFailure()
               << "L " << L << ": byte " << i << " (number " << 2 * i + 1 << ") is " << int(ist[i])
               << ", expected " << int(i == 0 ? index0 : soll[i]);
    }
    std::vector<std::uint32_t> erwarteteBloecke(bloecke.size(), 0);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(b); ++i)
        erwarteteBloecke[i / suche::einstellung::Zaehlblock] += soll[i];
    const auto gesamt = std::accumulate(erwarteteBloecke.begin(), erwarteteBloecke.end(), std::uint64_t{0});
    if (anzahl != gesamt)
        return ::testing::AssertionFailure() << "L " << L << ": counted " << anzahl << ", expected " << gesamt;
    for (std::size_t j = 0; j < bloecke.size(); ++j)
        if (bloecke[j] != erwarteteBloecke[j])
            return ::testing::AssertionFailure() << "L " << L << ": block " << j << " counted "
                                                 << bloecke[j] << ", expected " << erwarteteBloecke[j];
    return ::testing::AssertionSuccess();
}

class SiebVariante : public test::Kernvariantentest {
protected:
    suche::Sieb sieb{Kerne()};
};

// Bitmap bytes of one segment, in numbers.
constexpr std::int64_t Segmentzahlen = 30 * static_cast<std::int64_t>(suche::Sieb::Segmentbytes);

}  // namespace

TEST(Sieb, CandidateCountAndBound)
{
    struct Fall { std::int32_t L, b, M; };
    for (const Fall fall : {Fall{-5, 0, 0}, Fall{0, 0, 0}, Fall{1, 0, 0}, Fall{2, 0, 0},
                            Fall{3, 1, 0}, Fall{8, 3, 0}, Fall{9, 4, 1}, Fall{24, 11, 1},
                            Fall{25, 12, 2}, Fall{30, 14, 2}, Fall{49, 24, 3},
                            Fall{999999999, 499999999, 15810},
                            Fall{2147483647, 1073741823, 23169}}) {
        EXPECT_EQ(suche::Kandidatenzahl(fall.L), fall.b) << fall.L;
        EXPECT_EQ(suche::AeussereGrenze(fall.b), fall.M) << fall.L;
    }
}

TEST(Sieb, BoundIsTheIntegerRuleForEveryB)
{
    std::int32_t m = 0;
    for (std::int32_t b = 0; b <= 200000; ++b) {
        while (2 * std::int64_t{m + 1} * (m + 2) <= b)
            ++m;
        ASSERT_EQ(suche::AeussereGrenze(b), m) << b;
    }
}

TEST(Sieb, ReferenceGivesTheDocumentedFlags)
{
    EXPECT_EQ(Referenz(1, 0), (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(Referenz(8, 0), (std::vector<std::uint8_t>{0, 1, 1, 1}));
    EXPECT_EQ(Referenz(9, 0), (std::vector<std::uint8_t>{0, 1, 1, 1, 0}));
    EXPECT_EQ(Referenz(30, 0),
              (std::vector<std::uint8_t>{0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(Referenz(4001, 0), test::ErwarteteFlags(2000));  // against trial division
    // The shared one, built for a larger limit, begins with the same flags.
    const Flagfeld& gross = test::GemeinsameReferenz(100000);
    ASSERT_GE(gross.Laenge(), 2001u);
    const auto erwartet = test::ErwarteteFlags(2000);
    EXPECT_EQ(std::vector<std::uint8_t>(gross.Daten() + 1, gross.Daten() + 2001),
              std::vector<std::uint8_t>(erwartet.begin() + 1, erwartet.end()));
}

TEST_P(SiebVariante, MatchesTheReferenceForEveryLimitUpToFourThousand)
{
    Flagfeld f;
    for (std::int32_t L = 0; L <= 4000; ++L)
        ASSERT_TRUE(WieReferenz(sieb, f, L));
}

TEST_P(SiebVariante, MatchesTheReferenceAcrossSegmentAndBlockEdges)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    Flagfeld f;
    // Around the ends of the first segments, and of the expansion blocks within them.
    // Parts of 32 KiB within a segment, expansion blocks of 1024 bitmap bytes.
    for (const std::int64_t kante : {Segmentzahlen, 2 * Segmentzahlen, 3 * Segmentzahlen,
                                     std::int64_t{30} * 32768, std::int64_t{30} * 65536,
                                     std::int64_t{30720}, std::int64_t{61440}}) {
        for (std::int64_t d = -64; d <= 64; ++d)
            ASSERT_TRUE(WieReferenz(sieb, f, static_cast<std::int32_t>(kante + d)));
    }
}

TEST_P(SiebVariante, MatchesTheReferenceForRandomLimits)
{
    std::mt19937 zufall(20261230);
    std::uniform_int_distribution<std::int32_t> grenze(0, 10000000);
    Flagfeld f;
    for (int n = 0; n < 40; ++n)
        ASSERT_TRUE(WieReferenz(sieb, f, grenze(zufall)));
}

TEST_P(SiebVariante, EarlierContentsNeverShow)
{
    Flagfeld f;
    // Garbage in the kept storage, then larger and smaller searches.
    suche::IstPrimGroesseSetzen(f, 3000000);
    std::memset(f.Daten(), 0xA5, f.Laenge());
    for (const std::int32_t L : {5000001, 2001, 100001, 777, 6000000, 12, 0, 999, 3})
        ASSERT_TRUE(WieReferenz(sieb, f, L));
}

// The array's bytes past its length read as 0, and a sieve must keep them
// so: the whole-block writes stop where the last index b lies, not at the
// end of the 32-byte block or of the bitmap byte that holds it.
TEST_P(SiebVariante, BytesPastTheLengthStayZero)
{
    Flagfeld f;
    for (std::int32_t L = 0; L <= 4000; ++L) {
        Sieben(sieb, f, L);
        const std::size_t laenge = f.Laenge();
        const std::size_t grenze = (laenge / 32 + 1) * 32;  // the next 32-byte boundary
        for (std::size_t i = laenge; i < grenze; ++i)
            ASSERT_EQ(f.Daten()[i], 0) << "L " << L << ": byte " << i << " of " << laenge;
    }
}

TEST_P(SiebVariante, CountsMatchPiOfPowersOfTen)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    const std::uint64_t pi[] = {4, 25, 168, 1229, 9592, 78498, 664579, 5761455, 50847534};
    Flagfeld f;
    std::int32_t L = 1;
    for (const std::uint64_t erwartet : pi) {
        L *= 10;
        EXPECT_EQ(1 + Sieben(sieb, f, L), erwartet) << L;
        EXPECT_EQ(1 + Kerne().ZaehleGesetzte(f.Daten() + 1, f.Laenge() - 1),
                  erwartet) << L;
    }
}

INSTANTIATE_TEST_SUITE_P(Varianten, SiebVariante, testing::ValuesIn(AlleVarianten),
                         test::Variantenname);

// The largest limits, byte for byte, every variant against one reference.
TEST(Sieb, LargestLimitsMatchTheReferenceByteForByte)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    // Built for the largest first: the smaller is its prefix.
    const Flagfeld& referenz = test::GemeinsameReferenz(suche::Kandidatenzahl(999999999));
    for (const std::int32_t L : {99999999, 999999999}) {
        const std::int32_t b = suche::Kandidatenzahl(L);
        Flagfeld f;
        for (const Kernvariante variante : AlleVarianten) {
            if (!suche::Verfuegbar(variante))
                continue;
            suche::Sieb sieb(suche::KerneFuer(variante));
            Sieben(sieb, f, L);
            ASSERT_EQ(f.Laenge(), static_cast<std::size_t>(b) + 1);
            EXPECT_EQ(std::memcmp(f.Daten() + 1, referenz.Daten() + 1, f.Laenge() - 1), 0)
                << L << " " << suche::Name(variante);
        }
    }
}

// A prime's turns that start before a segment's end cross off into the next
// one, up to a turn's span (almost p bytes) past it. Limits just around the
// ends of late segments, among them last segments shorter than such a span,
// where the sieving primes reach 20000, beyond the small-prime bound of
// 16384; each against a prefix of one reference.
TEST(Sieb, TurnsAcrossLateSegmentEndsMatchTheReference)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    constexpr std::int64_t letzte = std::int64_t{20000} * 20000 / Segmentzahlen + 1;
    const auto grenzeB = static_cast<std::int32_t>(suche::Kandidatenzahl(
        static_cast<std::int32_t>((letzte + 1) * Segmentzahlen)));
    Flagfeld referenz;
    suche::IstPrimGroesseSetzen(referenz, grenzeB);
    test::EinfachSieben(referenz, grenzeB);
    Flagfeld f;
    for (const Kernvariante variante : AlleVarianten) {
        if (!suche::Verfuegbar(variante))
            continue;
        suche::Sieb sieb(suche::KerneFuer(variante));
        for (const std::int64_t segmente : {letzte - 1, letzte})
            for (const std::int64_t d : {-31, -1, 0, 1, 31, 30 * 1000 + 7, 30 * 17000 + 1, 30 * 47000 + 3}) {
                const auto L = static_cast<std::int32_t>(segmente * Segmentzahlen + d);
                Sieben(sieb, f, L);
                ASSERT_EQ(std::memcmp(f.Daten() + 1, referenz.Daten() + 1, f.Laenge() - 1), 0)
                    << L << " " << suche::Name(variante);
            }
    }
}

TEST(Sieb, TheLargestConvertibleLimitSieves)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    // 2^31 - 1, reachable by pasting "$7FFFFFFF": b + 1 bytes, the last sieving prime 46337.
    Flagfeld f;
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()));
    std::vector<std::uint32_t> bloecke(suche::Sieb::Zaehlbloecke(1073741823));
    suche::IstPrimGroesseSetzen(f, 1073741823);
    EXPECT_EQ(1 + sieb.Sieben(f, 1073741823, bloecke), 105097565u);
    EXPECT_EQ(std::accumulate(bloecke.begin(), bloecke.end(), std::uint64_t{1}), 105097565u);
    EXPECT_EQ(bloecke.back(), sieb.Kernsatz().ZaehleGesetzte(f.Daten() + 1073741824 - 4096, 4096));
    EXPECT_EQ(f.Laenge(), 1073741824u);
    EXPECT_EQ(f[1073741823], 1);  // 2^31 - 1 is prime
    EXPECT_EQ(f[1073741822], 0);  // 2^31 - 3 = 5 · 429496729
    EXPECT_EQ(1 + sieb.Kernsatz().ZaehleGesetzte(f.Daten() + 1, f.Laenge() - 1),
              105097565u);  // pi(2^31 - 1)
}

TEST(Flagfeld, SizingKeepsOldBytesAndZeroesNewOnes)
{
    Flagfeld f;
    suche::IstPrimGroesseSetzen(f, 3);
    std::memset(f.Daten(), 7, f.Laenge());
    suche::IstPrimGroesseSetzen(f, 5);
    EXPECT_EQ(Flags(f), (std::vector<std::uint8_t>{7, 7, 7, 7, 0, 0}));
    suche::IstPrimGroesseSetzen(f, 1);
    EXPECT_EQ(Flags(f), (std::vector<std::uint8_t>{7, 7}));

    // Large: grow past the mapping, shrink, grow again within and beyond it.
    for (const std::size_t laenge : {std::size_t{20} << 20, std::size_t{5000}, std::size_t{30} << 20}) {
        const std::size_t alt = f.Laenge();
        std::vector<std::uint8_t> vorher(f.Daten(), f.Daten() + std::min(alt, laenge));
        std::memset(f.Daten(), 0x5A, alt);  // what a search leaves behind
        f.LaengeSetzen(laenge);
        ASSERT_EQ(f.Laenge(), laenge);
        for (std::size_t i = 0; i < std::min(alt, laenge); ++i)
            ASSERT_EQ(f[i], 0x5A) << i;
        for (std::size_t i = alt; i < laenge; ++i)
            ASSERT_EQ(f[i], 0) << i;
    }
    suche::IstPrimGroesseSetzen(f, 0);
    EXPECT_EQ(f.Laenge(), 1u);
}

TEST(Sieb, RefusesBadLengthsWithTheRangeError)
{
    Flagfeld f;
    suche::IstPrimGroesseSetzen(f, 2);
    try {
        suche::IstPrimGroesseSetzen(f, -1);
        FAIL();
    } catch (const plattform::Fehler& e) {
        EXPECT_EQ(e.Art(), plattform::Fehlerart::Bereichspruefung);
    }
    EXPECT_EQ(f.Laenge(), 3u);  // unchanged
    // The sieve refuses an array that does not hold b + 1 bytes.
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()));
    try {
        sieb.Sieben(f, 3);
        FAIL();
    } catch (const plattform::Fehler& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung");
    }
    // And counts for fewer blocks than the flags take, before it writes anything.
    suche::IstPrimGroesseSetzen(f, 8192);
    std::vector<std::uint32_t> bloecke(2, 7);
    try {
        sieb.Sieben(f, 8192, bloecke);
        FAIL();
    } catch (const plattform::Fehler& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung");
    }
    EXPECT_EQ(bloecke, (std::vector<std::uint32_t>{7, 7}));
    EXPECT_EQ(std::count(f.Daten(), f.Daten() + f.Laenge(), 0), 8193);
}

// The memory kernels against plain loops, at every alignment and length near the vector widths.
TEST(Kerne, AgreeWithPlainLoops)
{
    std::mt19937 zufall(7);
    std::vector<std::uint8_t> daten(4096 + 64);
    for (auto& byte : daten)
        byte = zufall() % 7 == 0 ? static_cast<std::uint8_t>(zufall() % 3) : 0;
    std::vector<std::uint8_t> einsen(daten.size());  // flags: 0 or 1
    for (std::size_t i = 0; i < daten.size(); ++i)
        einsen[i] = daten[i] != 0;
    std::vector<std::uint8_t> ziel(daten.size() + 64), erwartet(daten.size() + 64);
    // Bitmap bytes: every bit pattern; sixteen patterns, mostly set, as the pre-sieve's are.
    std::vector<std::uint8_t> bitmap(daten.size());
    for (auto& byte : bitmap)
        byte = static_cast<std::uint8_t>(zufall());
    std::vector<std::vector<std::uint8_t>> muster(16, std::vector<std::uint8_t>(daten.size() + 16));
    for (auto& m : muster)
        for (auto& byte : m)
            byte = static_cast<std::uint8_t>(~(1u << (zufall() % 9)));
    for (const Kernvariante variante : AlleVarianten) {
        if (!suche::Verfuegbar(variante))
            continue;
        const suche::Kerne& kerne = suche::KerneFuer(variante);
        ASSERT_EQ(kerne.variante, variante);
        for (std::size_t start = 0; start < 33; ++start)
            for (const std::size_t n : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 4000}) {
                const std::uint8_t* p = daten.data() + start;
                ASSERT_EQ(kerne.ZaehleGesetzte(einsen.data() + start, n),
                          std::count(einsen.begin() + start, einsen.begin() + start + n, 1))
                    << suche::Name(variante) << " " << start << " " << n;

                std::fill(ziel.begin(), ziel.end(), 0xEE);
                erwartet = ziel;
                std::memcpy(erwartet.data() + start, p, n);
                kerne.Wegschreiben(ziel.data() + start, p, n);
                kerne.Abschliessen();
                ASSERT_EQ(ziel, erwartet) << suche::Name(variante) << " " << start << " " << n;

                std::vector<std::uint8_t> und(n + 1, 0xEE);  // the byte past the end: untouched
                std::copy_n(daten.begin() + 3, n, und.begin());
                kerne.Verunden(und.data(), p, n);
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(und[i], daten[3 + i] & p[i]);
                ASSERT_EQ(und[n], 0xEE);

                std::uint64_t bits = 0;
                for (std::size_t i = 0; i < n; ++i)
                    bits += static_cast<std::uint64_t>(std::popcount(bitmap[start + i]));
                ASSERT_EQ(kerne.BitsZaehlen(bitmap.data() + start, n), bits)
                    << suche::Name(variante) << " " << start << " " << n;

                // Each pattern from a place of its own; the byte past the end untouched.
                for (const std::size_t anzahl : {1, 2, 16}) {
                    const std::uint8_t* von[16];
                    for (std::size_t k = 0; k < anzahl; ++k)
                        von[k] = muster[k].data() + (start + k) % 16;
                    std::fill(ziel.begin(), ziel.end(), 0xEE);
                    erwartet = ziel;
                    for (std::size_t i = 0; i < n; ++i) {
                        std::uint8_t b = 0xFF;
                        for (std::size_t k = 0; k < anzahl; ++k)
                            b &= von[k][i];
                        erwartet[start + i] = b;
                    }
                    kerne.AlleVerunden(ziel.data() + start, von, anzahl, n);
                    ASSERT_EQ(ziel, erwartet) << suche::Name(variante) << " " << start << " " << n
                                              << " patterns " << anzahl;
                }
            }
    }
}

// The masks cover exactly the n bytes: the bytes behind them are all set, and
// no mask bit or mask beyond the n bytes may show them (the sanitizers also
// catch a read past the array, which holds just the n bytes and the guard).
TEST(Kerne, MasksSeeNothingPastTheEnd)
{
    std::mt19937 zufall(11);
    for (const Kernvariante variante : AlleVarianten) {
        if (!suche::Verfuegbar(variante))
            continue;
        const suche::Kerne& kerne = suche::KerneFuer(variante);
        for (std::size_t n = 0; n <= 200; ++n) {
            std::vector<std::uint8_t> daten(n + 64, 0xFF);  // the guard: all set
            for (std::size_t i = 0; i < n; ++i)
                daten[i] = zufall() % 3 == 0 ? static_cast<std::uint8_t>(1 + zufall() % 255) : 0;
            std::uint64_t masken[6];
            std::fill(std::begin(masken), std::end(masken), 0xA5A5A5A5A5A5A5A5u);
            kerne.Masken(daten.data(), n, masken);
            const std::size_t genutzt = (n + 63) / 64;
            for (std::size_t i = 0; i < 64 * genutzt; ++i)
                ASSERT_EQ((masken[i / 64] >> (i % 64)) & 1, std::uint64_t{i < n && daten[i] != 0})
                    << suche::Name(variante) << " n " << n << " bit " << i;
            for (std::size_t m = genutzt; m < std::size(masken); ++m)
                ASSERT_EQ(masken[m], 0xA5A5A5A5A5A5A5A5u) << suche::Name(variante) << " n " << n;
        }
    }
}

// A variant this processor cannot run falls back to the portable kernels.
TEST(Kerne, UnavailableVariantsFallBackToPortable)
{
    for (const Kernvariante variante : AlleVarianten)
        EXPECT_EQ(suche::KerneFuer(variante).variante,
                  suche::Verfuegbar(variante) ? variante : Kernvariante::Portabel);
    EXPECT_EQ(suche::KerneFuer(Kernvariante::Portabel).Ausdehnen, nullptr);
}

// The sieve works with the kernel table it is given and hands that same table
// on to the counting and listing: nothing below the window picks another.
TEST(Kerne, TheSieveHandsOnTheTableItWasGiven)
{
    for (const Kernvariante variante : AlleVarianten) {
        const suche::Kerne& kerne = suche::KerneFuer(variante);
        suche::Sieb sieb(kerne, 1);
        EXPECT_EQ(&sieb.Kernsatz(), &kerne) << suche::Name(variante);
    }
}
