// SPDX-License-Identifier: MIT
// How screen readers see a single-line edit: its text as the field shows
// it, and every request for a character, word, sentence or line at an offset
// answered at once. Qt's own answer (6.4) never returns for the offset at
// the end of the text, the very place a reader asks after Ctrl+Right.
#pragma once

#include <QAccessible>
#include <QString>

namespace steuerelemente {

// Lets Qt's accessibility find the edits' interface; once is enough.
void FeldzugangEinrichten();

// The piece of `text` at, before or after `offset` for a boundary, with its
// offsets. Words are runs of letters or digits and the gaps between them;
// at the end of the text the last word or sentence is the one at the
// offset, the character there is empty; a line or no boundary is the whole
// text. Nothing before or after gives an empty piece where the text begins
// or ends; an offset outside the text gives an empty piece at -1.
struct Textstueck {
    QString text;
    int anfang = -1;
    int ende = -1;
};
enum class Textrichtung { Davor, An, Danach };
Textstueck TextstueckBei(const QString& text, int offset, QAccessible::TextBoundaryType grenze,
                         Textrichtung richtung);

}  // namespace steuerelemente
