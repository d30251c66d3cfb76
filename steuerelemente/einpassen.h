// SPDX-License-Identifier: MIT
// Captions that fit their fixed-size controls whatever face stands in for the
// layout's font and whatever the screen's scale.
#pragma once

class QAbstractButton;
class QLabel;

namespace steuerelemente {

// Narrows the caption's font of a button or check box (its width first, then
// its size) just enough that the caption, at the size it is painted on the
// screen, fits the room the style leaves inside the control with a pixel to
// spare on either side. The control's place and size stay as laid out; a
// caption that fits keeps its font untouched.
void BeschriftungEinpassen(QAbstractButton* knopf);

// Fits a label's size to its caption, as a Windows label sizes itself: an
// empty caption is measured as one space, so that its colour still shows.
void LabelEinpassen(QLabel* label);

}  // namespace steuerelemente
