// SPDX-License-Identifier: MIT
// How screen readers see a Listenfeld: a list (a table of one column) with
// every line as a child, whose rows are made only when a client asks for them
// and of which only a few are kept. On AT-SPI its role is a table's, which
// screen readers count by its rows (plattform/qt/atspivorsatz.h). Kept apart from the widget, which only
// tells of its changes through these functions.
#pragma once

#include <QAccessible>
#include <QRect>

class QWidget;

namespace plattform {

class Listenfeld;

// Lets Qt's accessibility find the list's interface; once is enough.
void ListenzugangEinrichten();

// A row became the focus (QAccessible::Focus) or was selected or deselected.
void ZeileMelden(Listenfeld* feld, QAccessible::Event art, int zeile);
// The list lost all its rows: the rows made so far are gone for clients too.
void ZeilenGeleertMelden(Listenfeld* feld);
// Rows erste to letzte were appended.
void ZeilenAngefuegtMelden(Listenfeld* feld, int erste, int letzte);

// How many rows the list keeps made for clients at most (besides the current
// and the selected one): a client that walks all the rows one by one makes
// each in turn, in bounded memory however long the list.
inline constexpr int ListenzugangBehalteneZeilen = 256;

}  // namespace plattform
