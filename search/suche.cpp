// SPDX-License-Identifier: MIT
#include "suche.h"

#include <string>
#include <vector>

#include "auflistung.h"
#include "flagfeld.h"
#include "plattform/fehler.h"
#include "plattform/konvertierung.h"
#include "plattform/zahlformat.h"
#include "sieb.h"

namespace suche {

namespace {

// Puts the default cursor back however the search ends.
class CursorZurueck {
public:
    explicit CursorZurueck(Fensteroperationen& fenster) : fenster_(fenster) {}
    ~CursorZurueck() { fenster_.CursorSetzen(Mauszeiger::crDefault); }
    CursorZurueck(const CursorZurueck&) = delete;
    CursorZurueck& operator=(const CursorZurueck&) = delete;

private:
    Fensteroperationen& fenster_;
};

}  // namespace

std::chrono::nanoseconds MonotoneUhr()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

void SuchePrimzahlen(Fensteroperationen& fenster, Flagfeld& IstPrim, Sieb& sieb,
                     std::string_view dezimaltrenner, const Uhr& uhr)
{
    const std::string text = fenster.BisText();
    if (text.empty()) {
        fenster.Fehlermeldung(TextBisFehlt);
        return;
    }

    fenster.CursorSetzen(Mauszeiger::crHourGlass);
    const CursorZurueck cursorZurueck(fenster);
    fenster.ListeLeeren();

    const std::int32_t L = plattform::GanzzahlAusText(text);
    // Asked before the clock starts: with the listing the sieve also counts
    // every 4096 flags, the list's rank index.
    const bool auflisten = fenster.PrimzahlenAnzeigen();
    std::vector<std::uint32_t> bloecke;

    // The time shown covers sizing, the column width and the sieve alone.
    const auto t0 = uhr();
    const std::int32_t b = Kandidatenzahl(L);
    IstPrimGroesseSetzen(IstPrim, b);
    const std::int32_t w = Spaltenbreite(L);
    if (auflisten)
        bloecke.resize(Sieb::Zaehlbloecke(b));
    const std::uint64_t gesiebt = sieb.Sieben(IstPrim, b, bloecke);
    const std::chrono::duration<double> t = uhr() - t0;

    // The sieve counted its flags as it went; the count is still that of
    // these flags, b + 1 of them.
    if (IstPrim.Laenge() != static_cast<std::size_t>(b) + 1)
        throw plattform::Fehler(plattform::Fehlerart::Bereichspruefung);
    const std::int32_t c = auflisten ? Liste(IstPrim, L, b, w, std::move(bloecke), fenster, sieb.Kernsatz())
                                     : (L < 2 ? 0 : static_cast<std::int32_t>(1 + gesiebt));

    fenster.AnzahlSetzen(plattform::GanzzahlText(c));
    fenster.ZeitSetzen(plattform::FestkommaText(t.count(), 2, dezimaltrenner) + " sek.");
}

}  // namespace suche
