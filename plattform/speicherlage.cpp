// SPDX-License-Identifier: MIT
#include "speicherlage.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace plattform {

namespace {

// The first number in a file, or nullopt ("max", missing, unreadable).
std::optional<std::uint64_t> ZahlAusDatei(const std::string& pfad)
{
    std::ifstream datei(pfad);
    std::uint64_t zahl = 0;
    if (datei >> zahl)
        return zahl;
    return std::nullopt;
}

// The value of one key in a file of "key value" lines (memory.stat).
std::optional<std::uint64_t> WertAusDatei(const std::string& pfad, const std::string& schluessel)
{
    std::ifstream datei(pfad);
    std::string name;
    std::uint64_t wert = 0;
    while (datei >> name >> wert)
        if (name == schluessel)
            return wert;
    return std::nullopt;
}

// The names of one hierarchy's files: cgroup v2's, or v1's memory controller's.
struct Gruppendateien {
    const char* grenze;
    const char* belegt;
    const char* zurueckholbar;  // memory.stat's inactive file cache, this group's and below
};
constexpr Gruppendateien V2{"memory.max", "memory.current", "inactive_file"};
constexpr Gruppendateien V1{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"};

}  // namespace

std::optional<std::uint64_t> MeminfoFrei(const std::string& meminfo)
{
    std::ifstream datei(meminfo);
    std::string name;
    std::uint64_t wert = 0, verfuegbar = 0, swap = 0;
    bool gefunden = false;
    std::string rest;
    while (datei >> name >> wert) {
        if (name == "MemAvailable:") {
            verfuegbar = wert;
            gefunden = true;
        } else if (name == "SwapFree:") {
            swap = wert;
        }
        std::getline(datei, rest);  // the unit
    }
    if (!gefunden)
        return std::nullopt;
    return (verfuegbar + swap) * 1024;
}

std::optional<std::uint64_t> KontrollgruppeFrei(const Gruppenorte& orte)
{
    std::optional<std::uint64_t> frei;
    using Wert = std::optional<std::uint64_t>;
    const auto beachten = [&](Wert grenze, Wert belegt, Wert zurueckholbar) {
        if (!grenze || !belegt)
            return;
        // The kernel reclaims clean inactive file pages before it fails a
        // charge, as MemAvailable counts them for the whole system.
        const std::uint64_t haelt = *belegt - std::min(*belegt, zurueckholbar.value_or(0));
        const std::uint64_t uebrig = *grenze > haelt ? *grenze - haelt : 0;
        frei = frei ? std::min(*frei, uebrig) : uebrig;
    };

    for (const Gruppe& gruppe : EigeneGruppen(orte, "memory")) {
        const Gruppendateien& namen = gruppe.v2 ? V2 : V1;
        for (const std::string& ordner : gruppe.Ebenen())
            beachten(ZahlAusDatei(ordner + "/" + namen.grenze),
                     ZahlAusDatei(ordner + "/" + namen.belegt),
                     WertAusDatei(ordner + "/memory.stat", namen.zurueckholbar));
        // v1 also states the least limit on the way to the root, which covers
        // the levels a container does not show; what this group holds is the
        // least the levels above it hold.
        if (!gruppe.v2)
            beachten(WertAusDatei(gruppe.ordner + "/memory.stat", "hierarchical_memory_limit"),
                     ZahlAusDatei(gruppe.ordner + "/" + namen.belegt),
                     WertAusDatei(gruppe.ordner + "/memory.stat", namen.zurueckholbar));
    }
    return frei;
}

std::optional<std::uint64_t> SpeicherFrei(const Speicherdateien& dateien)
{
    std::optional<std::uint64_t> frei = MeminfoFrei(dateien.meminfo);
    if (const auto gruppe = KontrollgruppeFrei(dateien.gruppen))
        frei = frei ? std::min(*frei, *gruppe) : *gruppe;
    return frei;
}

std::optional<std::uint64_t> AdressraumFrei(const std::string& statm)
{
#if defined(__linux__)
    rlimit grenze{};
    if (getrlimit(RLIMIT_AS, &grenze) != 0 || grenze.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    // Without a reading, the limit alone bounds what is left.
    const std::uint64_t seiten = ZahlAusDatei(statm).value_or(0);
    const std::uint64_t belegt = seiten * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + AdressraumReserve;
    return grenze.rlim_cur > belegt ? grenze.rlim_cur - belegt : 0;
#else
    (void)statm;
    return std::nullopt;
#endif
}

std::optional<std::uint64_t> SystemSpeicherFrei()
{
#if defined(__linux__)
    std::optional<std::uint64_t> frei = SpeicherFrei(Speicherdateien{});
    if (const auto adressraum = AdressraumFrei())
        frei = frei ? std::min(*frei, *adressraum) : *adressraum;
    return frei;
#elif defined(_WIN32)
    MEMORYSTATUSEX stand{};
    stand.dwLength = sizeof stand;
    if (!GlobalMemoryStatusEx(&stand))
        return std::nullopt;
    return stand.ullAvailPageFile;  // what is left of the commit limit
#else
    return std::nullopt;
#endif
}

void Speicherwaechter::Anfordern(std::uint64_t n)
{
    if (n <= rest_) {
        rest_ -= n;
        return;
    }
    const std::optional<std::uint64_t> frei = quelle_ ? quelle_() : std::nullopt;
    if (!frei) {  // the system cannot tell: leave it to the allocation
        rest_ = 0;
        return;
    }
    if (n > *frei)
        throw std::bad_alloc();
    rest_ = *frei - n;
}

}  // namespace plattform
