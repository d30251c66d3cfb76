// SPDX-License-Identifier: MIT
#include "zugang.h"

#include "feldzugang.h"
#include "listenfeld_zugang.h"

namespace plattform {

void SteuerelementzugangEinrichten()
{
    FeldzugangEinrichten();
    ListenzugangEinrichten();
}

}  // namespace plattform
