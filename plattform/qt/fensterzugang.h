// SPDX-License-Identifier: MIT
// The role screen readers see for the program's own windows: a top-level
// widget with a title is a frame, announced by its title, not a bare filler.
#pragma once

namespace plattform {

// Installs the accessibility factories for top-level windows and for edits
// (feldzugang.h); once is enough.
void FensterzugangEinrichten();

}  // namespace plattform
