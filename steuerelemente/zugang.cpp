// SPDX-License-Identifier: MIT
#include "zugang.h"

#include "feldzugang.h"
#include "listenfeld_zugang.h"

namespace steuerelemente {

void SteuerelementzugangEinrichten()
{
    FeldzugangEinrichten();
    // Repeated calls install the list's factory only once, through its local static.
    ListenzugangEinrichten();
}

}  // namespace steuerelemente
