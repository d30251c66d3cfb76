// SPDX-License-Identifier: MIT
#include "zeilenliste.h"

// Serves as the field's line source for its whole lifetime and signals when lines change.
Zeilenliste::Zeilenliste(steuerelemente::Listenfeld* feld) : feld_(feld)
{
    feld_->QuelleSetzen(this);
}

Zeilenliste::~Zeilenliste()
{
    // The field outlives this object and would otherwise keep a dangling pointer.
    feld_->QuelleSetzen(nullptr);
}

void Zeilenliste::Leeren()
{
    liste_ = {};
    feld_->Geleert();
}

void Zeilenliste::Bekanntgeben()
{
    feld_->Angefuegt();
}
