// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fallname.h"
#include "plattform/fehler.h"
#include "plattform/konvertierung.h"
#include "plattform/prozessoren.h"
#include "plattform/seitenbereich.h"
#include "plattform/speicherlage.h"
#include "plattform/zahlformat.h"
#include "prozessspeicher.h"
#include "search/flagfeld.h"
#include "speicherbaum.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

using plattform::Fehler;
using plattform::Fehlerart;
using plattform::GanzzahlAusText;

TEST(Fehler, KindsCarryTheirGermanTexts)
{
    EXPECT_STREQ(Fehler(Fehlerart::Bereichspruefung).what(), "Fehler bei Bereichsprüfung");
    EXPECT_STREQ(Fehler(Fehlerart::Ueberlauf).what(), "Integerüberlauf");
    EXPECT_STREQ(Fehler(Fehlerart::Speichermangel).what(), "Zu wenig Arbeitsspeicher");
    EXPECT_STREQ(Fehler(Fehlerart::Konvertierung, "1a").what(),
                 "'1a' ist kein gültiger Integerwert");
    // The text is put in as it stands, even if it holds "%s" itself.
    EXPECT_STREQ(Fehler(Fehlerart::Konvertierung, "%s").what(),
                 "'%s' ist kein gültiger Integerwert");
    EXPECT_EQ(Fehler(Fehlerart::Ueberlauf).Art(), Fehlerart::Ueberlauf);
    // A pasted NUL does not cut the text short.
    using namespace std::string_literals;
    EXPECT_EQ(Fehler(Fehlerart::Konvertierung, "1\0a"s).Text(),
              "'1\0a' ist kein gültiger Integerwert"s);
}

struct Angenommen {
    const char* text;
    std::int32_t wert;
};

void PrintTo(const Angenommen& a, std::ostream* aus) { *aus << '"' << a.text << '"'; }

class Konvertierung : public testing::TestWithParam<Angenommen> {};

