// A recording stand-in for the window: every operation the search calls is
// appended to `protokoll` in call order, so tests can check what happened when.
#pragma once

#include <string>
#include <vector>

#include "search/fensteroperationen.h"

namespace test {

struct FensterAttrappe : suche::Fensteroperationen {
    std::string bisText;
    bool anzeigen = false;
    bool zeilenProtokollieren = true;  // off for very long listings
    std::vector<std::string> protokoll;
    std::vector<std::string> zeilen;   // the result list as it stands
    std::string anzahl = "alt";        // the labels' texts as they stand
    std::string zeit = "alt";
    suche::Mauszeiger zeiger = suche::Mauszeiger::crDefault;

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
