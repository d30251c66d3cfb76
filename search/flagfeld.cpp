// SPDX-License-Identifier: MIT
#include "flagfeld.h"

#include <algorithm>
#include <cstring>

namespace suche {

void Flagfeld::LaengeSetzen(std::size_t laenge)
{
    if (laenge > seiten_.Groesse()) {
        // A fresh reading each time: the array grows once per search at most.
        waechter_.Vergessen();
        waechter_.Anfordern(laenge - seiten_.Groesse());
    }
    seiten_.GroesseSetzen(laenge);
    // Every byte of the run past the length is kept 0, so growing needs no
    // clearing: new pages come zeroed, and a shrink clears what the run keeps.
    if (laenge < laenge_)
        std::memset(seiten_.Daten() + laenge, 0, std::min(laenge_, seiten_.Groesse()) - laenge);
    laenge_ = laenge;
}

}  // namespace suche
