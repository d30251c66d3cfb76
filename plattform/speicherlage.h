// SPDX-License-Identifier: MIT
// How much memory the system can still give this process, and a guard that
// refuses a request plainly beyond it. Where the system overcommits (Linux),
// a large allocation succeeds regardless and the process is killed when its
// pages are first touched, so the lack of memory must be seen beforehand.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kontrollgruppen.h"

namespace plattform {

// Bytes the system can still give: on Linux MemAvailable + SwapFree, less
// where one of this process's control groups has a memory limit with less
// left, or its address space limit (AdressraumFrei); on Windows what remains
// of the commit limit. nullopt where it cannot tell.
std::optional<std::uint64_t> SystemSpeicherFrei();

// What this process's address space limit (RLIMIT_AS, `ulimit -v`) leaves
// beyond what it already maps (VmSize, the first field of a file in
// /proc/self/statm's form) and a reserve for what the window and the
// search's threads map besides; nullopt without a limit. Every mapping
// counts against the limit, touched or not, so a request is weighed against
// this too.
std::optional<std::uint64_t> AdressraumFrei(const std::string& statm = "/proc/self/statm");
// The reserve AdressraumFrei keeps.
inline constexpr std::uint64_t AdressraumReserve = std::uint64_t{32} << 20;

// Where Linux tells what is left. Tests hand the readers trees of their own.
struct Speicherdateien {
    std::string meminfo = "/proc/meminfo";
    Gruppenorte gruppen;
};

// MemAvailable + SwapFree, in bytes, from a file in /proc/meminfo's form.
std::optional<std::uint64_t> MeminfoFrei(const std::string& meminfo);
// The least that any level of the process's memory control groups still
// allows, from its own group up to the root, v1 and v2 alike: its limit less
// what the group holds, counting the group's inactive file cache as free,
// since the kernel takes that back before it fails an allocation. Finds the
// groups also where the hierarchy is mounted at a group (inside a container).
// nullopt where no level has a limit. Given `genug` (what is enough for the
// caller, such as what the system has left), a level whose limit leaves at
// least that much besides its cache is taken without reading its costly
// memory.stat: the result is then exact where it is below `genug`, and at
// least `genug` otherwise.
std::optional<std::uint64_t> KontrollgruppeFrei(const Gruppenorte& orte,
                                                std::optional<std::uint64_t> genug = std::nullopt);
// The smaller of both readings.
std::optional<std::uint64_t> SpeicherFrei(const Speicherdateien& dateien);

// Where the guard reads what is left; tests put in a reading of their own.
using Speicherquelle = std::function<std::optional<std::uint64_t>()>;

class Speicherwaechter {
public:
    explicit Speicherwaechter(Speicherquelle quelle = SystemSpeicherFrei)
        : quelle_(std::move(quelle)) {}

    // Throws std::bad_alloc when n more bytes plainly cannot be had. Reads the
    // source only when the estimate left from its last reading is used up,
    // so a run of small requests costs a few reads, not one each.
    void Anfordern(std::uint64_t n);
    // Drops the estimate, so the next request reads the source again.
    void Vergessen() noexcept { rest_ = 0; }

private:
    Speicherquelle quelle_;
    std::uint64_t rest_ = 0;  // the last reading, less what was asked for since
};

}  // namespace plattform
