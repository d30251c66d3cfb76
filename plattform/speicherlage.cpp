#include "speicherlage.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace plattform {

namespace {

#if defined(__linux__)

// The first number in a file, or nullopt ("max", missing, unreadable).
std::optional<std::uint64_t> ZahlAusDatei(const std::string& pfad)
{
    std::ifstream datei(pfad);
    std::uint64_t zahl = 0;
    if (datei >> zahl)
        return zahl;
    return std::nullopt;
}

// MemAvailable + SwapFree from /proc/meminfo, in bytes.
std::optional<std::uint64_t> MeminfoFrei()
{
    std::ifstream datei("/proc/meminfo");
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

// What the control groups of this process still allow: cgroup v2 at each
// level from its own up to the root, or v1's memory controller.
std::optional<std::uint64_t> KontrollgruppeFrei()
{
    std::ifstream datei("/proc/self/cgroup");
    std::optional<std::uint64_t> frei;
    const auto beachten = [&](std::optional<std::uint64_t> grenze, std::optional<std::uint64_t> belegt) {
        if (!grenze || !belegt)
            return;
        const std::uint64_t uebrig = *grenze > *belegt ? *grenze - *belegt : 0;
        frei = frei ? std::min(*frei, uebrig) : uebrig;
    };
    std::string zeile;
    while (std::getline(datei, zeile)) {
        // "hierarchy-ID:controllers:path"
        const auto erster = zeile.find(':');
        const auto zweiter = zeile.find(':', erster + 1);
        if (erster == std::string::npos || zweiter == std::string::npos)
            continue;
        const std::string steuerung = zeile.substr(erster + 1, zweiter - erster - 1);
        std::string pfad = zeile.substr(zweiter + 1);
        if (steuerung.empty()) {  // v2
            for (;;) {
                const std::string ordner = "/sys/fs/cgroup" + (pfad == "/" ? std::string() : pfad);
                beachten(ZahlAusDatei(ordner + "/memory.max"), ZahlAusDatei(ordner + "/memory.current"));
                if (pfad.empty() || pfad == "/")
                    break;
                pfad.erase(pfad.rfind('/'));
            }
        } else if (("," + steuerung + ",").find(",memory,") != std::string::npos) {  // v1
            const std::string ordner = "/sys/fs/cgroup/memory" + (pfad == "/" ? std::string() : pfad);
            beachten(ZahlAusDatei(ordner + "/memory.limit_in_bytes"),
                     ZahlAusDatei(ordner + "/memory.usage_in_bytes"));
        }
    }
    return frei;
}

#endif

}  // namespace

std::optional<std::uint64_t> SystemSpeicherFrei()
{
#if defined(__linux__)
    std::optional<std::uint64_t> frei = MeminfoFrei();
    if (const auto gruppe = KontrollgruppeFrei())
        frei = frei ? std::min(*frei, *gruppe) : *gruppe;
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
