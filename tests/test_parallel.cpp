// SPDX-License-Identifier: MIT
// The search on several threads: the flags, the count and every line the
// same for every thread count and piece size as the straightforward sieve
// gives them (more threads than pieces, pieces ending mid-turn, mid-segment
// and mid-line, a last piece shorter than a segment); a failure on one
// worker stops the others and reaches the caller; no thread starts for a
// search of one piece; and the processors the process may use.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "fenster_attrappe.h"
#include "plattform/fehler.h"
#include "plattform/prozessoren.h"
#include "prozessspeicher.h"
#include "referenzsieb.h"
#include "tsan.h"
#include "search/arbeitsgruppe.h"
#include "search/auflistung.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/aufteilung.h"
#include "search/sieb.h"
#include "search/suche.h"

using suche::Flagfeld;

namespace {

constexpr unsigned Threadzahlen[] = {1, 2, 3, 7, 16, 64};

// Piece sizes in bitmap bytes: many tiny pieces (most sieving primes' turns
// cross their ends), pieces ending mid-segment, and the program's own.
constexpr std::size_t Stueckgroessen[] = {64, 640, suche::Sieb::Segmentbytes + 64,
                                          suche::einstellung::Stueckbytes};

constexpr std::int32_t Groesste = 999999999;

// The straightforward sieve's flags for b.
Flagfeld Referenz(std::int32_t b)
{
    Flagfeld f;
    suche::IstPrimGroesseSetzen(f, b);
    test::EinfachSieben(f, b);
    return f;
}

// Limits around the ends of the first pieces of size s, around segment
// ends, and small ones; all up to `hoechste`.
std::vector<std::int32_t> Grenzen(std::size_t s, std::int32_t hoechste)
{
    std::vector<std::int32_t> grenzen{1, 2, 3, 7, 10, 11, 30, 31, 1000, 4000};
    for (const std::int64_t ende : {std::int64_t{30} * static_cast<std::int64_t>(s),
                                    std::int64_t{60} * static_cast<std::int64_t>(s) + 29,
                                    std::int64_t{30} * static_cast<std::int64_t>(suche::Sieb::Segmentbytes)})
        for (const std::int64_t d : {-31, -2, -1, 0, 1, 2, 29, 31, 30 * 64 + 7})
            if (ende + d >= 1 && ende + d <= hoechste)
                grenzen.push_back(static_cast<std::int32_t>(ende + d));
    grenzen.push_back(hoechste);
    return grenzen;
}

// Checks every line of the list given against the primes, formatted the
// obvious way: all of them read in order, and every 97th and the last
// one each on its own.
struct Zeilenpruefung : test::FensterAttrappe {
    Zeilenpruefung(const std::vector<std::uint32_t>& p, std::size_t w) : primzahlen(p), breite(w)
    {
        zeilenAblegen = false;
    }

    std::string Erwartet(std::size_t zeile) const
    {
        std::string text;
        for (std::size_t k = 5 * zeile; k < std::min(5 * zeile + 5, primzahlen.size()); ++k) {
            const std::string ziffern = std::to_string(primzahlen[k]);
            text += std::string(breite > ziffern.size() ? breite - ziffern.size() : 0, ' ') + ziffern;
        }
        return text;
    }
    // Without the heap: many threads allocating for every line of ten million
    // wait on each other in a heap that has one lock (Windows', under Wine).
    // Nor snprintf: for ten million lines it took most of the test's time,
    // under ThreadSanitizer and Wine most of all. Digits from the right.
    bool Gleich(std::size_t zeile, std::string_view text) const
    {
        char puffer[5 * 32];
        std::size_t laenge = 0;
        for (std::size_t k = 5 * zeile; k < std::min(5 * zeile + 5, primzahlen.size()); ++k) {
            char ziffern[10];
            std::size_t n = 0;
            for (std::uint32_t z = primzahlen[k];; z /= 10) {
                ziffern[n++] = static_cast<char>('0' + z % 10);
                if (z < 10)
                    break;
            }
            if (laenge + std::max(n, breite) > sizeof puffer)
                return false;  // no column of this test is that wide
            for (std::size_t i = n; i < breite; ++i)
                puffer[laenge++] = ' ';
            while (n > 0)
                puffer[laenge++] = ziffern[--n];
        }
        return text == std::string_view(puffer, laenge);
    }
    void Vergleichen(std::size_t zeile, std::string_view text)
    {
        if (!Gleich(zeile, text) && abweichung.empty())
            abweichung = "line " + std::to_string(zeile) + ": \"" + std::string(text) +
                         "\", expected \"" + Erwartet(zeile) + "\"";
    }
    void ListeZeigen(suche::Primliste l) override
    {
        FensterAttrappe::ListeZeigen(std::move(l));
        gesamt = liste.Anzahl();
        std::size_t i = 0;
        liste.Zeilen(0, gesamt, [&](std::string_view zeile) { Vergleichen(i++, zeile); });
        for (std::size_t j = 0; j < gesamt; j += 97)
            Vergleichen(j, liste.Zeile(j));
        if (gesamt != 0)
            Vergleichen(gesamt - 1, liste.Zeile(gesamt - 1));
    }

