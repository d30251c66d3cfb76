// SPDX-License-Identifier: MIT
// What the system can still give, read from trees of Linux's files for every
// layout a machine may have: cgroup v1 and v2, nested groups, a container's
// view of its group, page cache, swap.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "plattform/speicherlage.h"
#include "fallname.h"
#include "speicherbaum.h"

using test::MiB;
using test::OhneGrenzeV1;

namespace {

// Builds small trees of Linux's memory files in a test::Speicherbaum, has the platform functions
// read them, and compares the bytes they return with figures worked out by hand. A table row gives
// the files' texts and the expected amount; the test body writes them, passes the paths from
// Dateien() on, and scales the row's MiB or KiB to bytes. The control groups and /proc/meminfo are
// first tested each alone, then together through SpeicherFrei, where the smaller figure wins. Each
// test builds its own tree, so no case sees another's files.
struct Gruppenlage {
    const char* name;
    // A line reads hierarchy number, controllers, path. In v2's line the number is 0 and the
    // controllers are empty, as in "0::/a".
    std::string gruppen;  // /proc/self/cgroup
    // Path and content of each file. A path ending in '/' makes an empty directory instead, and
    // its content is ignored.
    std::vector<std::pair<std::string, std::string>> dateien;  // below /sys/fs/cgroup
    // Empty where no group sets a limit, which is not the same as 0, a group with nothing left.
    std::optional<std::uint64_t> freiMiB;
};

// GoogleTest finds this through the argument's type, so it has to stay in that type's namespace.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Gruppenlage& lage, std::ostream* aus) { *aus << lage.name; }

class Kontrollgruppen : public testing::TestWithParam<Gruppenlage> {};

// Only the group files are written, and KontrollgruppeFrei gets only their part of the paths, so
// the system's own figure cannot hide a wrong group figure here.
TEST_P(Kontrollgruppen, TheLeastAnyLevelStillAllows)
{
    const Gruppenlage& lage = GetParam();
    test::Speicherbaum baum;
    baum.Datei("proc/self/cgroup", lage.gruppen);
    // Made even if the row lists no files, as in "no memory controller": that case is about a
    // mount without memory groups, not about a missing directory.
    baum.Ordner("sys/fs/cgroup");
    for (const auto& [pfad, inhalt] : lage.dateien) {
        // back() needs a non-empty string, so a row must not hold an empty path.
        if (pfad.back() == '/')
            baum.Ordner("sys/fs/cgroup/" + pfad);
        else
            baum.Datei("sys/fs/cgroup/" + pfad, inhalt);
    }
    const plattform::Speicherdateien dateien = baum.Dateien();
    const std::optional<std::uint64_t> frei =
        plattform::KontrollgruppeFrei(dateien.gruppen);
    if (!lage.freiMiB) {
        // The streamed *frei is evaluated only if the expectation fails, and then frei does hold a
        // value, so the empty optional is not dereferenced.
        EXPECT_FALSE(frei.has_value()) << *frei;
        return;
    }
    // ASSERT, not EXPECT: the next line dereferences frei, so the test must end here if it is
    // empty.
    ASSERT_TRUE(frei.has_value());
    // The comparison is exact to the byte, while the message rounds down to whole MiB: a result
    // one byte short of 200 MiB is reported as 199 MiB.
    EXPECT_EQ(*frei, *lage.freiMiB << 20) << (*frei >> 20) << " MiB";
}

// The v1 root as the kernel shows it: no limit, and all the system holds.
const std::pair<std::string, std::string> V1WurzelGrenze{"memory/memory.limit_in_bytes", OhneGrenzeV1};
// More than any group limit in the rows that use it. If the root's usage were set against a
// group's limit by mistake, nothing would be left and the case would fail.
const std::pair<std::string, std::string> V1WurzelBelegt{"memory/memory.usage_in_bytes", MiB(9000)};

// A level with a limit leaves limit - (usage - inactive file cache), the bracket not falling below
// 0, and the least over all levels is expected. With the grandparent, 2000 - 1990 = 10 beats the
// own group's 1000 - 100 = 900. For v1's cache, total_inactive_file gives 1024 - (1005 - 1002) =
// 1021, where the group's own inactive_file of 1 would give only 20. With 60 of cache in a usage
// of 50 the bracket is 0, so the whole limit of 100 is free.
INSTANTIATE_TEST_SUITE_P(Lagen, Kontrollgruppen, testing::Values(
    Gruppenlage{"v1, a limit on the own group",
                "9:name=systemd:/\n4:memory:/a\n3:cpu:/\n0::/\n",
                {V1WurzelGrenze, V1WurzelBelegt,
                 {"memory/a/memory.limit_in_bytes", MiB(300)},
                 {"memory/a/memory.usage_in_bytes", MiB(100)}},
                200},
    // The program in a child group without a limit, its parent with one.
    Gruppenlage{"v1, the parent's limit binds a child without one",
                "4:memory:/eltern/kind\n",
                {V1WurzelGrenze, V1WurzelBelegt,
                 {"memory/eltern/memory.limit_in_bytes", MiB(300)},
                 {"memory/eltern/memory.usage_in_bytes", MiB(250)},
                 {"memory/eltern/kind/memory.limit_in_bytes", OhneGrenzeV1},
                 {"memory/eltern/kind/memory.usage_in_bytes", MiB(240)}},
                50},
    Gruppenlage{"v1, a grandparent with less left than the own limit",
                "4:memory:/oma/eltern/kind\n",
                {V1WurzelGrenze, V1WurzelBelegt,
                 {"memory/oma/memory.limit_in_bytes", MiB(2000)},
                 {"memory/oma/memory.usage_in_bytes", MiB(1990)},
                 {"memory/oma/eltern/memory.limit_in_bytes", OhneGrenzeV1},
                 {"memory/oma/eltern/memory.usage_in_bytes", MiB(150)},
                 {"memory/oma/eltern/kind/memory.limit_in_bytes", MiB(1000)},
                 {"memory/oma/eltern/kind/memory.usage_in_bytes", MiB(100)}},
                10},
    // 1 GiB holding 1005 MiB, 1002 MiB of it clean inactive file cache: the
    // hierarchy's figure counts, not the group's own pages alone.
    Gruppenlage{"v1, inactive file cache is free",
                "4:memory:/a\n",
                {V1WurzelGrenze, V1WurzelBelegt,
                 {"memory/a/memory.limit_in_bytes", MiB(1024)},
                 {"memory/a/memory.usage_in_bytes", MiB(1005)},
                 {"memory/a/memory.stat", "cache " + MiB(1003) + "\ninactive_file " + MiB(1) +
                                              "\nactive_file " + MiB(1) +
                                              "\ntotal_inactive_file " + MiB(1002) + "\n"}},
                1021},
    Gruppenlage{"v1, more cache than the group holds",
                "4:memory:/a\n",
                {{"memory/a/memory.limit_in_bytes", MiB(100)},
                 {"memory/a/memory.usage_in_bytes", MiB(50)},
                 {"memory/a/memory.stat", "total_inactive_file " + MiB(60) + "\n"}},
                100},
    // A container sees its own group mounted as the hierarchy's root.
    Gruppenlage{"v1, container: the mount is the group",
                "4:memory:/docker/0123abcd\n",
                {{"memory/memory.limit_in_bytes", MiB(300)},
                 {"memory/memory.usage_in_bytes", MiB(100)}},
                200},
    Gruppenlage{"v1, container: a limit above it that it cannot see",
                "4:memory:/docker/0123abcd\n",
                {{"memory/memory.limit_in_bytes", OhneGrenzeV1},
                 {"memory/memory.usage_in_bytes", MiB(100)},
                 {"memory/memory.stat", "hierarchical_memory_limit " + MiB(300) + "\n" +
                                            "total_inactive_file " + MiB(40) + "\n"}},
                240},
    Gruppenlage{"v1, container: part of the path shown",
                "4:memory:/lxc/gast/dienst\n",
                {{"memory/memory.limit_in_bytes", MiB(1000)},
                 {"memory/memory.usage_in_bytes", MiB(500)},
                 {"memory/dienst/memory.limit_in_bytes", MiB(300)},
                 {"memory/dienst/memory.usage_in_bytes", MiB(100)}},
                200},
    Gruppenlage{"v1, memory mounted together with another controller",
                "5:cpu:/\n4:cpu,memory:/a\n",
                {{"cpu,memory/a/memory.limit_in_bytes", MiB(300)},
                 {"cpu,memory/a/memory.usage_in_bytes", MiB(100)}},
                200},
    Gruppenlage{"v2, a limit on the own group",
                "0::/a\n",
                {{"cgroup.controllers", "cpu memory pids\n"},
                 {"a/memory.max", MiB(300)},
                 {"a/memory.current", MiB(100)}},
                200},
    Gruppenlage{"v2, the parent's limit binds a child without one",
                "0::/eltern/kind\n",
                {{"cgroup.controllers", "memory\n"},
                 {"eltern/memory.max", MiB(300)},
                 {"eltern/memory.current", MiB(250)},
                 {"eltern/kind/memory.max", "max\n"},
                 {"eltern/kind/memory.current", MiB(240)}},
                50},
    Gruppenlage{"v2, inactive file cache is free",
                "0::/a\n",
                {{"cgroup.controllers", "memory\n"},
                 {"a/memory.max", MiB(1024)},
                 {"a/memory.current", MiB(1005)},
                 {"a/memory.stat", "anon " + MiB(3) + "\nfile " + MiB(1002) + "\nactive_file 0\n" +
                                       "inactive_file " + MiB(1002) + "\n"}},
                1021},
    Gruppenlage{"v2, container: the mount is the group",
                "0::/system.slice/docker-0123abcd.scope\n",
                {{"cgroup.controllers", "memory\n"},
                 {"memory.max", MiB(300)},
                 {"memory.current", MiB(100)}},
                200},
    // Hybrid: v1 holds the memory controller, v2 beside it none.
    Gruppenlage{"v2 without memory beside v1's",
                "4:memory:/a\n0::/a\n",
                {{"unified/cgroup.controllers", ""}, {"unified/a/", ""},
                 {"memory/a/memory.limit_in_bytes", MiB(300)},
                 {"memory/a/memory.usage_in_bytes", MiB(100)}},
                200},
    Gruppenlage{"v2 without a limit anywhere",
                "0::/a/b\n",
                {{"cgroup.controllers", "memory\n"},
                 {"a/memory.max", "max\n"},
                 {"a/memory.current", MiB(100)},
                 {"a/b/memory.max", "max\n"},
                 {"a/b/memory.current", MiB(10)}},
                std::nullopt},
    Gruppenlage{"no memory controller", "3:cpu:/\n0::/\n", {}, std::nullopt}),
    test::Fallname{});

struct Meminfo {
    const char* name;
    // The whole text of the file. An empty string still makes a file, one without any entries.
    const char* inhalt;
    // In KiB, as the file's "kB" means 1024 bytes. Empty if no figure can be had.
    std::optional<std::uint64_t> freiKiB;
};

void PrintTo(const Meminfo& m, std::ostream* aus) { *aus << m.name; }

class MeminfoLesen : public testing::TestWithParam<Meminfo> {};

// The expected figure is MemAvailable plus SwapFree, or none at all if MemAvailable is not there.
TEST_P(MeminfoLesen, AvailableMemoryAndFreeSwap)
{
    test::Speicherbaum baum;
    baum.Datei("proc/meminfo", GetParam().inhalt);
    const auto frei = plattform::MeminfoFrei(baum.Dateien().meminfo);
    if (!GetParam().freiKiB) {
        EXPECT_FALSE(frei.has_value());
        return;
    }
    ASSERT_TRUE(frei.has_value());
    // The optional is dereferenced before the multiplication: 1300000 KiB become 1331200000 bytes.
    EXPECT_EQ(*frei, *GetParam().freiKiB * 1024);
}

// In "with_swap" 300000 + 1000000 = 1300000, so neither MemFree nor SwapTotal enters the sum.
// "swap_first" has the lines reversed and still gives 7 + 5 = 12. "without_MemAvailable" shows
// that MemFree does not stand in for it. The lambda uses the names unchanged as test names, so
// they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MeminfoLesen, testing::Values(
    Meminfo{"with_swap",
            "MemTotal:        2048000 kB\nMemFree:          100000 kB\n"
            "MemAvailable:     300000 kB\nBuffers:            5000 kB\n"
            "SwapCached:            0 kB\nSwapTotal:       4096000 kB\n"
            "SwapFree:        1000000 kB\nHugePages_Total:       0\n",
            1300000},
    Meminfo{"without_swap",
            "MemTotal:        2048000 kB\nMemAvailable:     300000 kB\n"
            "SwapTotal:             0 kB\nSwapFree:              0 kB\n",
            300000},
    Meminfo{"swap_first", "SwapFree:      7 kB\nMemAvailable:  5 kB\n", 12},
    Meminfo{"without_MemAvailable", "MemTotal:  2048000 kB\nMemFree:  100000 kB\n", std::nullopt},
    Meminfo{"missing", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Both readings together: the smaller binds.
TEST(SpeicherFrei, TheSmallerOfSystemAndGroups)
{
    // One tree serves all the calls below, with single files rewritten in between, so each call
    // has to read the files afresh.
    test::Speicherbaum baum;
    baum.Datei("proc/meminfo", "MemAvailable: 102400 kB\nSwapFree: 409600 kB\n");  // 500 MiB
    baum.Datei("proc/self/cgroup", "0::/a\n");
    baum.Datei("sys/fs/cgroup/cgroup.controllers", "memory\n");
    baum.Datei("sys/fs/cgroup/a/memory.max", "max\n");
    // Stays at 10 MiB for the rest of the test. There is no memory.stat, so no cache is added
    // back.
    baum.Datei("sys/fs/cgroup/a/memory.current", MiB(10));
    // "max" is no limit, so the group gives no figure and the system's 500 MiB stand.
    EXPECT_EQ(plattform::SpeicherFrei(baum.Dateien()), std::uint64_t{500} << 20);
    // 310 - 10 = 300 MiB, now less than the system's 500.
    baum.Datei("sys/fs/cgroup/a/memory.max", MiB(310));
    EXPECT_EQ(plattform::SpeicherFrei(baum.Dateien()), std::uint64_t{300} << 20);
    // 2000 - 10 = 1990 MiB, so the system's figure binds again.
    baum.Datei("sys/fs/cgroup/a/memory.max", MiB(2000));
    EXPECT_EQ(plattform::SpeicherFrei(baum.Dateien()), std::uint64_t{500} << 20);
    // A system that tells nothing, and only a group that does.
    baum.Datei("proc/meminfo", "");
    // Without MemAvailable the system gives no figure, and the group's 1990 MiB are the result
    // alone.
    EXPECT_EQ(plattform::SpeicherFrei(baum.Dateien()), std::uint64_t{1990} << 20);
}

// The system's reading bounds what a group's cache can matter for, so the
// groups' memory.stat is read only where the limit alone leaves less: each
// case has the cache decide the result, or has a level without a limit of
// its own but with one above it that only the own group's memory.stat tells.
struct Gesamtlage {
    const char* name;
    // Written as MemAvailable alone, without a SwapFree line, so it is the system's whole figure.
    std::uint64_t meminfoMiB;
    std::string gruppen;  // /proc/self/cgroup
    // Here every entry is a file; a trailing '/' has no special meaning as it has in Gruppenlage.
    std::vector<std::pair<std::string, std::string>> dateien;  // below /sys/fs/cgroup
    // Not optional, because the row's meminfo gives a figure even where the groups give none.
    std::uint64_t freiMiB;
};

void PrintTo(const Gesamtlage& lage, std::ostream* aus) { *aus << lage.name; }

class SpeicherFreiLagen : public testing::TestWithParam<Gesamtlage> {};

TEST_P(SpeicherFreiLagen, TheCacheCountsWhereTheGroupBinds)
{
    const Gesamtlage& lage = GetParam();
    test::Speicherbaum baum;
    // MiB to the file's kB: 500 becomes "MemAvailable: 512000 kB".
    baum.Datei("proc/meminfo", "MemAvailable: " + std::to_string(lage.meminfoMiB * 1024) + " kB\n");
    baum.Datei("proc/self/cgroup", lage.gruppen);
    for (const auto& [pfad, inhalt] : lage.dateien)
        baum.Datei("sys/fs/cgroup/" + pfad, inhalt);
    EXPECT_EQ(plattform::SpeicherFrei(baum.Dateien()), lage.freiMiB << 20);
}

// Limit minus usage alone would give 10 in the first row and 0 for the parent in the second, where
// its cache makes it 1000 - (1000 - 200) = 200. With 320 held under a limit of 300 the cache has
// to come off first, 300 - (320 - 120) = 100, since 300 - 320 would wrap around in unsigned
// numbers. In the last row 1000 - 100 = 900 already exceeds the system's 500, so the cache cannot
// change the result.
INSTANTIATE_TEST_SUITE_P(Lagen, SpeicherFreiLagen, testing::Values(
    // 400 MiB holding 390, 300 of it cache: 310 left, below the system's 500.
    Gesamtlage{"v2, the cache decides below the system's figure", 500, "0::/a\n",
               {{"cgroup.controllers", "memory\n"},
                {"a/memory.max", MiB(400)},
                {"a/memory.current", MiB(390)},
                {"a/memory.stat", "inactive_file " + MiB(300) + "\n"}},
               310},
    // The parent is full but for its cache; the own group has room.
    Gesamtlage{"v2, the parent's cache decides", 500, "0::/eltern/kind\n",
               {{"cgroup.controllers", "memory\n"},
                {"eltern/memory.max", MiB(1000)},
                {"eltern/memory.current", MiB(1000)},
                {"eltern/memory.stat", "inactive_file " + MiB(200) + "\n"},
                {"eltern/kind/memory.max", MiB(10000)},
                {"eltern/kind/memory.current", MiB(100)},
                {"eltern/kind/memory.stat", "inactive_file 0\n"}},
               200},
    // Usage above the limit (the kernel lets it pass briefly): the cache still counts.
    Gesamtlage{"v2, holding more than the limit", 500, "0::/a\n",
               {{"cgroup.controllers", "memory\n"},
                {"a/memory.max", MiB(300)},
                {"a/memory.current", MiB(320)},
                {"a/memory.stat", "inactive_file " + MiB(120) + "\n"}},
               100},
    Gesamtlage{"v1, container: the limit above shows only in memory.stat", 500,
               "4:memory:/docker/0123abcd\n",
               {{"memory/memory.limit_in_bytes", OhneGrenzeV1},
                {"memory/memory.usage_in_bytes", MiB(100)},
                {"memory/memory.stat", "hierarchical_memory_limit " + MiB(300) + "\n" +
                                           "total_inactive_file " + MiB(40) + "\n"}},
               240},
    Gesamtlage{"v1, the group leaves more than the system", 500, "4:memory:/a\n",
               {{"memory/a/memory.limit_in_bytes", MiB(1000)},
                {"memory/a/memory.usage_in_bytes", MiB(100)},
                {"memory/a/memory.stat", "total_inactive_file " + MiB(50) + "\n"}},
               500}),
    test::Fallname{});

}  // namespace
