// SPDX-License-Identifier: MIT
#include "zeilenliste.h"

#include <utility>

Zeilenliste::Zeilenliste(plattform::Listenfeld* feld, plattform::Speicherquelle quelle)
    : speicher_(suche::KerneFuer(suche::BesteVariante()), std::move(quelle)), feld_(feld)
{
    feld_->QuelleSetzen(this);
}

Zeilenliste::~Zeilenliste()
{
    feld_->QuelleSetzen(nullptr);
}

void Zeilenliste::Leeren()
{
    speicher_.Leeren();
    breite_ = 0;
    feld_->Geleert();
}

void Zeilenliste::Bekanntgeben()
{
    feld_->Angefuegt();
}
