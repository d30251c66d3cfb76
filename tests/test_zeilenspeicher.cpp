// SPDX-License-Identifier: MIT
// The result list's compact line storage: every line back as it went in,
// across blocks, packed or not, after clearing; for every kernel variant;
// and whole searches whose listing ends at a block's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fenster_attrappe.h"
#include "kernvarianten.h"
#include "search/flagfeld.h"
#include "search/sieb.h"
#include "search/suche.h"
#include "search/zeilenspeicher.h"

using suche::Zeilenspeicher;

namespace {

using ZeilenspeicherVariante = test::Kernvariantentest;

TEST_P(ZeilenspeicherVariante, EveryLineComesBackAsItWentIn)
{
    Zeilenspeicher speicher(Kerne());
    const std::string lang(Zeilenspeicher::Blockgroesse + 10, 'x');
    // Other lines after clearing: the same ones would read back right from
    // where the first pass left them.
    const char* const gepackt[2][3] = {
        {"  2  3  5", " 13 17 19 23 29", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 "},
        {"  7 11 13", " 31 37 41 43 47", "9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 4 3 2 1 0 "}};
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        const char z = static_cast<char>('a' + durchgang);
        std::vector<std::string> erwartet;
        for (int i = 0; i < 100000; ++i)  // uniform, across blocks
            erwartet.push_back(std::to_string(1000000 + 7 * i + durchgang) + z + "b");
        erwartet.push_back(std::string("kurz") + z);
        erwartet.push_back("");
        erwartet.push_back(durchgang == 0 ? lang : std::string(100, z));
        erwartet.push_back("12345678a" + std::string(1, z));
        // Packed: of odd length, after unpacked ones, of 40 characters.
        for (const char* zeile : gepackt[durchgang])
            erwartet.push_back(zeile);
        for (const auto& zeile : erwartet)
            speicher.Anfuegen(zeile);
        ASSERT_EQ(speicher.Anzahl(), erwartet.size());
        for (std::size_t i = 0; i < erwartet.size(); ++i)
            ASSERT_EQ(speicher.Zeile(i), erwartet[i]) << i;
        speicher.Leeren();
        ASSERT_EQ(speicher.Anzahl(), 0u);
    }
    speicher.Anfuegen("");  // an empty first line
    speicher.Anfuegen("a");
    EXPECT_EQ(speicher.Zeile(0), std::string());
    EXPECT_EQ(speicher.Zeile(1), std::string("a"));
}

TEST_P(ZeilenspeicherVariante, ListingLinesTakeHalfTheirCharacters)
{
    Zeilenspeicher liste(Kerne());
    const std::string zeile = "         2         3         5         7        11";
    for (int i = 0; i < 100000; ++i)
        liste.Anfuegen(zeile);
    EXPECT_LE(liste.BytesGesamt(), 100000 * 25 + Zeilenspeicher::Blockgroesse);
    EXPECT_EQ(liste.Zeile(99999), zeile);
    // A last, shorter line of a listing, and clearing gives all but one block back.
    liste.Anfuegen("        13        17");
    EXPECT_EQ(liste.Zeile(100000), "        13        17");
    liste.Leeren();
    EXPECT_LE(liste.BytesGesamt(), Zeilenspeicher::Blockgroesse);
    // The next listing into the block that was kept, from its start.
    const std::string andere = "        31        37        41        43        47";
    for (int i = 0; i < 1000; ++i)
        liste.Anfuegen(andere);
    EXPECT_EQ(liste.Zeile(0), andere);
    EXPECT_EQ(liste.Zeile(999), andere);
}

TEST_P(ZeilenspeicherVariante, ListingLinesAcrossBlocksAndALineThatDoesNotPack)
{
    // Packed lines of one length fill more than two blocks; then one of the
    // same length that does not pack, and listing lines again.
    const auto zeile = [](std::size_t i) {
        const std::string zahl = std::to_string(i);
        return std::string(50 - zahl.size(), ' ') + zahl;
    };
    Zeilenspeicher speicher(Kerne());
    std::vector<std::string> erwartet;
    for (std::size_t i = 0; i < 2 * Zeilenspeicher::Blockgroesse / 25 + 1000; ++i)
        erwartet.push_back(zeile(i));
    erwartet.push_back(std::string(49, ' ') + "x");
    erwartet.push_back(zeile(7));
    erwartet.push_back("  2  3");
    for (const auto& z : erwartet)
        speicher.Anfuegen(z);
    ASSERT_EQ(speicher.Anzahl(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        ASSERT_EQ(speicher.Zeile(i), erwartet[i]) << i;
}

// A run of lines appended at once and written afterwards, part by part from
// several threads in any order: behind lines of its own form, behind lines
// of another, across blocks, after clearing; every line back as written.
TEST_P(ZeilenspeicherVariante, RunsWrittenFromSeveralThreadsComeBackInOrder)
{
    const auto zeile = [](std::size_t i) {
        const std::string zahl = std::to_string(i);
        return std::string(55 - zahl.size(), ' ') + zahl;
    };
    for (const std::string& vorweg : {std::string(), std::string("vorweg"), std::string(55, '7')}) {
        Zeilenspeicher speicher(Kerne());
        std::vector<std::string> erwartet;
        if (!vorweg.empty()) {
            speicher.Anfuegen(vorweg);
            erwartet.push_back(vorweg);
        }
        const std::size_t anzahl = 2 * Zeilenspeicher::Blockgroesse / 28 + 333;
        suche::Zeilenlauf& lauf = speicher.LaufAnfuegen(anzahl, 55);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                // Thread t writes the parts t, t + 4, … of 100 lines, from the last one back.
                for (std::size_t teil = (anzahl + 99) / 100; teil-- > 0;) {
                    if (teil % 4 != t)
                        continue;
                    std::string text;
                    const std::size_t n = std::min<std::size_t>(100, anzahl - 100 * teil);
                    for (std::size_t k = 0; k < n; ++k)
                        text += zeile(100 * teil + k);
                    lauf.Schreiben(100 * teil, text.data(), n);
                }
            });
        for (std::thread& t : threads)
            t.join();
        for (std::size_t i = 0; i < anzahl; ++i)
            erwartet.push_back(zeile(i));
        speicher.Anfuegen("  2  3");  // and a line after the run
        erwartet.push_back("  2  3");
        ASSERT_EQ(speicher.Anzahl(), erwartet.size()) << '"' << vorweg << '"';
        for (std::size_t i = 0; i < erwartet.size(); ++i)
            ASSERT_EQ(speicher.Zeile(i), erwartet[i]) << i << " after \"" << vorweg << '"';
        if (vorweg != "vorweg") {  // behind lines of its own form, a run's lines take no entry
            EXPECT_LE(speicher.BytesGesamt(), (anzahl + 2) * 28 + 2 * Zeilenspeicher::Blockgroesse);
        }
        speicher.Leeren();
        speicher.LaufAnfuegen(3, 3).Schreiben(0, "  2  3  5", 3);
        EXPECT_EQ(speicher.Anzahl(), 3u);
        EXPECT_EQ(speicher.Zeile(2), "  5");
    }
}

// Runs that end one line short of a block's end, exactly at it, and one line
// past it, then the listing's shorter last line and lines of its form behind
// that: every line back, and a run takes just the blocks its lines fill.
// (45 characters pack into 23 bytes: a block holds 182361 such lines.)
TEST_P(ZeilenspeicherVariante, RunsEndingAtABlocksEndAndBesideIt)
{
    constexpr std::size_t laenge = 45;
    constexpr std::size_t proBlock = Zeilenspeicher::Blockgroesse / 23;
    // Line i is i right-aligned; all of them one after the other, as a run's text.
    std::string text((2 * proBlock + 1) * laenge, ' ');
    for (std::size_t i = 0; i < 2 * proBlock + 1; ++i) {
        const std::string zahl = std::to_string(i);
        text.replace((i + 1) * laenge - zahl.size(), zahl.size(), zahl);
    }
    const auto zeile = [&](std::size_t i) { return std::string_view(text).substr(i * laenge, laenge); };
    struct Fall {
        std::size_t bloecke;
        int versatz;   // lines beyond the blocks' end
        bool einzeln;  // appended line by line instead of as a run
    };
    for (const Fall fall : {Fall{1, 0, false}, Fall{2, -1, false}, Fall{2, 0, false}, Fall{2, 1, false},
                            Fall{2, 0, true}}) {
        const std::size_t anzahl = fall.bloecke * proBlock + static_cast<std::size_t>(fall.versatz);
        const std::string name = std::to_string(anzahl) + (fall.einzeln ? " lines one by one" : " lines as a run");
        Zeilenspeicher speicher(Kerne());
        if (fall.einzeln) {
            for (std::size_t i = 0; i < anzahl; ++i)
                speicher.Anfuegen(zeile(i));
        } else {
            suche::Zeilenlauf& lauf = speicher.LaufAnfuegen(anzahl, laenge);
            // In parts that end neither at a block's end nor at one another's.
            for (std::size_t von = 0; von < anzahl; von += 999)
                lauf.Schreiben(von, text.data() + von * laenge, std::min<std::size_t>(999, anzahl - von));
        }
        EXPECT_EQ(speicher.BytesGesamt(), (anzahl + proBlock - 1) / proBlock * Zeilenspeicher::Blockgroesse)
            << name;
        speicher.Anfuegen(" 29411429");
        speicher.LaufAnfuegen(2, laenge).Schreiben(0, text.data() + 7 * laenge, 2);
        ASSERT_EQ(speicher.Anzahl(), anzahl + 3) << name;
        for (std::size_t i = 0; i < anzahl; ++i)
            ASSERT_EQ(speicher.Zeile(i), zeile(i)) << i << " of " << name;
        EXPECT_EQ(speicher.Zeile(anzahl), " 29411429") << name;
        EXPECT_EQ(speicher.Zeile(anzahl + 1), zeile(7)) << name;
        EXPECT_EQ(speicher.Zeile(anzahl + 2), zeile(8)) << name;
    }
}

// The result list as the window keeps it, beside the plain one: every line
// the search gives goes into both, a run's text too.
struct SpeicherFenster : test::FensterAttrappe {
    Zeilenspeicher speicher;
    suche::Zeilenlauf* lauf = nullptr;

