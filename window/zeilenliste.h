// SPDX-License-Identifier: MIT
// The result list's lines: a listing's, made from the flags on demand (see
// search/primliste.h) and shown by a Listenfeld, which learns of them only
// when told, so that a search does no work in the list.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "steuerelemente/listenfeld.h"
#include "search/primliste.h"

class Zeilenliste final : public steuerelemente::Zeilenquelle {
public:
    // Shows its lines in `feld`, which must outlive it.
    explicit Zeilenliste(steuerelemente::Listenfeld* feld);
    ~Zeilenliste();
    Zeilenliste(const Zeilenliste&) = delete;
    Zeilenliste& operator=(const Zeilenliste&) = delete;

    std::size_t Anzahl() const override { return liste_.Anzahl(); }
    std::string Zeile(std::size_t i) const override { return liste_.Zeile(i); }
    std::size_t Breite() const override { return liste_.Breite(); }
    std::size_t GleicherAnfangBis(std::size_t i) const override { return liste_.GleicherAnfangBis(i); }

    // Removes every line (and the rank index with them) and tells the list at once.
    void Leeren();
    // The lines of a listing; the list learns of them at Bekanntgeben().
    void Setzen(suche::Primliste liste) { liste_ = std::move(liste); }
    // Tells the list of the lines given since the last time.
    void Bekanntgeben();

private:
    suche::Primliste liste_;
    steuerelemente::Listenfeld* feld_;
};