TEST_P(Konvertierung, Accepts)
{
    EXPECT_EQ(GanzzahlAusText(GetParam().text), GetParam().wert) << GetParam().text;
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(Table, Konvertierung, testing::Values(
    Angenommen{"0", 0}, Angenommen{"7", 7}, Angenommen{"007", 7},
    Angenommen{"20000", 20000}, Angenommen{"999999999", 999999999},
    Angenommen{"   42", 42}, Angenommen{"+5", 5}, Angenommen{"-5", -5},
    Angenommen{"-0", 0}, Angenommen{"  -12", -12},
    Angenommen{"2147483647", kMax}, Angenommen{"-2147483648", kMin},
    Angenommen{"0000000000002147483647", kMax},
    Angenommen{"$7FFFFFFF", kMax}, Angenommen{"$1f", 31}, Angenommen{"x1F", 31},
    Angenommen{"X10", 16}, Angenommen{"0x10", 16}, Angenommen{"0XfF", 255},
    Angenommen{"-$80000000", kMin}, Angenommen{"+0x7fffffff", kMax},
    Angenommen{" $0", 0}, Angenommen{"$00000000000A", 10}),
                         test::Fallname{});

class KonvertierungAbgelehnt : public testing::TestWithParam<const char*> {};

TEST_P(KonvertierungAbgelehnt, RefusesWithTheTextInTheMessage)
{
    const std::string text = GetParam();
    try {
        GanzzahlAusText(text);
        FAIL() << "accepted: '" << text << "'";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.Art(), Fehlerart::Konvertierung);
        EXPECT_EQ(std::string(f.what()), "'" + text + "' ist kein gültiger Integerwert");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KonvertierungAbgelehnt, testing::Values(
    "", " ", "+", "-", "$", "x", "0x", "-$", "abc", "12a", "1 ", "1 2", " +", "+-1",
    "--1", "++1", "\t1", "1\n", "1.5", "1,5", "1e3", "2147483648", "-2147483649",
    "99999999999999999999999", "$80000000", "$FFFFFFFF", "$100000000", "0x$1", "$-1",
    "$G", "0xg", "\xc3\xa4", "0b101", "٣"),
                         test::Fallname{});

struct Festkomma {
    double wert;
    const char* trenner;
    const char* text;
};

void PrintTo(const Festkomma& f, std::ostream* aus) { *aus << f.wert; }

class FestkommaFormat : public testing::TestWithParam<Festkomma> {};

TEST_P(FestkommaFormat, TwoDecimalsRoundedWithTheGivenSeparator)
{
    EXPECT_EQ(plattform::FestkommaText(GetParam().wert, 2, GetParam().trenner), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FestkommaFormat, testing::Values(
    Festkomma{0.0, ",", "0,00"}, Festkomma{0.004, ",", "0,00"}, Festkomma{0.006, ",", "0,01"},
    Festkomma{1.5, ".", "1.50"}, Festkomma{9.999, ",", "10,00"},
    Festkomma{12345.678, ",", "12345,68"}, Festkomma{-0.25, ",", "-0,25"},
    Festkomma{3.14159, "\xd9\xab", "3\xd9\xab" "14"}),
                         test::Fallname{});

TEST(GanzzahlText, PlainDecimal)
{
    EXPECT_EQ(plattform::GanzzahlText(0), "0");
    EXPECT_EQ(plattform::GanzzahlText(50847534), "50847534");
    EXPECT_EQ(plattform::GanzzahlText(-12), "-12");
}

// The memory guard refuses what plainly exceeds the reading, and reads only
// when the estimate from its last reading is used up.
TEST(Speicherwaechter, RefusesWhatExceedsTheReadingAndReadsRarely)
{
    int lesungen = 0;
    std::optional<std::uint64_t> frei = 100;
    plattform::Speicherwaechter waechter([&] {
        ++lesungen;
        return frei;
    });
    EXPECT_THROW(waechter.Anfordern(101), std::bad_alloc);
    EXPECT_EQ(lesungen, 1);
    for (int i = 0; i < 10; ++i)
        waechter.Anfordern(10);  // 100 in all: one reading covers them
    EXPECT_EQ(lesungen, 2);
    waechter.Anfordern(1);  // the estimate is used up: read again
    EXPECT_EQ(lesungen, 3);
    frei = 5;
    waechter.Vergessen();
    EXPECT_THROW(waechter.Anfordern(6), std::bad_alloc);
    frei = std::nullopt;  // the system cannot tell: the allocation decides
    EXPECT_NO_THROW(waechter.Anfordern(std::uint64_t{1} << 60));
}

TEST(Speicherwaechter, TheSystemsReadingIsPlausible)
{
    const std::optional<std::uint64_t> frei = plattform::SystemSpeicherFrei();
#if defined(__linux__) || defined(_WIN32)
    ASSERT_TRUE(frei.has_value());
    EXPECT_GT(*frei, std::uint64_t{1} << 20);  // this test runs, so a megabyte is left
    EXPECT_LT(*frei, std::uint64_t{1} << 50);
#else
    EXPECT_FALSE(frei.has_value());
#endif
}

// Under an address space limit what the process already maps counts: the
// guard refuses what would not fit beside it, before anything is mapped.
TEST(Speicherwaechter, TheAddressSpaceLimitCountsWhatTheProcessMaps)
{
#if defined(__linux__) && !defined(PRIMZAHL_SANITIZE) && !defined(PRIMZAHL_TSAN)
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &alt), 0);
    if (alt.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(plattform::AdressraumFrei(), std::nullopt);
    }
    const std::uint64_t seite = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t haelt = test::Speicherstand().adressraum;
    const std::uint64_t grenze = haelt + (std::uint64_t{512} << 20);
    if (alt.rlim_max != RLIM_INFINITY && alt.rlim_max < grenze)
        GTEST_SKIP() << "the hard limit leaves no room for the test";
    rlimit neu = alt;
    neu.rlim_cur = grenze;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &neu), 0);
    struct Zurueck {
        rlimit alt;
        ~Zurueck() { setrlimit(RLIMIT_AS, &alt); }
    } zurueck{alt};

    // Stand-in readings of what the process maps: 1000 pages, and more than the limit.
    const std::string statm = testing::TempDir() + "primzahl-statm-" + std::to_string(getpid());
    std::ofstream(statm) << "1000 20 10 1 0 5 0\n";
    EXPECT_EQ(plattform::AdressraumFrei(statm), grenze - 1000 * seite - plattform::AdressraumReserve);
    std::ofstream(statm) << grenze / seite + 1 << " 20 10 1 0 5 0\n";
    EXPECT_EQ(plattform::AdressraumFrei(statm), 0u);
    std::remove(statm.c_str());

    // The process's own reading, and the guard of an array: 600 MB do not fit, 300 MB do.
    const std::optional<std::uint64_t> frei = plattform::SystemSpeicherFrei();
    ASSERT_TRUE(frei.has_value());
    EXPECT_LE(*frei, (std::uint64_t{512} << 20) - plattform::AdressraumReserve);
    EXPECT_GT(*frei, std::uint64_t{400} << 20);
    suche::Flagfeld feld;
    EXPECT_THROW(feld.LaengeSetzen(std::size_t{600} << 20), std::bad_alloc);
    EXPECT_EQ(feld.Laenge(), 0u);
    EXPECT_LT(test::Speicherstand().adressraum, haelt + (std::uint64_t{64} << 20));
    EXPECT_NO_THROW(feld.LaengeSetzen(std::size_t{300} << 20));
