// SPDX-License-Identifier: MIT
// How screen readers see a Listenfeld: a list (a table of one column) with
// every line as a child, whose rows are made only when a client asks for them
// and of which only a few are kept. On AT-SPI its role is a table's, which
// screen readers count by its rows (plattform/qt/atspivorsatz.h). Kept apart
// from the widget, which knows nothing of it: it sends Qt's standard events,
// which this interface answers.
#pragma once

namespace steuerelemente {

// Lets Qt's accessibility find the list's interface; once is enough.
void ListenzugangEinrichten();

// How many rows the list keeps made for clients at most (besides the current
// and the selected one): a client that walks all the rows one by one makes
// each in turn, in bounded memory however long the list.
inline constexpr int ListenzugangBehalteneZeilen = 256;

}  // namespace steuerelemente