    const std::vector<std::uint32_t>& primzahlen;
    std::size_t breite;
    std::size_t gesamt = 0;
    std::string abweichung;
};

std::vector<std::uint32_t> Primzahlen(const Flagfeld& referenz, std::int32_t L)
{
    std::vector<std::uint32_t> p;
    if (L >= 2)
        p.push_back(2);
    for (std::size_t i = 1; i < referenz.Laenge() && 2 * i + 1 <= static_cast<std::size_t>(L); ++i)
        if (referenz[i])
            p.push_back(static_cast<std::uint32_t>(2 * i + 1));
    return p;
}

}  // namespace

// Every thread count and piece size against one reference, whose prefixes
// serve the smaller limits: the flags, the count the sieve returns and the
// counts of every 4096 flags (pieces that end inside a block add to it from
// two threads).
TEST(Parallel, FlagsAreTheReferencesForEveryThreadCountAndPieceSize)
{
    constexpr std::int32_t Hoechste = 30 * 2 * (suche::Sieb::Segmentbytes + 64) + 30 * 64 * 8;
    const Flagfeld referenz = Referenz(suche::Kandidatenzahl(Hoechste));
    constexpr std::size_t Block = suche::einstellung::Zaehlblock;
    // The reference's count of each whole block.
    std::vector<std::uint32_t> ganze(referenz.Laenge() / Block + 1, 0);
    for (std::size_t i = 1; i < referenz.Laenge(); ++i)
        ganze[i / Block] += referenz[i];
    Flagfeld f;
    for (const std::size_t s : Stueckgroessen)
        for (const unsigned threads : Threadzahlen) {
            suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), threads, s);
            for (const std::int32_t L : Grenzen(s, Hoechste)) {
                const std::int32_t b = suche::Kandidatenzahl(L);
                suche::IstPrimGroesseSetzen(f, b);
                std::vector<std::uint32_t> bloecke(suche::Sieb::Zaehlbloecke(b), 0xA5A5A5A5u);
                const std::uint64_t anzahl = sieb.Sieben(f, b, bloecke);
                const auto wo = "L " + std::to_string(L) + ", " + std::to_string(threads) +
                                " threads, pieces of " + std::to_string(s);
                ASSERT_EQ(std::memcmp(f.Daten() + 1, referenz.Daten() + 1, static_cast<std::size_t>(b)), 0)
                    << wo;
                std::vector<std::uint32_t> erwartet(ganze.begin(), ganze.begin() + static_cast<std::ptrdiff_t>(bloecke.size()));
                erwartet.back() = 0;
                for (std::size_t i = std::max<std::size_t>(1, (bloecke.size() - 1) * Block);
                     i <= static_cast<std::size_t>(b); ++i)
                    erwartet.back() += referenz[i];
                ASSERT_EQ(bloecke, erwartet) << wo;
                ASSERT_EQ(anzahl, std::accumulate(erwartet.begin(), erwartet.end(), std::uint64_t{0})) << wo;
            }
        }
}

