// SPDX-License-Identifier: MIT
// The listing's lines, every one of them, against the plain formatting of the
// primes the flags hold: across the places where the digits of a field change
// (a digit more, new leading digits), where lines meet the ends of the flag
// batches, for the last short line, for every limit up to 4000, for columns
// wider or narrower than needed, and for every kernel variant; each line read
// in order and on its own, and the longest line's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fenster_attrappe.h"
#include "kernvarianten.h"
#include "tsan.h"
#include "search/auflistung.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/sieb.h"


namespace {

// n right-aligned in w positions, the obvious way.
std::string Feld(std::uint32_t n, std::size_t w)
{
    const std::string ziffern = std::to_string(n);
    return std::string(w > ziffern.size() ? w - ziffern.size() : 0, ' ') + ziffern;
}

// The primes up to L in ascending order, read from the flags byte by byte.
class Primfolge {
public:
    Primfolge(const suche::Flagfeld& f, std::int32_t L) : f_(f), L_(L) {}
    bool Weiter(std::uint32_t& p)
    {
        if (L_ < 2)
            return false;
        if (!zweiGegeben_) {
            zweiGegeben_ = true;
            p = 2;
            return true;
        }
        while (i_ + 1 < f_.Laenge())
            if (f_.Daten()[++i_] != 0) {
                p = static_cast<std::uint32_t>(2 * i_ + 1);
                return true;
            }
        return false;
    }

private:
    const suche::Flagfeld& f_;
    std::int32_t L_;
    bool zweiGegeben_ = false;
    std::size_t i_ = 0;
};

// Checks every line of the list given against the next five primes (or the
// last few), formatted the obvious way: all of them in order, and each one
// also on its own (every 7th or 97th of a listing of millions).
struct ZeilenPruefer : test::FensterAttrappe {
    ZeilenPruefer(const suche::Flagfeld& f, std::int32_t L, std::size_t w)
        : folge(f, L), breite(w) { zeilenAblegen = false; }

    void ListeZeigen(suche::Primliste l) override
    {
        FensterAttrappe::ListeZeigen(std::move(l));
        // Each line found on its own reads a block of flags: all of them in
        // the smaller listings, a sample of the longer ones.
        const std::size_t Abstand = liste.Anzahl() <= 200000 ? 1 : liste.Anzahl() <= 2000000 ? 7 : 97;
        liste.Zeilen(0, liste.Anzahl(), [&](std::string_view zeile) {
            const std::string soll = Erwartet();
            Vergleichen(anzahlZeilen, zeile, soll, "in order");
            if (anzahlZeilen % Abstand == 0 || anzahlZeilen + 1 == liste.Anzahl())
                Vergleichen(anzahlZeilen, liste.Zeile(anzahlZeilen), soll, "on its own");
            // Lines said to begin alike (for typing) do.
            if (anzahlZeilen == gleichBis) {
                gleichBis = liste.GleicherAnfangBis(anzahlZeilen);
                anfang = std::string(zeile.substr(0, 1));
                if ((gleichBis <= anzahlZeilen || gleichBis > liste.Anzahl()) && abweichung.empty())
                    abweichung = "line " + std::to_string(anzahlZeilen) + " begins alike up to " +
                                 std::to_string(gleichBis);
            } else if (zeile.substr(0, 1) != anfang && abweichung.empty()) {
                abweichung = "line " + std::to_string(anzahlZeilen) + " does not begin as the lines before";
            }
            ++anzahlZeilen;
        });
    }

    // After the listing: no prime left over.
    std::string Rest()
    {
        std::uint32_t p = 0;
        return folge.Weiter(p) ? "prime " + std::to_string(p) + " not listed" : "";
    }

    std::string Erwartet()
    {
        std::string erwartet;
        std::uint32_t p = 0;
        for (int feld = 0; feld < 5 && folge.Weiter(p); ++feld)
            erwartet += Feld(p, breite);
        return erwartet;
    }

    void Vergleichen(std::size_t i, std::string_view zeile, const std::string& erwartet, const char* wie)
    {
        if (zeile != erwartet && abweichung.empty())
            abweichung = "line " + std::to_string(i) + " (" + wie + "): \"" + std::string(zeile) +
                         "\", expected \"" + erwartet + "\"";
    }

