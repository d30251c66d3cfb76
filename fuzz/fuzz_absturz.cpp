// SPDX-License-Identifier: MIT
// A broken fuzz target on purpose: any input holding an "x" reads past its
// buffer. The fuzz runner must fail on it, keep the input and show where it
// crashed (tests/fuzz_lauf_test.sh); it is never fuzzed for real.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0 || std::memchr(daten, 'x', groesse) == nullptr)
        return 0;
    auto kopie = std::make_unique<std::uint8_t[]>(groesse);
    std::memcpy(kopie.get(), daten, groesse);
    volatile std::uint8_t dahinter = kopie[groesse];  // one past the end
    return dahinter == 0 ? 0 : 1;
}
