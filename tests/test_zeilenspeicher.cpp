// The result list's compact line storage: every line back as it went in,
// across blocks, packed or not, after clearing; for every kernel variant.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kernvarianten.h"
#include "search/zeilenspeicher.h"

using suche::Zeilenspeicher;

namespace {

using ZeilenspeicherVariante = test::Kernvariantentest;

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

INSTANTIATE_TEST_SUITE_P(Varianten, ZeilenspeicherVariante, testing::ValuesIn(test::AlleVarianten),
                         test::Variantenname);

}  // namespace
