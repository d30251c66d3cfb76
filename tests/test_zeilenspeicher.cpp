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

INSTANTIATE_TEST_SUITE_P(Varianten, ZeilenspeicherVariante, testing::ValuesIn(test::AlleVarianten),
                         test::Variantenname);

}  // namespace
