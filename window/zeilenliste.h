// SPDX-License-Identifier: MIT
// The result list's lines: kept in a Zeilenspeicher and shown by a
// Listenfeld, which learns of appended lines only when told, so a search can
// append millions of lines without the list doing any work.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "plattform/qt/listenfeld.h"
#include "search/zeilenspeicher.h"

class Zeilenliste final : public plattform::Zeilenquelle {
public:
    // Shows its lines in `feld`, which must outlive it. `quelle` tells the
    // line storage what the system can still give.
    explicit Zeilenliste(plattform::Listenfeld* feld,
                         plattform::Speicherquelle quelle = plattform::SystemSpeicherFrei);
    ~Zeilenliste();
    Zeilenliste(const Zeilenliste&) = delete;
    Zeilenliste& operator=(const Zeilenliste&) = delete;

    std::size_t Anzahl() const override { return speicher_.Anzahl(); }
    std::string Zeile(std::size_t i) const override { return speicher_.Zeile(i); }
    std::size_t Breite() const override { return breite_; }

    // Removes every line and tells the list at once.
    void Leeren();
    // Appends a line to the storage; the list learns of it at Bekanntgeben().
    void Anfuegen(std::string_view zeile)
    {
        speicher_.Anfuegen(zeile);
        breite_ = std::max(breite_, zeile.size());  // a listing's lines are as wide as its columns
    }
    // Appends a run of lines, written afterwards (see suche::Zeilenlauf).
    suche::Zeilenlauf& LaufAnfuegen(std::size_t anzahl, std::size_t laenge)
    {
        suche::Zeilenlauf& lauf = speicher_.LaufAnfuegen(anzahl, laenge);
        if (anzahl != 0)
            breite_ = std::max(breite_, laenge);
        return lauf;
    }
    // Tells the list of the lines appended since the last time.
    void Bekanntgeben();

private:
    suche::Zeilenspeicher speicher_;
    plattform::Listenfeld* feld_;
    std::size_t breite_ = 0;  // the longest line's length
};
