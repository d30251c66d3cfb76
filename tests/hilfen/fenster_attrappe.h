// SPDX-License-Identifier: MIT
// A recording stand-in for the window: every operation the search calls is
// appended to `protokoll` in call order, so tests can check what happened when.
#pragma once

#include <string>
#include <vector>

#include "search/fensteroperationen.h"

namespace test {

struct FensterAttrappe : suche::Fensteroperationen, suche::Zeilenlauf {
    std::string bisText;
    bool anzeigen = false;
    bool zeilenProtokollieren = true;  // off for very long listings
    std::vector<std::string> protokoll;
    std::vector<std::string> zeilen;   // the result list as it stands
    std::string anzahl = "alt";        // the labels' texts as they stand
    std::string zeit = "alt";
    suche::Mauszeiger zeiger = suche::Mauszeiger::crDefault;
    std::size_t laeufe = 0;  // runs appended
    std::size_t laufAnfang = 0, laufLaenge = 0;

    std::string BisText() override
    {
        protokoll.push_back("BisText");
        return bisText;
    }
    void Fehlermeldung(std::string_view text) override
    {
        protokoll.push_back("Fehlermeldung " + std::string(text));
    }
    void CursorSetzen(suche::Mauszeiger z) override
    {
        zeiger = z;
        protokoll.push_back(z == suche::Mauszeiger::crHourGlass ? "crHourGlass" : "crDefault");
    }
    void ListeLeeren() override
    {
        zeilen.clear();
        protokoll.push_back("Leeren");
    }
    void ZeileAnfuegen(std::string_view zeile) override
    {
        zeilen.emplace_back(zeile);
        if (zeilenProtokollieren)
            protokoll.push_back("Zeile");
    }
    // A run: its lines stand in `zeilen` at once, empty until written; the
    // protocol gets one entry per line, in order, as for single lines.
    suche::Zeilenlauf& ZeilenAnfuegen(std::size_t anzahl, std::size_t laenge) override
    {
        laufAnfang = zeilen.size();
        laufLaenge = laenge;
        zeilen.resize(zeilen.size() + anzahl);
        if (zeilenProtokollieren)
            protokoll.insert(protokoll.end(), anzahl, "Zeile");
        ++laeufe;
        return *this;
    }
    // From the search's threads, each on lines of its own.
    void Schreiben(std::size_t erste, const char* text, std::size_t n) override
    {
        for (std::size_t k = 0; k < n; ++k)
            zeilen[laufAnfang + erste + k].assign(text + k * laufLaenge, laufLaenge);
    }
    bool PrimzahlenAnzeigen() override
    {
        protokoll.push_back("Anzeigen?");
        return anzeigen;
    }
    void AnzahlSetzen(std::string_view text) override
    {
        anzahl = text;
        protokoll.push_back("Anzahl " + anzahl);
    }
    void ZeitSetzen(std::string_view text) override
    {
        zeit = text;
        protokoll.push_back("Zeit " + zeit);
    }
};

}  // namespace test
