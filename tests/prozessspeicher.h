// This process's memory as the kernel counts it (Linux; zero elsewhere).
#pragma once

#include <cstddef>
#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace test {

struct Prozessspeicher {
    std::size_t adressraum = 0;  // bytes mapped
    std::size_t resident = 0;    // bytes in memory
};

inline Prozessspeicher Speicherstand()
{
#if !defined(__linux__)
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