#else
    GTEST_SKIP() << "address space limits are Linux's; the sanitizers map far beyond any";
#endif
}

// A run aligned for huge pages is mapped a huge page larger than asked; the
// part before and after the aligned run goes back at once, and all of it when
// the run is freed. 64 runs of 4 MiB held at once map 256 MiB, and none once freed.
TEST(Seitenbereich, HoldsNoAddressSpaceBeyondItsRuns)
{
    if (test::Speicherstand().adressraum == 0)
        GTEST_SKIP() << "needs this process's mapped size, which only Linux tells here";
    constexpr std::size_t Lauf = std::size_t{4} << 20;
    constexpr std::size_t Spiel = std::size_t{8} << 20;  // whatever else the process maps meanwhile
    std::vector<plattform::Seitenbereich> laeufe(64);
    const std::size_t vorher = test::Speicherstand().adressraum;
    for (plattform::Seitenbereich& lauf : laeufe) {
        lauf.GroesseSetzen(Lauf);
        lauf.Daten()[Lauf - 1] = 1;
    }
    EXPECT_LE(test::Speicherstand().adressraum, vorher + laeufe.size() * Lauf + Spiel);
    for (plattform::Seitenbereich& lauf : laeufe)
        lauf.Freigeben();
    EXPECT_LE(test::Speicherstand().adressraum, vorher + Spiel);
    // Grown and shrunk in steps, one run's mapping follows its size.
    plattform::Seitenbereich lauf;
    for (std::size_t mib = 1; mib <= 64; ++mib)
        lauf.GroesseSetzen(mib << 20);
    for (std::size_t mib = 64; mib >= 1; --mib)
        lauf.GroesseSetzen(mib << 20);
    EXPECT_LE(test::Speicherstand().adressraum, vorher + (std::size_t{1} << 20) + Spiel);
}