// The largest limit: the sieving primes above the small-prime bound cross
// piece ends too. Every thread count with the program's pieces, and many
// small pieces once.
TEST(Parallel, TheLargestLimitIsTheReferenceForEveryThreadCount)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    const std::int32_t b = suche::Kandidatenzahl(Groesste);
    const Flagfeld referenz = Referenz(b);
    Flagfeld f;
    const auto pruefen = [&](unsigned threads, std::size_t s) {
        suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), threads, s);
        suche::IstPrimGroesseSetzen(f, b);
        sieb.Sieben(f, b);
        EXPECT_EQ(std::memcmp(f.Daten() + 1, referenz.Daten() + 1, static_cast<std::size_t>(b)), 0)
            << threads << " threads, pieces of " << s;
    };
    for (const unsigned threads : Threadzahlen)
        pruefen(threads, suche::einstellung::Stueckbytes);
    pruefen(16, 4096 + 64);
}

// Under ThreadSanitizer, where every line checked costs a hundredfold, the
// listing's threads meet on one thread count, more threads than processors,
// on many tiny pieces and on pieces ending mid-segment. The other builds
// take every thread count and piece size.
std::vector<unsigned> ListenThreadzahlen()
{
    if (test::UnterTSan)
        return {16};
    return {std::begin(Threadzahlen), std::end(Threadzahlen)};
}
std::vector<std::size_t> ListenStueckgroessen()
{
    if (test::UnterTSan)
        return {64, suche::Sieb::Segmentbytes + 64};
    return {std::begin(Stueckgroessen), std::end(Stueckgroessen)};
}

// The count and every line, for every thread count and piece size, against
// the primes of the reference.
TEST(Parallel, CountAndLinesAreTheSameForEveryThreadCount)
{
    constexpr std::int32_t Hoechste = 30 * 2 * (suche::Sieb::Segmentbytes + 64) + 30 * 64 * 8;
    const Flagfeld referenz = Referenz(suche::Kandidatenzahl(Hoechste));
    Flagfeld f;
    for (const std::size_t s : ListenStueckgroessen())
        for (const unsigned threads : ListenThreadzahlen()) {
            suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), threads, s);
            for (const std::int32_t L : Grenzen(s, Hoechste)) {
                const std::int32_t b = suche::Kandidatenzahl(L);
                const std::int32_t w = suche::Spaltenbreite(L);
                suche::IstPrimGroesseSetzen(f, b);
                sieb.Sieben(f, b);
                const auto primzahlen = Primzahlen(referenz, L);
                Zeilenpruefung fenster(primzahlen, static_cast<std::size_t>(w));
                const auto c = suche::ZaehleUndListe(f, L, b, w, true, fenster, sieb.Kernsatz(), sieb.Arbeit());
                const auto ohne = suche::ZaehleUndListe(f, L, b, w, false, fenster, sieb.Kernsatz(), sieb.Arbeit());
                const auto wo = "L " + std::to_string(L) + ", " + std::to_string(threads) +
                                " threads, pieces of " + std::to_string(s);
                ASSERT_EQ(c, static_cast<std::int32_t>(primzahlen.size())) << wo;
                ASSERT_EQ(ohne, c) << wo;
                ASSERT_EQ(fenster.abweichung, "") << wo;
                ASSERT_EQ(fenster.gesamt, (primzahlen.size() + 4) / 5) << wo;
            }
        }
}

TEST(Parallel, TheLargestListingIsTheSameForEveryThreadCount)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    const std::int32_t L = Groesste;
    const std::int32_t b = suche::Kandidatenzahl(L);
    const std::int32_t w = suche::Spaltenbreite(L);
    std::vector<std::uint32_t> primzahlen;
    {
        const Flagfeld referenz = Referenz(b);
        primzahlen = Primzahlen(referenz, L);
    }
    Flagfeld f;
    for (const unsigned threads : {1u, 3u, 16u, 64u}) {
        suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), threads);
        suche::IstPrimGroesseSetzen(f, b);
        sieb.Sieben(f, b);
        Zeilenpruefung fenster(primzahlen, static_cast<std::size_t>(w));
        EXPECT_EQ(suche::ZaehleUndListe(f, L, b, w, true, fenster, sieb.Kernsatz(), sieb.Arbeit()),
                  static_cast<std::int32_t>(primzahlen.size()));
        EXPECT_EQ(fenster.abweichung, "") << threads << " threads";
        EXPECT_EQ(fenster.gesamt, (primzahlen.size() + 4) / 5);
        EXPECT_EQ(fenster.listen, 1u);
    }
}

