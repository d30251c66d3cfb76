// SPDX-License-Identifier: MIT
// The tests that run once per kernel variant share this: every variant the
// program has, a fixture that skips the ones this processor lacks, and the
// variant's name in test names and failure messages.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "search/kerne.h"

namespace suche {
// Found by GoogleTest next to the type; prints "AVX2", not a raw byte.
inline void PrintTo(Kernvariante variante, std::ostream* aus)
{
    *aus << Name(variante);
}
}  // namespace suche

namespace test {

inline constexpr suche::Kernvariante AlleVarianten[] = {
    suche::Kernvariante::Portabel, suche::Kernvariante::SSE2, suche::Kernvariante::AVX2,
    suche::Kernvariante::NEON};

class Kernvariantentest : public testing::TestWithParam<suche::Kernvariante> {
protected:
    void SetUp() override
    {
        if (!suche::Verfuegbar(GetParam()))
            GTEST_SKIP() << "this processor lacks " << suche::Name(GetParam());
    }
    const suche::Kerne& Kerne() const { return suche::KerneFuer(GetParam()); }
};

// Names the instances after their variant: Varianten/SiebVariante.X/AVX2.
inline std::string Variantenname(const testing::TestParamInfo<suche::Kernvariante>& info)
{
    return std::string(suche::Name(info.param));
}

}  // namespace test