    void ListeLeeren() override
    {
        FensterAttrappe::ListeLeeren();
        speicher.Leeren();
    }
    void ZeileAnfuegen(std::string_view zeile) override
    {
        FensterAttrappe::ZeileAnfuegen(zeile);
        speicher.Anfuegen(zeile);
    }
    suche::Zeilenlauf& ZeilenAnfuegen(std::size_t anzahl, std::size_t laenge) override
    {
        FensterAttrappe::ZeilenAnfuegen(anzahl, laenge);
        lauf = &speicher.LaufAnfuegen(anzahl, laenge);
        return *this;
    }
    void Schreiben(std::size_t erste, const char* text, std::size_t n) override
    {
        FensterAttrappe::Schreiben(erste, text, n);
        lauf->Schreiben(erste, text, n);
    }
};

// Whole searches whose listing's whole lines end one line short of a block's
// end, exactly at it, and one past it, each with a shorter last line: the
// storage gives every line the plain list has.
TEST(Zeilenspeicher, SearchesWhoseLinesEndAtABlocksEndAndBesideIt)
{
    const struct {
        const char* grenze;
        std::size_t zeilen;
    } faelle[] = {{"29411400", 364722}, {"29411429", 364723}, {"29411483", 364724}};
    for (const auto& fall : faelle) {
        SpeicherFenster fenster;
        fenster.bisText = fall.grenze;
        fenster.anzeigen = true;
        fenster.zeilenProtokollieren = false;
        suche::Flagfeld IstPrim;
        suche::Sieb sieb;
        suche::SuchePrimzahlen(fenster, IstPrim, sieb, ",");
        ASSERT_EQ(fenster.zeilen.size(), fall.zeilen) << fall.grenze;
        ASSERT_EQ(fenster.speicher.Anzahl(), fall.zeilen) << fall.grenze;
        for (std::size_t i = 0; i < fall.zeilen; ++i)
            ASSERT_EQ(fenster.speicher.Zeile(i), fenster.zeilen[i]) << i << " for " << fall.grenze;
    }
}

// The storage for a run is asked for before any of it is touched: refused,
// nothing changes, and the storage goes on working.
TEST_P(ZeilenspeicherVariante, ARefusedRunChangesNothing)
{
    Zeilenspeicher speicher(Kerne(), [] { return std::optional<std::uint64_t>(std::uint64_t{20} << 20); });
    speicher.Anfuegen("  2  3  5  7 11");
    const std::size_t vorher = speicher.BytesGesamt();
    EXPECT_THROW(speicher.LaufAnfuegen(10000000, 15), std::bad_alloc);
    EXPECT_EQ(speicher.Anzahl(), 1u);
    EXPECT_EQ(speicher.BytesGesamt(), vorher);
    speicher.LaufAnfuegen(1, 15).Schreiben(0, " 13 17 19 23 29", 1);
    EXPECT_EQ(speicher.Zeile(1), " 13 17 19 23 29");
}

INSTANTIATE_TEST_SUITE_P(Varianten, ZeilenspeicherVariante, testing::ValuesIn(test::AlleVarianten),
                         test::Variantenname);

}  // namespace

