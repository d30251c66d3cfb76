// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fenster_attrappe.h"
#include "referenz.h"
#include "search/auflistung.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/sieb.h"

namespace {

// Checks the prime listing against fixed expected lines and against itself. Auflisten takes a
// limit through the whole path, from sizing the flags and sieving to counting and listing into a
// FensterAttrappe, and hands back the count with the captured lines. The tests then compare these
// with a table of known limits, with a run that has the listing turned off, with the other kernel
// variants and with primes found by test::IstPrimzahl.
struct Liste {
    std::int32_t anzahl;
    std::vector<std::string> zeilen;
};

// The flags must be sized for b before sieving, and the same b goes to the count. Sieving and
// listing share one kernel set, so `variante` covers both. The result holds its own copy of the
// lines, as f and fenster end with the call.
Liste Auflisten(std::int32_t L, bool anzeigen = true,
               suche::Kernvariante variante = suche::Kernvariante::Portabel)
{
    suche::Flagfeld f;
    suche::Sieb sieb(suche::KerneFuer(variante));
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::IstPrimGroesseSetzen(f, b);
    sieb.Sieben(f, b);
    test::FensterAttrappe fenster;
    const auto c =
        suche::ZaehleUndListe(f, L, b, suche::Spaltenbreite(L), anzeigen, fenster, sieb.Kernsatz());
    return {c, fenster.zeilen};
}

struct Fall {
    std::int32_t L;
    std::int32_t anzahl;
    std::vector<std::string> zeilen;  // all of them, or the first ones
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall;
// failures then name the limit rather than dump the struct.
void PrintTo(const Fall& fall, std::ostream* aus) { *aus << "L = " << fall.L; }

class Auflistung : public testing::TestWithParam<Fall> {};

}  // namespace

TEST(Spaltenbreite, IsDigitsPlusOne)
{
    struct F { std::int32_t L, w; };
    for (const F f : {F{1, 2}, F{2, 2}, F{9, 2}, F{10, 3}, F{99, 3}, F{100, 4}, F{999, 4},
                      F{1000, 5}, F{99999999, 9}, F{100000000, 10}, F{999999999, 10},
                      F{2147483647, 11}})
        EXPECT_EQ(suche::Spaltenbreite(f.L), f.w) << f.L;
}

TEST_P(Auflistung, LinesOfFiveRightAligned)
{
    const Fall& fall = GetParam();
    const Liste liste = Auflisten(fall.L);
    EXPECT_EQ(liste.anzahl, fall.anzahl);
    // ASSERT rather than EXPECT: the loop below indexes by the expected lines and would run past a
    // shorter listing.
    ASSERT_GE(liste.zeilen.size(), fall.zeilen.size());
    for (std::size_t i = 0; i < fall.zeilen.size(); ++i)
        EXPECT_EQ(liste.zeilen[i], fall.zeilen[i]) << "line " << i;
    // Every line but the last holds five fields, and the last one is never empty.
    const auto w = static_cast<std::size_t>(suche::Spaltenbreite(fall.L));
    // Rounds up: 26 primes give 30 / 5 = 6 lines, and none give 4 / 5 = 0.
    EXPECT_EQ(liste.zeilen.size(), (static_cast<std::size_t>(fall.anzahl) + 4) / 5);
    for (std::size_t i = 0; i + 1 < liste.zeilen.size(); ++i)
        EXPECT_EQ(liste.zeilen[i].size(), 5 * w);
    // With a count of 0 the unsigned subtraction below would wrap. For 26 primes and w = 4 it
    // gives 25 % 5 * 4 + 4 = 4, the length of " 101".
    if (!liste.zeilen.empty()) {
        EXPECT_EQ(liste.zeilen.back().size(),
                  (static_cast<std::size_t>(fall.anzahl) - 1) % 5 * w + w);
    }
}

// Limits 9 and 10, like 99 and 100, hold the same primes and differ only in column width. The
// limit forms the test name, so each may appear once and none may be negative.
INSTANTIATE_TEST_SUITE_P(Table, Auflistung, testing::Values(
    Fall{0, 0, {}},
    Fall{1, 0, {}},
    Fall{2, 1, {" 2"}},
    Fall{3, 2, {" 2 3"}},
    Fall{9, 4, {" 2 3 5 7"}},
    Fall{10, 4, {"  2  3  5  7"}},
    Fall{11, 5, {"  2  3  5  7 11"}},
    Fall{30, 10, {"  2  3  5  7 11", " 13 17 19 23 29"}},
    Fall{99, 25, {"  2  3  5  7 11", " 13 17 19 23 29", " 31 37 41 43 47",
                  " 53 59 61 67 71", " 73 79 83 89 97"}},
    Fall{100, 25, {"   2   3   5   7  11", "  13  17  19  23  29", "  31  37  41  43  47",
                   "  53  59  61  67  71", "  73  79  83  89  97"}},
    Fall{101, 26, {"   2   3   5   7  11", "  13  17  19  23  29", "  31  37  41  43  47",
                   "  53  59  61  67  71", "  73  79  83  89  97", " 101"}},
    Fall{1000, 168, {"    2    3    5    7   11"}}),
    [](const auto& info) { return "L" + std::to_string(info.param.L); });

TEST(Auflistung, LastLineOfAThousand)
{
    // 168 primes leave 168 % 5 = 3 for the last line, each in 5 positions.
    const Liste liste = Auflisten(1000);
    EXPECT_EQ(liste.zeilen.back(), "  983  991  997");
}

TEST(Auflistung, ListingOffGivesNoLinesAndTheSameCount)
{
    for (const std::int32_t L : {1, 2, 30, 1000, 100000}) {
        const Liste an = Auflisten(L, true);
        const Liste aus = Auflisten(L, false);
        EXPECT_TRUE(aus.zeilen.empty()) << L;
        EXPECT_EQ(an.anzahl, aus.anzahl) << L;
    }
}

TEST(Auflistung, EveryVariantGivesTheSameLinesAndCount)
{
    for (const std::int32_t L : {2, 3, 97, 1000, 123457, 2000003}) {
        const Liste portabel = Auflisten(L, true);
        for (const auto variante : {suche::Kernvariante::SSE2, suche::Kernvariante::AVX2,
                                    suche::Kernvariante::NEON}) {
            // A variant this machine can't run is skipped, not failed.
            if (!suche::Verfuegbar(variante))
                continue;
            const Liste an = Auflisten(L, true, variante);
            EXPECT_EQ(an.zeilen, portabel.zeilen) << L << " " << suche::Name(variante);
            EXPECT_EQ(an.anzahl, portabel.anzahl);
            EXPECT_EQ(Auflisten(L, false, variante).anzahl, portabel.anzahl);
        }
    }
}

TEST(Auflistung, LinesJoinedGiveEveryPrimeInOrder)
{
    const Liste liste = Auflisten(20000);
    std::vector<std::int64_t> primzahlen;
    // 20000 has five digits, so each field is 6 wide; std::stoll skips the padding in front.
    for (const auto& zeile : liste.zeilen)
        for (std::size_t pos = 0; pos < zeile.size(); pos += 6)
            primzahlen.push_back(std::stoll(zeile.substr(pos, 6)));
    std::vector<std::int64_t> erwartet;
    for (std::int64_t n = 2; n <= 20000; ++n)
        if (test::IstPrimzahl(n))
            erwartet.push_back(n);
    EXPECT_EQ(primzahlen, erwartet);
}
