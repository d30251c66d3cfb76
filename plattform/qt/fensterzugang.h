// SPDX-License-Identifier: MIT
// The role screen readers see for the program's own windows: a top-level
// widget with a title is a frame, announced by its title, not a bare filler.
#pragma once

namespace plattform {

// Installs the accessibility factory for top-level windows; once is enough.
// The controls' own are installed beside it (steuerelemente/zugang.h).
void FensterzugangEinrichten();

}  // namespace plattform
