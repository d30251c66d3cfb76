// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "fenster_attrappe.h"
#include "plattform/fehler.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/sieb.h"
#include "search/suche.h"

using namespace std::chrono_literals;
using Protokoll = std::vector<std::string>;

namespace {

// A clock that logs each reading into the window's protocol, so the timed
// span can be placed among the window operations.
struct Testuhr {
    test::FensterAttrappe& fenster;
    // Readings are handed out front first, one for each call. Once they run out the clock answers
    // zero, so front() is not called on an empty deque.
    std::deque<std::chrono::nanoseconds> werte;
    std::chrono::nanoseconds operator()()
    {
        fenster.protokoll.push_back("Uhr");
        const auto wert = werte.empty() ? 0ns : werte.front();
        if (!werte.empty())
            werte.pop_front();
        return wert;
    }
};

// Window, flags and sieve live together in one object, so a second Starte works on the flag array
// and the window contents the first one left. Tests that need a fresh state make a new Suche.
struct Suche {
    test::FensterAttrappe fenster;
    suche::Flagfeld IstPrim;
    suche::Sieb sieb{suche::KerneFuer(suche::BesteVariante())};

    // The default readings are equal, so the span is zero and the window shows "0,00 sek.".
    void Starte(const std::string& text, bool anzeigen,
                std::deque<std::chrono::nanoseconds> uhrzeiten = {1s, 1s})
    {
        fenster.bisText = text;
        fenster.anzeigen = anzeigen;
        // Only the protocol starts afresh. Lines, count and time keep their old contents, which
        // lets a test see whether the search itself cleared or kept them.
        fenster.protokoll.clear();
        suche::SuchePrimzahlen(fenster, IstPrim, sieb, ",", Testuhr{fenster, std::move(uhrzeiten)});
    }
};

}  // namespace

TEST(Suche, OperationsInTheirOrder)
{
    Suche s;
    s.Starte("30", true, {5s, 5s + 1234ms});
    // Both readings stand between "Anzeigen?" and "Liste": the span covers neither emptying the
    // old list nor filling the new one. 1234 ms come out as 1,23.
    EXPECT_EQ(s.fenster.protokoll,
              (Protokoll{"BisText", "crHourGlass", "Leeren", "Anzeigen?", "Uhr", "Uhr", "Liste",
                         "Anzahl 10", "Zeit 1,23 sek.", "crDefault"}));
    // Five primes to a line, each right-aligned behind a space at a common width; the ten primes
    // up to 30 fill exactly two lines.
    EXPECT_EQ(s.fenster.zeilen, (std::vector<std::string>{"  2  3  5  7 11", " 13 17 19 23 29"}));
}

TEST(Suche, EmptyFieldOnlyShowsTheMessage)
{
    Suche s;
    s.fenster.zeilen = {"alte Zeile"};
    s.Starte("", true);
    // The search stops before the hourglass is set, so there is no cursor to restore and the list
    // is not emptied either.
    EXPECT_EQ(s.fenster.protokoll, (Protokoll{"BisText", "Fehlermeldung Der Wert für BIS fehlt!"}));
    EXPECT_EQ(s.fenster.zeilen, (std::vector<std::string>{"alte Zeile"}));
    EXPECT_EQ(s.fenster.anzahl, "alt");
    EXPECT_EQ(s.fenster.zeit, "alt");
    EXPECT_EQ(s.IstPrim.Laenge(), 0u);
}

TEST(Suche, ConversionErrorClearsTheListKeepsTheLabelsAndRestoresTheCursor)
{
    // 2147483648 is one more than a signed 32-bit integer holds. A trailing blank is refused,
    // while leading blanks are accepted, as "   +11" in TypicalLimits shows.
    for (const std::string text : {"abc", " ", "2147483648", "12 "}) {
        Suche s;
        s.fenster.zeilen = {"alte Zeile"};
        try {
            s.Starte(text, true);
            FAIL() << text;
        } catch (const plattform::Fehler& f) {
            EXPECT_EQ(std::string(f.what()), "'" + text + "' ist kein gültiger Integerwert");
        }
        // The text is converted after the list is emptied but before the checkbox and the clock
        // are read, hence neither "Anzeigen?" nor "Uhr" appears.
        EXPECT_EQ(s.fenster.protokoll, (Protokoll{"BisText", "crHourGlass", "Leeren", "crDefault"}));
        EXPECT_TRUE(s.fenster.zeilen.empty());
        EXPECT_EQ(s.fenster.anzahl, "alt");
        EXPECT_EQ(s.fenster.zeit, "alt");
        EXPECT_EQ(s.fenster.zeiger, suche::Mauszeiger::crDefault);
    }
}

