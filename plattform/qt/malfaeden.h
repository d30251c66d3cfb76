// SPDX-License-Identifier: MIT
// Qt's raster painting hands large fills to its global thread pool and waits
// for them; a pool thread that cannot be started (threads capped, or no
// address space for a stack) leaves that wait, and the window, hanging for
// good. So the pool's threads are started once, while there is room, and kept;
// and Qt's threads share one malloc arena instead of taking 64 MB each.
#pragma once

namespace plattform {

// Starts the global pool's one thread (a small stack) and keeps it for
// the whole run. Call once, after the application object is made.
void MalfaedenBereithalten();

}  // namespace plattform
