// SPDX-License-Identifier: MIT
// The controls as screen readers see them: the list box's interface
// (listenfeld_zugang.h) and the single-line edit's (feldzugang.h). Set up by
// whoever builds the application, once it is built; the controls themselves
// only send Qt's accessibility events.
#pragma once

namespace steuerelemente {

// Lets Qt's accessibility find the controls' interfaces; once is enough.
void SteuerelementzugangEinrichten();

}  // namespace steuerelemente
