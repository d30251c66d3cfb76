#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plattform/fehler.h"
#include "referenz.h"
#include "search/sieb.h"

using suche::Flagfeld;

namespace {

std::vector<std::uint8_t> Flags(const Flagfeld& f)
{
    return {f.Daten(), f.Daten() + f.Laenge()};
}

// Runs sizing and sieve as a search does, and returns the flags 1..b.
std::vector<std::uint8_t> SiebFuer(Flagfeld& f, std::int32_t L)
{
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::IstPrimGroesseSetzen(f, b);
    suche::Sieben(f, b);
    auto flags = Flags(f);
    flags[0] = 0;  // index 0 stands for 1 and is never written
    return flags;
}

std::int64_t Zaehle(const Flagfeld& f)
{
    std::int64_t c = 1;
    for (std::size_t i = 1; i < f.Laenge(); ++i)
        c += f[i];
    return c;
}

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

TEST(Sieb, MatchesTrialDivisionForEveryLimitUpToFourThousand)
{
    Flagfeld f;
    for (std::int32_t L = 0; L <= 4000; ++L)
        ASSERT_EQ(SiebFuer(f, L), test::ErwarteteFlags(suche::Kandidatenzahl(L))) << L;
}

TEST(Sieb, SmallLimitsGiveTheDocumentedFlags)
{
    Flagfeld f;
    EXPECT_EQ(SiebFuer(f, 1), (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(SiebFuer(f, 8), (std::vector<std::uint8_t>{0, 1, 1, 1}));
    EXPECT_EQ(SiebFuer(f, 9), (std::vector<std::uint8_t>{0, 1, 1, 1, 0}));
    EXPECT_EQ(SiebFuer(f, 30),
              (std::vector<std::uint8_t>{0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1}));
}

TEST(Sieb, LargeLimitsMatchTrialDivisionNearTheTop)
{
    Flagfeld f;
    for (const std::int32_t L : {1000003, 9999991, 10000019}) {
        const std::int32_t b = suche::Kandidatenzahl(L);
        SiebFuer(f, L);
        for (std::int32_t i = b - 3000; i <= b; ++i)
            ASSERT_EQ(f[static_cast<std::size_t>(i)], test::IstPrimzahl(2 * std::int64_t{i} + 1))
                << 2 * i + 1;
    }
}

TEST(Sieb, CountsMatchPiOfPowersOfTen)
{
    const std::int64_t pi[] = {4, 25, 168, 1229, 9592, 78498, 664579, 5761455, 50847534};
    Flagfeld f;
    std::int32_t L = 1;
    for (const std::int64_t erwartet : pi) {
        L *= 10;
        SiebFuer(f, L);
        EXPECT_EQ(Zaehle(f), erwartet) << L;
    }
}

TEST(Sieb, EarlierContentsNeverShow)
{
    Flagfeld f;
    // Garbage left in the kept storage, then a larger and a smaller search.
    suche::IstPrimGroesseSetzen(f, 5000);
    std::memset(f.Daten(), 0xA5, f.Laenge());
    const auto erst = SiebFuer(f, 2001);
    EXPECT_EQ(erst, test::ErwarteteFlags(1000));
    const auto gross = SiebFuer(f, 100001);
    EXPECT_EQ(gross, test::ErwarteteFlags(50000));
    Flagfeld frisch;
    EXPECT_EQ(SiebFuer(f, 777), SiebFuer(frisch, 777));
}

TEST(Sieb, SizingKeepsOldBytesAndZeroesNewOnes)
{
    Flagfeld f;
    suche::IstPrimGroesseSetzen(f, 3);
    std::memset(f.Daten(), 7, f.Laenge());
    suche::IstPrimGroesseSetzen(f, 5);
    EXPECT_EQ(Flags(f), (std::vector<std::uint8_t>{7, 7, 7, 7, 0, 0}));
    suche::IstPrimGroesseSetzen(f, 1);
    EXPECT_EQ(Flags(f), (std::vector<std::uint8_t>{7, 7}));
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
    try {
        suche::Sieben(f, 3);
        FAIL();
    } catch (const plattform::Fehler& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung");
    }
}
