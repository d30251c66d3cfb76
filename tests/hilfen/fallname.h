// SPDX-License-Identifier: MIT
// Names a table's cases in test names: the case's index, then what GoogleTest
// prints for it, as letters, digits and single underscores, cut short. Unique
// by the index; short, so that a CTest line fits a terminal (CMake's own
// "pretty values" would append the whole printed value to every name).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>

namespace test {

inline constexpr std::size_t FallnameLaenge = 28;

struct Fallname {
    template <class Fall>
    std::string operator()(const testing::TestParamInfo<Fall>& info) const
    {
        std::string name = std::to_string(info.index) + '_';
        for (const char zeichen : testing::PrintToString(info.param)) {
            if (name.size() >= FallnameLaenge)
                break;
            if (std::isalnum(static_cast<unsigned char>(zeichen)))
                name += zeichen;
            else if (name.back() != '_')
                name += '_';
        }
        while (name.back() == '_')
            name.pop_back();
        return name;
    }
};

}  // namespace test