#if defined(__linux__)
namespace {

struct Quote {
    std::string gruppe, quota, periode;
    std::string v1 = "";  // v1's mount of the cpu controller; empty: v2
};

struct Quotenlage {
    const char* name;
    std::string gruppen;  // /proc/self/cgroup
    std::vector<Quote> quoten;
    std::optional<unsigned> prozessoren;
};

void PrintTo(const Quotenlage& lage, std::ostream* aus) { *aus << lage.name; }

class Prozessorquoten : public testing::TestWithParam<Quotenlage> {};

// The smallest quota of any level counts, wherever it is on the way to the root.
TEST_P(Prozessorquoten, TheSmallestOfAnyLevelCounts)
{
    const Quotenlage& lage = GetParam();
    test::Speicherbaum baum;
    baum.Datei("proc/self/cgroup", lage.gruppen);
    baum.Ordner("sys/fs/cgroup");
    for (const Quote& quote : lage.quoten)
        baum.CpuQuote(quote.gruppe, quote.quota, quote.periode, quote.v1);
    const plattform::Speicherdateien orte = baum.Dateien();
    EXPECT_EQ(plattform::GruppenProzessoren(orte.gruppen), lage.prozessoren);
}

INSTANTIATE_TEST_SUITE_P(Lagen, Prozessorquoten, testing::Values(
    Quotenlage{"v2, a quota on the own group", "0::/a\n", {{"/a", "300000", "100000"}}, 3},
    Quotenlage{"v2, 3 in the group, 2 above it", "0::/eltern/kind\n",
               {{"/eltern", "200000", "100000"}, {"/eltern/kind", "300000", "100000"}}, 2},
    Quotenlage{"v2, 2 in the group, 3 above it", "0::/eltern/kind\n",
               {{"/eltern", "300000", "100000"}, {"/eltern/kind", "200000", "100000"}}, 2},
    // The least in the middle, in periods of their own: 5, 3, none.
    Quotenlage{"v2, the middle of three levels", "0::/oma/eltern/kind\n",
               {{"/oma", "250000", "50000"}, {"/oma/eltern", "90000", "30000"},
                {"/oma/eltern/kind", "max", "100000"}}, 3},
    Quotenlage{"v2, no level has one", "0::/a/b\n",
               {{"/a", "max", "100000"}, {"/a/b", "max", "100000"}}, std::nullopt},
    Quotenlage{"v1, 3 in the group, 2 above it", "4:cpu,cpuacct:/eltern/kind\n",
               {{"/eltern", "200000", "100000", "cpu,cpuacct"},
                {"/eltern/kind", "300000", "100000", "cpu,cpuacct"}}, 2},
    Quotenlage{"v1, 2 in the group, none above it", "4:cpu,cpuacct:/eltern/kind\n",
               {{"", "-1", "100000", "cpu,cpuacct"}, {"/eltern", "-1", "100000", "cpu,cpuacct"},
                {"/eltern/kind", "150000", "100000", "cpu,cpuacct"}}, 2},
    Quotenlage{"v1, the cpu controller mounted alone", "3:cpu:/a\n1:name=systemd:/a\n",
               {{"/a", "400000", "100000", "cpu"}}, 4},
    // Mounted with the controllers it shares a hierarchy with, under their names.
    Quotenlage{"v1, cpu mounted with cpuset", "5:cpuset,cpu,cpuacct:/a\n",
               {{"/a", "200000", "100000", "cpuset,cpu,cpuacct"}}, 2},
    // Inside a container the mount is the container's own group, while
    // /proc/self/cgroup names its whole path: the quota of the level it sees.
    Quotenlage{"v2, a container's own group at the mount", "0::/kubepods/pod1/c1\n",
               {{"", "300000", "100000"}, {"/c1", "max", "100000"}}, 3},
    // Both hierarchies name the process's group: the smaller of the two.
    Quotenlage{"v1 and v2 at once", "4:cpu,cpuacct:/a\n0::/a\n",
               {{"/a", "300000", "100000", "cpu,cpuacct"}, {"/a", "200000", "100000"}}, 2}),
                         test::Fallname{});

}  // namespace
#endif