// Line packing: every variant packs what the portable one packs, and refuses
// a line with any character that is neither digit nor space, wherever it is.
TEST(Zeilenpacken, EveryVariantAgreesWithThePortableForm)
{
    const suche::Zeilenpacker portabel = suche::PackerFuer(suche::Kernvariante::Portabel);
    std::mt19937 zufall(13);
    for (const suche::Kernvariante variante : test::AlleVarianten) {
        if (!suche::Verfuegbar(variante))
            continue;
        const suche::Zeilenpacker packen = suche::PackerFuer(variante);
        for (std::size_t n = 0; n <= 70; ++n)
            for (int versuch = 0; versuch < 20; ++versuch) {
                std::string zeile(n, ' ');
                for (char& z : zeile)
                    z = zufall() % 4 == 0 ? ' ' : static_cast<char>('0' + zufall() % 10);
                const bool falsch = versuch % 2 == 1 && n > 0;
                if (falsch)  // one foreign character: a letter, a sign, a control or a high byte
                    zeile[zufall() % n] = "a-+\t\x7f\xe4/:"[zufall() % 8];
                std::vector<std::uint8_t> a((n + 1) / 2 + 1, 0), b((n + 1) / 2 + 1, 0);
                const bool ok = packen(a.data(), zeile.data(), n);
                ASSERT_EQ(ok, !falsch) << suche::Name(variante) << " '" << zeile << "'";
                ASSERT_EQ(portabel(b.data(), zeile.data(), n), ok);
                if (ok) {
                    ASSERT_EQ(a, b) << suche::Name(variante) << " '" << zeile << "'";
                }
            }
    }
    // The packed form itself: digits as their values, the space as 10, an odd end as 15.
    std::uint8_t gepackt[3] = {};
    ASSERT_TRUE(portabel(gepackt, " 29 3", 5));
    EXPECT_EQ(gepackt[0], 0xA2);
    EXPECT_EQ(gepackt[1], 0x9A);
    EXPECT_EQ(gepackt[2], 0x3F);
}