TEST(Suche, LimitsBelowTwoHaveNoPrimes)
{
    // These all convert, down to the smallest signed 32-bit value, so they end in a normal result
    // of zero and not in an error.
    for (const std::string text : {"1", "0", "-1", "-2", "-3", "-2147483648", "00"}) {
        for (const bool anzeigen : {false, true}) {
            Suche s;
            s.Starte(text, anzeigen);
            EXPECT_EQ(s.fenster.anzahl, "0") << text;
            EXPECT_TRUE(s.fenster.zeilen.empty()) << text;
            EXPECT_EQ(s.fenster.zeit, "0,00 sek.") << text;
            EXPECT_EQ(s.fenster.zeiger, suche::Mauszeiger::crDefault);
        }
    }
}

TEST(Suche, TypicalLimits)
{
    struct Fall {
        const char* text;
        bool anzeigen;
        const char* anzahl;
        std::vector<std::string> zeilen;
    };
    // "$1E" is hexadecimal for 30 and must give the same two lines as that limit. With the listing
    // off, 20000 still yields its count but no lines.
    for (const Fall& fall : {Fall{"2", true, "1", {" 2"}}, Fall{"007", true, "4", {" 2 3 5 7"}},
                             Fall{"20000", false, "2262", {}}, Fall{"$1E", true, "10",
                             {"  2  3  5  7 11", " 13 17 19 23 29"}},
                             Fall{"   +11", true, "5", {"  2  3  5  7 11"}}}) {
        Suche s;
        s.Starte(fall.text, fall.anzeigen);
        EXPECT_EQ(s.fenster.anzahl, fall.anzahl) << fall.text;
        EXPECT_EQ(s.fenster.zeilen, fall.zeilen) << fall.text;
    }
}

TEST(Suche, TimeIsTheMonotonicSpanWithTwoDecimals)
{
    struct Fall {
        std::chrono::nanoseconds t0, t1;
        const char* zeit;
    };
    // The first two cases lie one nanosecond either side of 5 ms, where the second decimal rounds
    // up. The third spans 3 ms across the 24-hour mark of 86400000 ms. The last shows that seconds
    // are not split into minutes, and that the half in 61.995 comes out as 61,99.
    for (const Fall& fall : {Fall{0ns, 4999999ns, "0,00 sek."}, Fall{0ns, 5000001ns, "0,01 sek."},
                             Fall{86399999ms, 86400002ms, "0,00 sek."},
                             Fall{1h, 1h + 61s + 995ms, "61,99 sek."}}) {
        Suche s;
        s.Starte("100", false, {fall.t0, fall.t1});
        EXPECT_EQ(s.fenster.zeit, fall.zeit);
    }
    // The real clock never runs backwards: a span of its own readings is never
    // negative, however long the sieve takes on a busy machine.
    Suche s;
    s.fenster.bisText = "1000";
    suche::SuchePrimzahlen(s.fenster, s.IstPrim, s.sieb, ".");
    const std::string& zeit = s.fenster.zeit;  // "S.HH sek.", S one digit or more
    const auto ziffer = [](char z) { return z >= '0' && z <= '9'; };
    const std::size_t punkt = zeit.find('.');
    // Without a point, find gives npos, and adding that to begin() would leave the string; the
    // minimum turns it into end().
    const auto sekunden = zeit.begin() + static_cast<std::ptrdiff_t>(std::min(punkt, zeit.size()));
    // The length is compared before the digits are indexed. The 8 is the point, two decimals and
    // the five characters of " sek.", so "0.00 sek." has its point at 1 and 9 characters.
    EXPECT_TRUE(punkt != std::string::npos && punkt > 0 && std::all_of(zeit.begin(), sekunden, ziffer) &&
                zeit.size() == punkt + 8 && ziffer(zeit[punkt + 1]) && ziffer(zeit[punkt + 2]) &&
                zeit.compare(punkt + 3, 5, " sek.") == 0)
        << zeit;
}

