// SPDX-License-Identifier: MIT
// The program's part in the desktop session. On Linux Qt speaks XSMP to the
// session manager through libSM and libICE; what Qt does not tell the
// program, or does as libICE's default, is done here.
#pragma once

namespace plattform {

// Once the application is built: a session manager that goes away no longer
// ends the program (libICE's default calls exit), and its Die is noted.
void SitzungEinrichten();

// During a save request (QGuiApplication::commitDataRequest): whether it ends
// the session (a log-out), not a checkpoint after which the session goes on.
// Windows asks only at the session's end; where it cannot be told, so it is.
bool SitzungEndet();

// Whether the session manager has told the program to end (XSMP's Die).
bool SitzungsendeAngeordnet();

}  // namespace plattform
