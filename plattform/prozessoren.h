// SPDX-License-Identifier: MIT
// How many processors this process may really use: those of its CPU affinity
// mask, capped by a control group's CPU quota on Linux; on Windows those of
// the process affinity. Never less than 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kontrollgruppen.h"

namespace plattform {

unsigned NutzbareProzessoren();

// The quota of a cgroup v2 `cpu.max` file ("QUOTA PERIOD", or "max PERIOD"
// for none), in whole processors rounded up; nothing where there is no limit
// or the text is not of that form.
std::optional<unsigned> ProzessorenAusCpuMax(std::string_view inhalt);
// The same for cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1: none).
std::optional<unsigned> ProzessorenAusCfs(std::string_view quota, std::string_view periode);

#if defined(__linux__)
// The smallest quota of the process's control group and of every group above
// it, v2 and v1 alike, in whole processors; nothing where no level has one.
// Tests give trees of their own.
std::optional<unsigned> GruppenProzessoren(const Gruppenorte& orte);
#endif

}  // namespace plattform
