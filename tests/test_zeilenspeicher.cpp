// The result list's compact line storage: every line back as it went in,
// across blocks, packed or not, after clearing; for every kernel variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "search/zeilenspeicher.h"

namespace suche {
void PrintTo(Kernvariante variante, std::ostream* aus);  // in test_sieb.cpp
}

using suche::Kernvariante;
using suche::Zeilenspeicher;

namespace {

class ZeilenspeicherVariante : public testing::TestWithParam<Kernvariante> {
protected:
    void SetUp() override
    {
        if (!suche::Verfuegbar(GetParam()))
            GTEST_SKIP() << "this processor lacks " << suche::Name(GetParam());
    }
    const suche::Kerne& Kerne() const { return suche::KerneFuer(GetParam()); }
};

TEST_P(ZeilenspeicherVariante, EveryLineComesBackAsItWentIn)
{
    Zeilenspeicher speicher(Kerne());
    const std::string lang(Zeilenspeicher::Blockgroesse + 10, 'x');
    std::vector<std::string> erwartet;
    for (int i = 0; i < 100000; ++i)
        erwartet.push_back(std::to_string(1000000 + i) + "ab");  // uniform, across blocks
    erwartet.push_back("kurz");
    erwartet.push_back("");
    erwartet.push_back(lang);
    erwartet.push_back("12345678ab");
    erwartet.push_back("  2  3  5");        // packed, of odd length
    erwartet.push_back(" 13 17 19 23 29");  // packed, after unpacked ones
    erwartet.push_back("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 ");  // packed, 40 characters
    for (int durchgang = 0; durchgang < 2; ++durchgang) {  // again after clearing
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

INSTANTIATE_TEST_SUITE_P(Varianten, ZeilenspeicherVariante,
                         testing::Values(Kernvariante::Portabel, Kernvariante::SSE2,
                                         Kernvariante::AVX2),
                         [](const auto& info) { return std::string(suche::Name(info.param)); });

}  // namespace

// Line packing: every variant packs what the portable one packs, and refuses
// a line with any character that is neither digit nor space, wherever it is.
TEST(Zeilenpacken, EveryVariantAgreesWithThePortableForm)
{
    const suche::Zeilenpacker portabel = suche::PackerFuer(Kernvariante::Portabel);
    std::mt19937 zufall(13);
    for (const Kernvariante variante : {Kernvariante::Portabel, Kernvariante::SSE2, Kernvariante::AVX2}) {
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
