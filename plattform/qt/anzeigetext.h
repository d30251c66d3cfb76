// SPDX-License-Identifier: MIT
// Text as a single-line edit draws it, which the message boxes show alike so
// that the screen and a screen reader, which cannot be given a NUL, read the
// same (dialoge.cpp, and the edit's accessibility in steuerelemente/feldzugang).
#pragma once

#include <QString>

namespace plattform {

// Control characters other than the tab (NUL among them) as spaces, so that
// each keeps its offset.
QString WieAngezeigt(const QString& text);

}  // namespace plattform
