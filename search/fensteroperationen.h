// SPDX-License-Identifier: MIT
// The seven operations through which the prime search works on its window.
// The search knows nothing else of the window; tests implement this with a
// recording fake, the main window with its controls.
#pragma once

#include <string>
#include <string_view>

#include "plattform/mauszeiger.h"
#include "primliste.h"

namespace suche {

using plattform::Mauszeiger;

class Fensteroperationen {
public:
    virtual ~Fensteroperationen() = default;

    // 1. limit text: the current text of the limit field
    virtual std::string BisText() = 0;
    // 2. error message: a modal error dialog; returns once it has been closed
    virtual void Fehlermeldung(std::string_view text) = 0;
    // 3. cursor: the application-wide cursor
    virtual void CursorSetzen(Mauszeiger zeiger) = 0;
    // 4. result list: clear it, or give it the lines of a listing, which it
    // shows from then on, made from the flags when a row is painted, read or
    // measured (see primliste.h)
    virtual void ListeLeeren() = 0;
    virtual void ListeZeigen(Primliste liste) = 0;
    // 5. listing choice: whether the primes are to be listed
    virtual bool PrimzahlenAnzeigen() = 0;
    // 6. count text
    virtual void AnzahlSetzen(std::string_view text) = 0;
    // 7. time text
    virtual void ZeitSetzen(std::string_view text) = 0;
};

}  // namespace suche