// A search of one piece starts no thread; a longer one only as many as it
// has pieces; and they stay for the next search.
TEST(Parallel, ThreadsStartOnlyForWorkOfSeveralPieces)
{
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), 16, 64);
    Flagfeld f;
    const auto sieben = [&](std::int32_t L) {
        suche::IstPrimGroesseSetzen(f, suche::Kandidatenzahl(L));
        sieb.Sieben(f, suche::Kandidatenzahl(L));
        test::FensterAttrappe fenster;
        suche::ZaehleUndListe(f, L, suche::Kandidatenzahl(L), suche::Spaltenbreite(L), true, fenster,
                              sieb.Kernsatz(), sieb.Arbeit());
    };
    sieben(30 * 64 - 1);  // one piece
    EXPECT_EQ(sieb.Arbeit().gruppe->Gestartet(), 0u);
    sieben(30 * 64 * 3 + 30);  // four pieces: the caller and three more
    EXPECT_EQ(sieb.Arbeit().gruppe->Gestartet(), 3u);
    sieben(30 * 64 * 100);
    EXPECT_EQ(sieb.Arbeit().gruppe->Gestartet(), 15u);
    sieben(1000);
    EXPECT_EQ(sieb.Arbeit().gruppe->Gestartet(), 15u);
}

// Prepared (as the window does once it has painted), every thread runs
// already and has its scratch: the first search, even a large one, then maps
// nothing, and what it finds is the same as without.
TEST(Parallel, APreparedSieveStartsAndMapsNothingMore)
{
    constexpr unsigned Threads = 6;
    constexpr std::int32_t L = 100000000;  // pieces for every thread
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), Threads);
    sieb.Vorbereiten();
    EXPECT_EQ(sieb.Arbeit().gruppe->Gestartet(), Threads - 1);
    Flagfeld f;
    suche::IstPrimGroesseSetzen(f, b);
    [[maybe_unused]] const std::size_t vorher = test::Speicherstand().adressraum;
    EXPECT_EQ(1 + sieb.Sieben(f, b), 5761455u);
// (The sanitizers' allocator maps as it likes; an emulator maps for itself.)
#if !defined(PRIMZAHL_SANITIZE) && !defined(PRIMZAHL_EMULIERT)
    // Less than one thread's stack or segments: the heap may have grown a little.
    EXPECT_LT(test::Speicherstand().adressraum - vorher, suche::Arbeitsgruppe::Stapelbytes);
#endif
    EXPECT_EQ(sieb.Arbeit().gruppe->Gestartet(), Threads - 1);
    const Flagfeld referenz = Referenz(b);
    EXPECT_EQ(std::memcmp(f.Daten(), referenz.Daten(), f.Laenge()), 0);
}

// The search's threads hold little address space: small stacks, and no
// malloc arena of their own (glibc gives each thread that allocates one of
// 64 MB), so that a capped address space is left to the array.
TEST(Parallel, TheThreadsCostLittleAddressSpace)
{
#if defined(PRIMZAHL_SANITIZE)
    GTEST_SKIP() << "the sanitizers map memory of their own for every thread";
#endif
    if (test::Speicherstand().adressraum == 0)
        GTEST_SKIP() << "this system does not tell the address space (see prozessspeicher.h)";
    constexpr std::int32_t L = 100000000;
    const std::int32_t b = suche::Kandidatenzahl(L);
    Flagfeld f;
    suche::IstPrimGroesseSetzen(f, b);
    // Lines not kept: the stand-in's own allocations would count.
    test::FensterAttrappe fenster;
    fenster.zeilenAblegen = false;
    constexpr unsigned Threads = 16;
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), Threads, 4096 + 64);
    const std::size_t vorher = test::Speicherstand().adressraum;
    sieb.Sieben(f, b);
    EXPECT_EQ(suche::ZaehleUndListe(f, L, b, suche::Spaltenbreite(L), true, fenster, sieb.Kernsatz(),
                                    sieb.Arbeit()),
              5761455);
    EXPECT_EQ(fenster.liste.Anzahl(), 5761455u / 5);
    ASSERT_EQ(sieb.Arbeit().gruppe->Gestartet(), Threads - 1);
    const std::size_t mehr = test::Speicherstand().adressraum - vorher;
    // Each thread's stack and its share of the scratch: well below 1 MB.
    EXPECT_LT(mehr, (Threads - 1) * (std::size_t{1} << 20)) << "the threads took " << (mehr >> 20) << " MB";
}

