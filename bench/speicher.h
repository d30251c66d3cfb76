// SPDX-License-Identifier: MIT
// This process's memory for the benchmarks, on Linux and on Windows: resident
// now and its peak (Linux: /proc/self/statm and getrusage; Windows: the
// working set from GetProcessMemoryInfo), and on Windows also the private
// bytes (the commit charge) and their peak. Under Wine the working set is
// what Linux counts for the wine process (ntdll fills it from
// /proc/self/status: VmRSS and VmHWM), so it compares with the native figure.
#pragma once

#include <cstddef>

#if defined(_WIN32)
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>
#else
#include "prozessspeicher.h"
#if defined(__unix__)
#include <sys/resource.h>
#endif
#endif

namespace messung {

struct Speicher {
    double resident = 0;       // MB in memory now (zero where the system does not tell)
    double spitze = 0;         // MB, the peak of that
    double privat = -1;        // MB committed privately now (Windows; negative elsewhere)
    double privatSpitze = -1;  // MB, the peak of that
};

inline Speicher Speicherstand()
{
    Speicher s;
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS_EX z{};
    z.cb = sizeof z;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&z),
                             sizeof z)) {
        s.resident = static_cast<double>(z.WorkingSetSize) / 1e6;
        s.spitze = static_cast<double>(z.PeakWorkingSetSize) / 1e6;
        s.privat = static_cast<double>(z.PrivateUsage) / 1e6;
        s.privatSpitze = static_cast<double>(z.PeakPagefileUsage) / 1e6;
    }
#else
    s.resident = static_cast<double>(test::Speicherstand().resident) / 1e6;
#if defined(__unix__)
    rusage verbrauch{};
    getrusage(RUSAGE_SELF, &verbrauch);
    s.spitze = static_cast<double>(verbrauch.ru_maxrss) * 1024 / 1e6;
#endif
#endif
    return s;
}

}  // namespace messung
