// SPDX-License-Identifier: MIT
// A stand-in for the files Linux tells free memory in (/proc/meminfo,
// /proc/self/cgroup, /sys/fs/cgroup), as a tree in a temporary folder, so
// that the readers can be given every layout a machine may have.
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

    plattform::Speicherdateien Dateien() const
    {
        return {(ordner_ / "proc/meminfo").string(), (ordner_ / "proc/self/cgroup").string(),
                (ordner_ / "sys/fs/cgroup").string()};
    }

private:
    std::filesystem::path ordner_;
};

}  // namespace test
