// SPDX-License-Identifier: MIT
// The frame a window manager will put around a top-level window, learnt
// before the window is on the screen, so that it can be placed by its frame;
// and placing it so.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

namespace plattform {

// The frame's widths (left, top, right, bottom) around `fenster`'s inner area
// as its window manager announces them. On X11 a window manager that offers
// _NET_REQUEST_FRAME_EXTENTS is asked, and answers before the window is
// mapped; nothing where there is no window manager, or none that tells.
std::optional<QMargins> AngekuendigterRahmen(QWidget* fenster);

// Moves a top-level widget so that its frame is centred on its screen.
void Zentrieren(QWidget* fenster);

}  // namespace plattform
