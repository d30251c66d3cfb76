// SPDX-License-Identifier: MIT
// A recording stand-in for the window: every operation the search calls is
// appended to `protokoll` in call order, so tests can check what happened when.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "search/fensteroperationen.h"

namespace test {

struct FensterAttrappe : suche::Fensteroperationen {
    std::string bisText;
    bool anzeigen = false;
    bool zeilenAblegen = true;  // off for very long listings
    std::vector<std::string> protokoll;
    suche::Primliste liste;            // the result list as it stands
    std::vector<std::string> zeilen;   // and its lines, while zeilenAblegen
    std::string anzahl = "alt";        // the labels' texts as they stand
    std::string zeit = "alt";
    suche::Mauszeiger zeiger = suche::Mauszeiger::crDefault;
    std::size_t listen = 0;  // listings given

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
        liste = {};
        zeilen.clear();
        protokoll.push_back("Leeren");
    }
    void ListeZeigen(suche::Primliste l) override
    {
        liste = std::move(l);
        zeilen.clear();
        if (zeilenAblegen)
            liste.Zeilen(0, liste.Anzahl(), [&](std::string_view zeile) { zeilen.emplace_back(zeile); });
        protokoll.push_back("Liste");
        ++listen;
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
