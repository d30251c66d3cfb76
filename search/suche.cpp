// SPDX-License-Identifier: MIT
#include "suche.h"

#include <string>

#include "auflistung.h"
#include "flagfeld.h"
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

    // The time shown covers sizing, the column width and the sieve alone.
    const auto t0 = uhr();
    const std::int32_t b = Kandidatenzahl(L);
    IstPrimGroesseSetzen(IstPrim, b);
    const std::int32_t w = Spaltenbreite(L);
    sieb.Sieben(IstPrim, b);
    const std::chrono::duration<double> t = uhr() - t0;

    const std::int32_t c =
        ZaehleUndListe(IstPrim, L, b, w, fenster.PrimzahlenAnzeigen(), fenster, sieb.Kernsatz(),
                       sieb.Arbeit());

    fenster.AnzahlSetzen(plattform::GanzzahlText(c));
    fenster.ZeitSetzen(plattform::FestkommaText(t.count(), 2, dezimaltrenner) + " sek.");
}

}  // namespace suche