// A failure on one worker: once it is recorded no thread starts another
// piece, the caller gets the failure itself, and the group does the next job
// in full. Every other piece waits until the failure is recorded, so that
// the order the threads happen to run in decides nothing: each thread can
// have taken at most the one piece it holds then, whoever runs first.
TEST(Arbeitsgruppe, AFailureOnOneWorkerStopsTheOthersAndReachesTheCaller)
{
    constexpr unsigned Threads = 8;
    suche::Arbeitsgruppe gruppe(Threads);
    const suche::Verteilung verteilung{&gruppe, 64};
    const suche::Aufteilung aufteilung(30 * 64 * 4000, 64);  // about 8000 pieces
    ASSERT_GT(aufteilung.Anzahl(), 4000u);
    std::vector<std::atomic<unsigned>> begonnen(Threads);      // pieces each thread started
    std::vector<std::atomic<unsigned>> nachAbbruch(Threads);   // of those, once the failure was recorded
    std::atomic<bool> geworfen{false};
    try {
        suche::UeberStuecke(verteilung, aufteilung, [&](unsigned t, std::size_t) {
            ++begonnen[t];
            if (gruppe.Abgebrochen())
                ++nachAbbruch[t];
            // One worker (never the caller) fails, on whichever piece it takes first.
            if (t != 0 && !geworfen.exchange(true))
                throw plattform::Fehler(plattform::Fehlerart::Speichermangel);
            // (The caller alone, where the system gives no thread, would wait for ever.)
            while (!gruppe.Abgebrochen() && (t != 0 || gruppe.Gestartet() > 0))
                std::this_thread::yield();
        });
        FAIL() << "no failure reached the caller";
    } catch (const plattform::Fehler& fehler) {
        EXPECT_EQ(fehler.Art(), plattform::Fehlerart::Speichermangel);
    }
    EXPECT_TRUE(geworfen);
    for (unsigned t = 0; t < Threads; ++t) {
        EXPECT_LE(begonnen[t], 1u) << "thread " << t;
        EXPECT_LE(nachAbbruch[t], 1u) << "thread " << t;
    }

    std::vector<std::atomic<int>> einmal(aufteilung.Anzahl());
    suche::UeberStuecke(verteilung, aufteilung, [&](unsigned, std::size_t i) { einmal[i].fetch_add(1); });
    EXPECT_TRUE(std::all_of(einmal.begin(), einmal.end(), [](const auto& e) { return e == 1; }));
    EXPECT_EQ(gruppe.Gestartet(), Threads - 1);
}

// Every thread failing at the same moment, the caller too: each records its
// failure under the group's lock (ThreadSanitizer sees an unguarded one),
// the caller gets exactly one of them, and the group goes on. Repeated, so
// that the threads meet in many orders.
TEST(Arbeitsgruppe, FailuresOnEveryThreadAtOnceReachTheCallerAsOne)
{
    constexpr unsigned Threads = 8;
    suche::Arbeitsgruppe gruppe(Threads);
    gruppe.Ausfuehren(Threads, [](unsigned) {});
    // A system that gives fewer threads: all that started meet.
    const auto beteiligt = static_cast<unsigned>(gruppe.Gestartet()) + 1;
    ASSERT_GE(beteiligt, 2u);
    for (int runde = 0; runde < 200; ++runde) {
        std::atomic<unsigned> angekommen{0};
        try {
            gruppe.Ausfuehren(beteiligt, [&](unsigned t) {
                ++angekommen;
                while (angekommen < beteiligt)
                    std::this_thread::yield();
                throw t;
            });
            FAIL() << "no failure reached the caller";
        } catch (unsigned t) {
            EXPECT_LT(t, beteiligt);
        }
        ASSERT_TRUE(gruppe.Abgebrochen());
    }
    std::atomic<unsigned> gelaufen{0};
    gruppe.Ausfuehren(beteiligt, [&](unsigned) { ++gelaufen; });
    EXPECT_EQ(gelaufen, beteiligt);
    EXPECT_FALSE(gruppe.Abgebrochen());
}

