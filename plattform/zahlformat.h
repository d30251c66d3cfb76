// SPDX-License-Identifier: MIT
// Number to text, independent of the C locale (the Qt side sets it from the
// environment, which would otherwise change printf's decimal point).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plattform {

// Fixed point with exactly `stellen` decimals, rounded, no group separators,
// with `dezimaltrenner` in place of the decimal point; "%0.2f" for stellen = 2.
std::string FestkommaText(double wert, int stellen, std::string_view dezimaltrenner);

// Plain decimal, no group separators.
std::string GanzzahlText(std::int64_t wert);

// The decimal separator of the user's regional settings, in UTF-8: on Windows
// the user's own (their changes included), elsewhere the C library's
// LC_NUMERIC as the environment names it ("." where that locale is missing).
std::string Dezimaltrenner();

}  // namespace plattform