    Primfolge folge;
    std::size_t breite;
    std::string abweichung;
    std::size_t anzahlZeilen = 0;
    std::size_t gleichBis = 0;  // the lines before it begin with `anfang`
    std::string anfang;
};

// Sieves up to L and lists with column width w (0: as a search does), checking every line.
void ListeStimmt(suche::Sieb& sieb, std::int32_t L, std::int32_t w = 0)
{
    if (w == 0)
        w = suche::Spaltenbreite(L);
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::Flagfeld f;
    suche::IstPrimGroesseSetzen(f, b);
    sieb.Sieben(f, b);
    ZeilenPruefer pruefer(f, L, static_cast<std::size_t>(w));
    const std::int32_t c = suche::ZaehleUndListe(f, L, b, w, true, pruefer, sieb.Kernsatz());
    EXPECT_EQ(pruefer.abweichung, "") << "L = " << L << ", w = " << w;
    EXPECT_EQ(pruefer.Rest(), "") << "L = " << L;
    EXPECT_EQ(pruefer.anzahlZeilen, (static_cast<std::size_t>(c) + 4) / 5) << "L = " << L;
    // The longest line is as long as the list says (its horizontal extent).
    std::size_t breite = 0;
    pruefer.liste.Zeilen(0, pruefer.liste.Anzahl(),
                         [&](std::string_view zeile) { breite = std::max(breite, zeile.size()); });
    EXPECT_EQ(pruefer.liste.Breite(), breite) << "L = " << L << ", w = " << w;
    // A listing's lines all begin with a space, so typing passes over them at once.
    if (c > 0 && w > static_cast<std::int32_t>(std::to_string(L).size())) {
        EXPECT_EQ(pruefer.liste.GleicherAnfangBis(0), pruefer.liste.Anzahl()) << "L = " << L;
    }
}

class AuflistungZeilen : public test::Kernvariantentest {
protected:
    suche::Sieb sieb{Kerne()};
};

TEST_P(AuflistungZeilen, EveryLimitUpTo4000)
{
    for (std::int32_t L = -2; L <= 4000; ++L) {
        ListeStimmt(sieb, L);
        if (HasFailure())
            return;
    }
}

// Limits at and just past the places where a field gains a digit: 7 -> 11,
// 97 -> 101, 997 -> 1009, 9973 -> 10007, 99991 -> 100003, 999983 -> 1000003,
// 9999991 -> 10000019 and 99999989 -> 100000007, where the last eight digits
// get a digit in front of them. Every line is checked, those on both sides of
// the change among them, wherever it falls in its line.
TEST_P(AuflistungZeilen, AcrossTheChangesOfAField)
{
    for (const std::int32_t L : {10007, 10009, 10039, 10061, 100003, 100049, 1000003, 1000081,
                                 10000019, 10000169, 100000007, 100000217})
        ListeStimmt(sieb, L);
}

TEST_P(AuflistungZeilen, ColumnsWiderOrNarrowerThanNeeded)
{
    // The column is given, not worked out: fields simply take more spaces.
    for (const std::int32_t L : {2, 30, 1000, 123457})
        for (const std::int32_t mehr : {1, 4, 12})
            ListeStimmt(sieb, L, suche::Spaltenbreite(L) + mehr);
    // Narrower ones never cut a number: it takes the room it needs.
    for (const std::int32_t w : {1, 2, 3})
        ListeStimmt(sieb, 1000, w);
}

INSTANTIATE_TEST_SUITE_P(Varianten, AuflistungZeilen, testing::ValuesIn(test::AlleVarianten),
                         test::Variantenname);

TEST(AuflistungZeilen, LinesEndingExactlyWhereABlockOfFlagsEnds)
{
    // The rank index counts the flags 4096 at a time, and a line is found
    // from the block its first prime lies in. Below 2000003 there are block
    // ends that are also line ends, and lines that end one prime past a
    // block's end; the lines around them are checked with all the others.
    constexpr std::size_t FlagsJeBlock = suche::einstellung::Zaehlblock;
    const std::int32_t L = 2000003;
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()));
    const std::int32_t b = suche::Kandidatenzahl(L);
    suche::Flagfeld f;
    suche::IstPrimGroesseSetzen(f, b);
    sieb.Sieben(f, b);
    std::size_t primzahlen = 1, zusammen = 0, einerDarueber = 0;
    for (std::size_t i = 1; i < f.Laenge(); ++i) {
        primzahlen += f.Daten()[i];
        if ((i + 1) % FlagsJeBlock == 0 && primzahlen % 5 == 0)
            ++zusammen;
        if ((i + 1) % FlagsJeBlock == 0 && primzahlen % 5 == 4)
            ++einerDarueber;
    }
    EXPECT_GT(zusammen, 0u);
    EXPECT_GT(einerDarueber, 0u);
    ListeStimmt(sieb, L);
}

TEST(AuflistungZeilen, TheLargestListing)
{
    PRIMZAHL_NICHT_UNTER_TSAN();
    // 10169507 lines; the digits in front of the last eight change at every 10^8.
    suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()));
    ListeStimmt(sieb, 999999999);
}

}  // namespace