// A list the window refuses (no memory for it): the search ends with that
// error and the cursor back, the count as it was, and the next search on the
// same sieve, with its threads, works.
TEST(Parallel, AListTheWindowRefusesEndsTheSearchWithItsError)
{
    struct Verweigernd : test::FensterAttrappe {
        bool verweigern = true;
        bool verweigert = false;
        void ListeZeigen(suche::Primliste liste) override
        {
            if (verweigern) {
                verweigert = true;
                throw plattform::Fehler(plattform::Fehlerart::Speichermangel);
            }
            FensterAttrappe::ListeZeigen(std::move(liste));
        }
    };
    Verweigernd fenster;
    fenster.anzeigen = true;
    fenster.bisText = "20000000";
    suche::Flagfeld IstPrim;
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()), 8, 1024);
    try {
        suche::SuchePrimzahlen(fenster, IstPrim, sieb, ",");
        FAIL() << "the search went through";
    } catch (const plattform::Fehler& fehler) {
        EXPECT_STREQ(fehler.what(), plattform::Fehler(plattform::Fehlerart::Speichermangel).what());
    }
    EXPECT_TRUE(fenster.verweigert);
    EXPECT_EQ(fenster.zeiger, suche::Mauszeiger::crDefault);
    EXPECT_EQ(fenster.anzahl, "alt");

    fenster.verweigern = false;
    fenster.ListeLeeren();
    suche::SuchePrimzahlen(fenster, IstPrim, sieb, ",");
    EXPECT_EQ(fenster.anzahl, "1270607");
    EXPECT_EQ(fenster.zeilen.size(), (1270607u + 4) / 5);
    EXPECT_EQ(fenster.zeilen.front(), "        2        3        5        7       11");
}

TEST(Prozessoren, QuotasInWholeProcessorsRoundedUp)
{
    EXPECT_EQ(plattform::ProzessorenAusCpuMax("max 100000\n"), std::nullopt);
    EXPECT_EQ(plattform::ProzessorenAusCpuMax("200000 100000\n"), 2u);
    EXPECT_EQ(plattform::ProzessorenAusCpuMax("150000 100000"), 2u);
    EXPECT_EQ(plattform::ProzessorenAusCpuMax("50000 100000"), 1u);
    EXPECT_EQ(plattform::ProzessorenAusCpuMax("1500000 100000"), 15u);
    EXPECT_EQ(plattform::ProzessorenAusCpuMax(""), std::nullopt);
    EXPECT_EQ(plattform::ProzessorenAusCpuMax("viel 100000"), std::nullopt);
    EXPECT_EQ(plattform::ProzessorenAusCfs("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(plattform::ProzessorenAusCfs("300000\n", "100000\n"), 3u);
    EXPECT_EQ(plattform::ProzessorenAusCfs("1", "100000"), 1u);
    EXPECT_EQ(plattform::ProzessorenAusCfs("", "100000"), std::nullopt);
}

TEST(Prozessoren, TheAffinityMaskCounts)
{
    const unsigned alle = plattform::NutzbareProzessoren();
    EXPECT_GE(alle, 1u);
    EXPECT_LE(alle, std::max(1u, std::thread::hardware_concurrency()));
#if defined(__linux__)
    // On this thread alone (Linux keeps the mask per thread): its first processor.
    std::thread([] {
        cpu_set_t menge;
        ASSERT_EQ(sched_getaffinity(0, sizeof menge, &menge), 0);
        int erster = 0;
        while (!CPU_ISSET(erster, &menge))
            ++erster;
        CPU_ZERO(&menge);
        CPU_SET(erster, &menge);
        ASSERT_EQ(sched_setaffinity(0, sizeof menge, &menge), 0);
        EXPECT_EQ(plattform::NutzbareProzessoren(), 1u);
    }).join();
#endif
}