TEST(Suche, RepeatedAndShrinkingSearchesGiveTheSameResultAsAFirstOne)
{
    Suche wieder;
    wieder.Starte("5000", true);
    // A copy, because the next run rewrites the window's lines.
    const auto zeilen = wieder.fenster.zeilen;
    wieder.Starte("5000", true);
    EXPECT_EQ(wieder.fenster.zeilen, zeilen);
    EXPECT_EQ(wieder.fenster.anzahl, "669");

    wieder.Starte("100000", true);
    // From 100000 down to 777 on the same array: flags left over from the larger search would show
    // up against the fresh object below.
    wieder.Starte("777", true);
    Suche erst;
    erst.Starte("777", true);
    EXPECT_EQ(wieder.fenster.zeilen, erst.fenster.zeilen);
    EXPECT_EQ(wieder.fenster.anzahl, erst.fenster.anzahl);
}

#if defined(__unix__) && !defined(PRIMZAHL_SANITIZE) && !defined(PRIMZAHL_TSAN)
// A search whose array cannot be allocated reports the out-of-memory error and
// leaves the window as after any error; run in a child with a capped address space.
[[noreturn]] void SpeichermangelImKindprozess()
{
    // 256 MiB for the whole process, about half of the 500 MB the array for 999999999 needs.
    const rlimit grenze{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &grenze);
    Suche s;
    s.fenster.zeilen = {"alte Zeile"};
    std::string text;
    try {
        s.Starte("999999999", false);
    } catch (const plattform::Fehler& f) {
        text = f.what();
    }
    // Judged before the next search, which overwrites the labels. If nothing was thrown, text is
    // still empty and the comparison fails.
    const bool richtig = text == "Zu wenig Arbeitsspeicher" && s.fenster.zeilen.empty() &&
                         s.fenster.anzahl == "alt" && s.fenster.zeit == "alt" &&
                         s.fenster.zeiger == suche::Mauszeiger::crDefault;
    // The program goes on: a smaller search still works.
    s.Starte("30", false);
    // The exit code is all the parent learns. _exit skips the atexit handlers and static
    // destructors inherited from the test program.
    _exit(richtig && s.fenster.anzahl == "10" ? 0 : 1);
}

TEST(SucheDeathTest, OutOfMemoryIsReportedAndTheCursorRestored)
{
    // The limit is set in the child process only, so the tests that follow keep their full address
    // space.
    EXPECT_EXIT(SpeichermangelImKindprozess(), testing::ExitedWithCode(0), "");
}
#endif

// The listing checks the flags' length once, as the sieve does: flags that no
// longer hold b + 1 bytes when the listing starts are the range error, and the
// search ends as after any other error.
TEST(Suche, ListingRefusesFlagsOfAnotherLength)
{
    // The clock read after the sieve, just before counting and listing: the
    // moment to make the array disagree with the limit.
    for (const std::size_t laenge : {std::size_t{15}, std::size_t{17}, std::size_t{0}})
        for (const bool anzeigen : {false, true}) {
            test::FensterAttrappe fenster;
            suche::Flagfeld IstPrim;
            suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()));
            // Counts the readings: the first comes before the sieve and must leave the array
            // alone, the second changes it. Lengths one short, one over and zero must all be
            // refused, so the check is for equality, not merely for enough bytes.
            int gelesen = 0;
            const suche::Uhr stoeruhr = [&] {
                if (++gelesen == 2)
                    IstPrim.LaengeSetzen(laenge);  // b = 15 for the limit 31 wants 16 bytes
                return std::chrono::nanoseconds{};
            };
            fenster.bisText = "31";
            fenster.anzeigen = anzeigen;
            fenster.zeilen = {"alte Zeile"};
            try {
                suche::SuchePrimzahlen(fenster, IstPrim, sieb, ",", stoeruhr);
                // Not fatal, unlike FAIL(), so the window checks below still run for this
                // combination.
                ADD_FAILURE() << laenge << " bytes were listed";
            } catch (const plattform::Fehler& fehler) {
                EXPECT_EQ(fehler.Art(), plattform::Fehlerart::Bereichspruefung);
                EXPECT_STREQ(fehler.what(), "Fehler bei Bereichsprüfung");
            }
            EXPECT_TRUE(fenster.zeilen.empty());
            // The sieve has finished and both readings are taken by then, yet neither label may
            // change: the error comes before the count is shown.
            EXPECT_EQ(fenster.anzahl, "alt");
            EXPECT_EQ(fenster.zeit, "alt");
            EXPECT_EQ(fenster.zeiger, suche::Mauszeiger::crDefault);
        }
}
