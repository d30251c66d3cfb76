// SPDX-License-Identifier: MIT
// Text to signed 32-bit integer, with the rules the limit field is read by.
#pragma once

#include <cstdint>
#include <string_view>

namespace plattform {

// Accepts: leading spaces, an optional '+' or '-', then decimal digits, or
// hexadecimal digits after "$", "x" or "0x" (x in either case), and nothing
// after the digits; the value must fit a signed 32-bit integer.
// Anything else throws Fehler(Fehlerart::Konvertierung) naming the whole text.
std::int32_t GanzzahlAusText(std::string_view text);

}  // namespace plattform
