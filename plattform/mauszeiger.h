// SPDX-License-Identifier: MIT
// The application-wide cursor shapes the program uses.
#pragma once

namespace plattform {

enum class Mauszeiger { crDefault, crHourGlass };

}  // namespace plattform
