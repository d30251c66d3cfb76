// SPDX-License-Identifier: MIT
// This process's memory as the kernel counts it (Linux; zero elsewhere, and
// under ThreadSanitizer, whose shadow of every page once touched stays
// resident, so that no figure would say what the program holds).
#pragma once

#include <cstddef>
#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(PRIMZAHL_SANITIZE)
// From the sanitizers' runtime (declared in sanitizer/allocator_interface.h,
// which not every compiler ships).
extern "C" void __sanitizer_purge_allocator();
#endif

namespace test {

struct Prozessspeicher {
    std::size_t adressraum = 0;  // bytes mapped
    std::size_t resident = 0;    // bytes in memory
};

// Under the sanitizers, freed memory waits in a quarantine (to catch a use
// after free) before it is reused; drained first, what is left is live memory.
inline Prozessspeicher Speicherstand()
{
#if defined(PRIMZAHL_SANITIZE)
    __sanitizer_purge_allocator();
#endif
#if !defined(__linux__) || defined(PRIMZAHL_TSAN)
    return {};
#else
    std::size_t seiten = 0, resident = 0;
    if (FILE* datei = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(datei, "%zu %zu", &seiten, &resident) != 2)
            seiten = resident = 0;
        std::fclose(datei);
    }
    const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return {seiten * seite, resident * seite};
#endif
}

}  // namespace test
