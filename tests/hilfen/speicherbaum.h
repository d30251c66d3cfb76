// SPDX-License-Identifier: MIT
// A stand-in for the files Linux tells free memory and CPU quotas in
// (/proc/meminfo, /proc/self/cgroup, /sys/fs/cgroup), as a tree in a
// temporary folder, so that the readers can be given every layout a machine
// may have.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "plattform/speicherlage.h"

namespace test {

// n MiB as the kernel writes a byte count.
inline std::string MiB(std::uint64_t n)
{
    return std::to_string(n << 20);
}

// What cgroup v1 writes for "no limit".
inline const std::string OhneGrenzeV1 = "9223372036854771712";

class Speicherbaum {
public:
    Speicherbaum()
    {
        std::random_device zufall;
        ordner_ = std::filesystem::temp_directory_path() /
                  ("primzahl-speicherbaum-" + std::to_string(zufall()) + std::to_string(zufall()));
        std::filesystem::create_directories(ordner_);
    }
    ~Speicherbaum()
    {
        std::error_code fehler;
        std::filesystem::remove_all(ordner_, fehler);
    }
    Speicherbaum(const Speicherbaum&) = delete;
    Speicherbaum& operator=(const Speicherbaum&) = delete;

    // Writes a file below the tree's root, e.g. "sys/fs/cgroup/memory/memory.limit_in_bytes".
    void Datei(const std::string& pfad, const std::string& inhalt) const
    {
        const std::filesystem::path ziel = ordner_ / pfad;
        std::filesystem::create_directories(ziel.parent_path());
        std::ofstream(ziel, std::ios::binary) << inhalt;
    }
    // A folder with no files of its own (a group without a memory controller).
    void Ordner(const std::string& pfad) const { std::filesystem::create_directories(ordner_ / pfad); }
    // The CPU quota of the group `gruppe` ("/a/b"), QUOTA and PERIOD in µs as
    // the kernel writes them ("max" or -1: none): in cgroup v2's cpu.max, or,
    // given the v1 cpu controller's mount (such as "cpu,cpuacct"), in its
    // cpu.cfs_quota_us and cpu.cfs_period_us.
    void CpuQuote(const std::string& gruppe, const std::string& quota, const std::string& periode,
                  const std::string& v1 = "") const
    {
        if (v1.empty()) {
            Datei("sys/fs/cgroup" + gruppe + "/cpu.max", quota + " " + periode + "\n");
            return;
        }
        Datei("sys/fs/cgroup/" + v1 + gruppe + "/cpu.cfs_quota_us", quota + "\n");
        Datei("sys/fs/cgroup/" + v1 + gruppe + "/cpu.cfs_period_us", periode + "\n");
    }

    plattform::Speicherdateien Dateien() const
    {
        return {(ordner_ / "proc/meminfo").string(),
                {(ordner_ / "proc/self/cgroup").string(), (ordner_ / "sys/fs/cgroup").string()}};
    }

private:
    std::filesystem::path ordner_;
};

}  // namespace test
