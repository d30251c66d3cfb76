// SPDX-License-Identifier: MIT
// The real readers, at their real paths, in a mount namespace of this process
// where /proc/meminfo and /sys/fs/cgroup are stand-ins: the figures they give
// must be the stand-ins'. Needs root (to mount); exits with 77, which CTest
// counts as skipped, where the machine does not allow it.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "plattform/kontrollgruppen.h"
#include "plattform/speicherlage.h"
#include "speicherbaum.h"

namespace {

constexpr int Uebersprungen = 77;

int Ueberspringen(const char* grund)
{
    std::printf("SKIP: %s\n", grund);
    return Uebersprungen;
}

void Schreiben(const std::string& pfad, const std::string& inhalt)
{
    std::ofstream(pfad) << inhalt;
}

bool Pruefen(const char* fall, std::optional<std::uint64_t> ist, std::uint64_t erwartetMiB)
{
    const bool gut = ist && *ist == erwartetMiB << 20;
    std::printf("%s %s: %s, expected %llu MiB\n", gut ? "ok  " : "FAIL", fall,
                ist ? (std::to_string(*ist >> 20) + " MiB").c_str() : "nothing",
                static_cast<unsigned long long>(erwartetMiB));
    return gut;
}

}  // namespace

int main()
{
    if (geteuid() != 0)
        return Ueberspringen("mounting the stand-ins needs root");
    if (unshare(CLONE_NEWNS) != 0)
        return Ueberspringen("no mount namespace of its own (unshare refused)");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Ueberspringen("the mounts cannot be made private to this process");

    // This process's own groups, as the kernel names them, before anything is covered.
    const std::vector<plattform::Gruppenzeile> zeilen = plattform::GruppenzeilenLesen("/proc/self/cgroup");

    test::Speicherbaum baum;
    baum.Datei("proc/meminfo", "MemTotal: 4096000 kB\nMemAvailable: 102400 kB\n"
                               "SwapTotal: 1048576 kB\nSwapFree: 51200 kB\n");  // 150 MiB
    const plattform::Speicherdateien stellvertreter = baum.Dateien();
    if (mount(stellvertreter.meminfo.c_str(), "/proc/meminfo", nullptr, MS_BIND, nullptr) != 0)
        return Ueberspringen("/proc/meminfo cannot be covered by a bind mount");
    if (mount("stellvertreter", "/sys/fs/cgroup", "tmpfs", 0, "size=1m") != 0)
        return Ueberspringen("/sys/fs/cgroup cannot be covered by a tmpfs");

    // The same groups in the stand-in: the own group without a limit, the
    // level above it (the root for a group at the root) with one.
    std::string grenzdatei;  // the limited level's limit
    for (const plattform::Gruppenzeile& zeile : zeilen) {
        std::string pfad = zeile.pfad;
        if (pfad == "/")
            pfad.clear();
        const bool v1 = zeile.Steuert("memory");
        if (!v1 && !(zeile.V2() && grenzdatei.empty()))
            continue;
        const std::string wurzel = v1 ? "/sys/fs/cgroup/memory" : "/sys/fs/cgroup";
        std::filesystem::create_directories(wurzel + pfad);
        const std::string grenze = v1 ? "/memory.limit_in_bytes" : "/memory.max";
        const std::string belegt = v1 ? "/memory.usage_in_bytes" : "/memory.current";
        if (!v1)
            Schreiben(wurzel + "/cgroup.controllers", "memory\n");
        Schreiben(wurzel + pfad + grenze, v1 ? test::OhneGrenzeV1 : "max\n");
        Schreiben(wurzel + pfad + belegt, test::MiB(10));
        const std::string ueber = wurzel + pfad.substr(0, pfad.empty() ? 0 : pfad.rfind('/'));
        grenzdatei = ueber + grenze;
        Schreiben(grenzdatei, test::MiB(300));
        Schreiben(ueber + belegt, test::MiB(100));
        if (v1)
            break;  // v1 holds the memory controller: v2 beside it has none
    }
    if (grenzdatei.empty())
        return Ueberspringen("this process is in no memory control group");

    bool gut = true;
    gut &= Pruefen("the system's MemAvailable + SwapFree", plattform::SystemSpeicherFrei(), 150);
    Schreiben(grenzdatei, test::MiB(150));
    gut &= Pruefen("a limit above the own group", plattform::SystemSpeicherFrei(), 50);
    return gut ? 0 : 1;
}
