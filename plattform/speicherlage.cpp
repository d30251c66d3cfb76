// SPDX-License-Identifier: MIT
#include "speicherlage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace plattform {

namespace {

// The whole text of a small file (the kernel's few lines), read in one go:
// a stream costs more than the reading itself. nullopt where it cannot be read.
std::optional<std::string> DateiText(const std::string& pfad)
{
    std::FILE* datei = std::fopen(pfad.c_str(), "rb");
    if (!datei)
        return std::nullopt;
    std::setvbuf(datei, nullptr, _IONBF, 0);  // straight into the buffer here
    std::string text;
    char puffer[4096];
    for (std::size_t n = sizeof puffer; n == sizeof puffer;) {  // fread reads on to the end
        n = std::fread(puffer, 1, sizeof puffer, datei);
        text.append(puffer, n);
    }
    std::fclose(datei);
    return text;
}

bool Leerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The number at the start of `text`, after blanks; nullopt for anything else ("max").
std::optional<std::uint64_t> ZahlAm(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && Leerraum(text[i]))
        ++i;
    std::uint64_t zahl = 0;
    const auto [ende, fehler] = std::from_chars(text.data() + i, text.data() + text.size(), zahl);
    if (fehler != std::errc{} || ende == text.data() + i)
        return std::nullopt;
    return zahl;
}

// The first number in a file, or nullopt ("max", missing, unreadable).
std::optional<std::uint64_t> ZahlAusDatei(const std::string& pfad)
{
    const std::optional<std::string> text = DateiText(pfad);
    return text ? ZahlAm(*text) : std::nullopt;
}

// The value of one key in a text of "key value" lines (memory.stat, /proc/meminfo
// with the key's colon): the key must stand at a line's start, followed by blanks.
std::optional<std::uint64_t> Schluesselwert(std::string_view text, std::string_view schluessel)
{
    for (std::size_t von = 0; von < text.size();) {
        const std::size_t bis = std::min(text.find('\n', von), text.size());
        const std::string_view zeile = text.substr(von, bis - von);
        if (zeile.size() > schluessel.size() && zeile.substr(0, schluessel.size()) == schluessel &&
            Leerraum(zeile[schluessel.size()]))
            return ZahlAm(zeile.substr(schluessel.size()));
        von = bis + 1;
    }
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
    const std::optional<std::string> text = DateiText(meminfo);
    if (!text)
        return std::nullopt;
    const std::optional<std::uint64_t> verfuegbar = Schluesselwert(*text, "MemAvailable:");
    if (!verfuegbar)
        return std::nullopt;
    return (*verfuegbar + Schluesselwert(*text, "SwapFree:").value_or(0)) * 1024;
}

std::optional<std::uint64_t> KontrollgruppeFrei(const Gruppenorte& orte, std::optional<std::uint64_t> genug)
{
    std::optional<std::uint64_t> frei;
    using Wert = std::optional<std::uint64_t>;
    const auto beachten = [&](std::uint64_t grenze, std::uint64_t belegt, Wert zurueckholbar) {
        // The kernel reclaims clean inactive file pages before it fails a
        // charge, as MemAvailable counts them for the whole system.
        const std::uint64_t haelt = belegt - std::min(belegt, zurueckholbar.value_or(0));
        const std::uint64_t uebrig = grenze > haelt ? grenze - haelt : 0;
        frei = frei ? std::min(*frei, uebrig) : uebrig;
    };

    for (const Gruppe& gruppe : EigeneGruppen(orte, "memory")) {
        const Gruppendateien& namen = gruppe.v2 ? V2 : V1;
        for (const std::string& ordner : gruppe.Ebenen()) {
            // v1 also states, in the own group's memory.stat, the least limit
            // on the way to the root, which covers the levels a container does
            // not show; what this group holds is the least the levels above it hold.
            const bool hierarchie = !gruppe.v2 && ordner == gruppe.ordner;
            const Wert grenze = ZahlAusDatei(ordner + "/" + namen.grenze);
            if (!grenze && !hierarchie)
                continue;
            const Wert belegt = ZahlAusDatei(ordner + "/" + namen.belegt);
            if (!belegt)
                continue;
            // memory.stat is the costly file: read where the cache could matter,
            // not where the limit alone leaves enough.
            const bool knapp = !grenze || !genug || *grenze < *belegt || *grenze - *belegt < *genug;
            std::optional<std::string> stat;
            if (hierarchie || knapp)
                stat = DateiText(ordner + "/memory.stat");
            const Wert zurueckholbar = stat ? Schluesselwert(*stat, namen.zurueckholbar) : std::nullopt;
            if (grenze)
                beachten(*grenze, *belegt, zurueckholbar);
            if (hierarchie && stat)
                if (const Wert oben = Schluesselwert(*stat, "hierarchical_memory_limit"))
                    beachten(*oben, *belegt, zurueckholbar);
        }
    }
    return frei;
}

std::optional<std::uint64_t> SpeicherFrei(const Speicherdateien& dateien)
{
    std::optional<std::uint64_t> frei = MeminfoFrei(dateien.meminfo);
    // Where a group leaves more than the system, its exact figure does not matter.
    if (const auto gruppe = KontrollgruppeFrei(dateien.gruppen, frei))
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
