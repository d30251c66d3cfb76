// SPDX-License-Identifier: MIT
#include "prozessoren.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace plattform {

namespace {

std::string_view OhneRand(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// from_chars takes neither leading blanks nor a '+', hence the trim, and the end check refuses
// trailing text: "100000\n" gives 100000, while "12x" and an empty text give nothing. A "-1"
// parses and is left to AusQuote to turn down.
std::optional<std::int64_t> Ganzzahl(std::string_view s)
{
    s = OhneRand(s);
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc{} || ende != s.data() + s.size())
        return std::nullopt;
    return wert;
}

// Rounds up in whole numbers: 150000 per 100000 gives 249999 / 100000 = 2. A quota of zero or less
// counts as no limit, and the check also keeps a zero period out of the division.
std::optional<unsigned> AusQuote(std::int64_t quota, std::int64_t periode)
{
    if (quota <= 0 || periode <= 0)
        return std::nullopt;
    // 1.5 processors' worth of time is best spent on two threads.
    return static_cast<unsigned>(std::max<std::int64_t>(1, (quota + periode - 1) / periode));
}

#if defined(__linux__)
std::optional<std::string> DateiLesen(const std::string& pfad)
{
    std::ifstream datei(pfad);
    if (!datei)
        return std::nullopt;
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

#endif

}  // namespace

std::optional<unsigned> ProzessorenAusCpuMax(std::string_view inhalt)
{
    inhalt = OhneRand(inhalt);
    const auto raum = inhalt.find(' ');
    if (raum == std::string_view::npos)
        return std::nullopt;
    const auto periode = Ganzzahl(inhalt.substr(raum + 1));
    if (inhalt.substr(0, raum) == "max" || !periode)
        return std::nullopt;
    const auto quota = Ganzzahl(inhalt.substr(0, raum));
    return quota ? AusQuote(*quota, *periode) : std::nullopt;
}

std::optional<unsigned> ProzessorenAusCfs(std::string_view quota, std::string_view periode)
{
    const auto q = Ganzzahl(quota), p = Ganzzahl(periode);
    return q && p ? AusQuote(*q, *p) : std::nullopt;
}

#if defined(__linux__)
std::optional<unsigned> GruppenProzessoren(const Gruppenorte& orte)
{
    std::optional<unsigned> kleinste;
    // A level without a quota passes nothing and leaves the minimum alone, so quotas of 4, none
    // and 2 give 2.
    const auto nehmen = [&](std::optional<unsigned> q) {
        if (q && (!kleinste || *q < *kleinste))
            kleinste = q;
    };
    for (const Gruppe& gruppe : EigeneGruppen(orte, "cpu"))
        for (const std::string& ordner : gruppe.Ebenen()) {
            // A level whose files cannot be read is skipped and the walk goes on, since a group
            // above may still hold a limit.
            if (gruppe.v2) {
                if (const auto inhalt = DateiLesen(ordner + "/cpu.max"))
                    nehmen(ProzessorenAusCpuMax(*inhalt));
            } else if (const auto quota = DateiLesen(ordner + "/cpu.cfs_quota_us"),
                       periode = DateiLesen(ordner + "/cpu.cfs_period_us");
                       quota && periode) {
                nehmen(ProzessorenAusCfs(*quota, *periode));
            }
        }
    return kleinste;
}
#endif

unsigned NutzbareProzessoren()
{
    // 0 means not determined: a failed affinity query leaves it so, and the fallback further down
    // applies.
    unsigned anzahl = 0;
#if defined(__linux__)
    cpu_set_t menge;
    if (sched_getaffinity(0, sizeof menge, &menge) == 0)
        anzahl = static_cast<unsigned>(CPU_COUNT(&menge));
    if (const auto quote = GruppenProzessoren(Gruppenorte{});
        quote && anzahl != 0)
        anzahl = std::min(anzahl, *quote);
#elif defined(_WIN32)
    DWORD_PTR prozess = 0, system = 0;
    // Each round clears the lowest set bit, so the rounds count the processors: 0b1011, 0b1010,
    // 0b1000, then 0 makes 3.
    if (GetProcessAffinityMask(GetCurrentProcess(), &prozess, &system))
        for (; prozess != 0; prozess &= prozess - 1)
            ++anzahl;
#endif
    if (anzahl == 0)
        anzahl = std::thread::hardware_concurrency();
    // hardware_concurrency may itself return 0 when it cannot tell, so the floor of 1 is still
    // needed here.
    return std::max(anzahl, 1u);
}

}  // namespace plattform
