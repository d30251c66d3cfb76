// SPDX-License-Identifier: MIT
// How screen readers see a Listenfeld: a list (a table of one column) whose
// rows are made only when a client asks for them. Kept apart from the widget,
// which only tells of its changes through these functions.
#pragma once

#include <QAccessible>

namespace plattform {

class Listenfeld;

// Lets Qt's accessibility find the list's interface; once is enough.
void ListenzugangEinrichten();

// A row became current (QAccessible::Focus) or was selected or deselected.
void ZeileMelden(Listenfeld* feld, QAccessible::Event art, int zeile);
// The list lost all its rows: the rows made so far are gone for clients too.
void ZeilenGeleertMelden(Listenfeld* feld);
// Rows erste to letzte were appended.
void ZeilenAngefuegtMelden(Listenfeld* feld, int erste, int letzte);

// How many children the list shows at most: a client that asks for all of
// them at once (AT-SPI's GetChildren) gets these, in bounded time and memory
// however long the list; every row stays reachable by its index and through
// the table interface.
inline constexpr int ListenzugangHoechstensKinder = 1000;

}  // namespace plattform
