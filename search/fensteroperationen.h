// SPDX-License-Identifier: MIT
// The seven operations through which the prime search works on its window.
// The search knows nothing else of the window; tests implement this with a
// recording fake, the main window with its controls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plattform/mauszeiger.h"

namespace suche {

using plattform::Mauszeiger;

// A run of lines appended to the result list at once (the batch form of
// operation 4). Its text is written after the run has been appended, in
// parts of whole lines, from any thread and in any order, each line once,
// all before the search goes on; the list holds them in their order.
class Zeilenlauf {
public:
    // Lines erste .. erste + n - 1 of the run: n lines of the run's length
    // one after the other at `text`.
    virtual void Schreiben(std::size_t erste, const char* text, std::size_t n) = 0;

protected:
    ~Zeilenlauf() = default;
};

class Fensteroperationen {
public:
    virtual ~Fensteroperationen() = default;

    // 1. limit text: the current text of the limit field
    virtual std::string BisText() = 0;
    // 2. error message: a modal error dialog; returns once it has been closed
    virtual void Fehlermeldung(std::string_view text) = 0;
    // 3. cursor: the application-wide cursor
    virtual void CursorSetzen(Mauszeiger zeiger) = 0;
    // 4. result list: clear it, or append one line at its end, or append
    // `anzahl` lines of `laenge` characters each at once, their text to be
    // written through the run returned (lines of digits and spaces only, as
    // the listing's are)
    virtual void ListeLeeren() = 0;
    virtual void ZeileAnfuegen(std::string_view zeile) = 0;
    virtual Zeilenlauf& ZeilenAnfuegen(std::size_t anzahl, std::size_t laenge) = 0;
    // 5. listing choice: whether the primes are to be listed
    virtual bool PrimzahlenAnzeigen() = 0;
    // 6. count text
    virtual void AnzahlSetzen(std::string_view text) = 0;
    // 7. time text
    virtual void ZeitSetzen(std::string_view text) = 0;
};

}  // namespace suche
