// SPDX-License-Identifier: MIT
#include "kontrollgruppen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace plattform {

namespace {

bool IstOrdner(const std::string& pfad)
{
    // With the error code, a path that cannot be queried gives false instead of an exception.
    std::error_code fehler;
    return std::filesystem::is_directory(pfad, fehler);
}

bool Gibt(const std::string& pfad)
{
    std::error_code fehler;
    return std::filesystem::exists(pfad, fehler);
}

// The folder of the group `pfad` in a hierarchy mounted at `einhaengung`.
std::string Gruppenordner(const std::string& einhaengung, const std::string& pfad)
{
    // Drops leading parts of the path until a folder fits, as the mount may show only a subtree:
    // "/a/b" is tried as "/a/b", then "/b", and last the mount itself.
    for (std::size_t von = 0; von < pfad.size(); von = pfad.find('/', von + 1)) {
        const std::string rest = pfad.substr(von);
        // A bare "/" would leave a trailing slash on the folder, which Ebenen would count as a
        // level of its own.
        const std::string ordner = rest == "/" ? einhaengung : einhaengung + rest;
        if (IstOrdner(ordner))
            return ordner;
    }
    return einhaengung;
}

}  // namespace

bool Gruppenzeile::Steuert(std::string_view steuerer) const
{
    // Compares whole names between commas, so "cpu" matches in "cpu,cpuacct" but not in "cpuacct"
    // alone. After the last name bis is the length, and bis + 1 ends the loop.
    for (std::size_t von = 0; von <= steuerung.size();) {
        const std::size_t bis = std::min(steuerung.find(',', von), steuerung.size());
        if (std::string_view(steuerung).substr(von, bis - von) == steuerer)
            return true;
        von = bis + 1;
    }
    return false;
}

std::vector<Gruppenzeile> GruppenzeilenLesen(const std::string& eigeneGruppen)
{
    std::vector<Gruppenzeile> zeilen;
    std::ifstream datei(eigeneGruppen);
    for (std::string zeile; std::getline(datei, zeile);) {
        const auto erster = zeile.find(':');
        const auto zweiter = erster == std::string::npos ? erster : zeile.find(':', erster + 1);
        if (zweiter == std::string::npos)
            continue;
        // Only the first two colons divide the line, so further ones stay in the path:
        // "4:memory:/a:b" gives "memory" and "/a:b".
        zeilen.push_back({zeile.substr(erster + 1, zweiter - erster - 1), zeile.substr(zweiter + 1)});
    }
    return zeilen;
}

std::vector<std::string> Gruppe::Ebenen() const
{
    std::vector<std::string> ebenen;
    // From the group's own folder up to the mount, both included: mount "/m" and folder "/m/a/b"
    // give "/m/a/b", "/m/a", "/m". This needs ordner to begin with einhaengung, as Gruppenordner
    // builds it.
    for (std::string ebene = ordner;; ebene.erase(ebene.rfind('/'))) {
        ebenen.push_back(ebene);
        if (ebene.size() <= einhaengung.size())
            break;
    }
    return ebenen;
}

std::vector<Gruppe> EigeneGruppen(const Gruppenorte& orte, std::string_view steuerer)
{
    std::string wurzel = orte.wurzel;
    while (wurzel.size() > 1 && wurzel.back() == '/')
        wurzel.pop_back();
    std::vector<Gruppe> gruppen;
    for (const Gruppenzeile& zeile : GruppenzeilenLesen(orte.eigeneGruppen)) {
        if (!zeile.V2() && !zeile.Steuert(steuerer))
            continue;
        std::string einhaengung;
        // A controller's own folder comes first; failing that, the folder named after the whole
        // list, such as "cpu,cpuacct".
        if (!zeile.V2())
            einhaengung = IstOrdner(wurzel + "/" + std::string(steuerer))
                              ? wurzel + "/" + std::string(steuerer)
                              : wurzel + "/" + zeile.steuerung;
        else if (!Gibt(wurzel + "/cgroup.controllers") && IstOrdner(wurzel + "/unified"))
            einhaengung = wurzel + "/unified";
        else
            einhaengung = wurzel;
        if (IstOrdner(einhaengung))
            gruppen.push_back({zeile.V2(), einhaengung, Gruppenordner(einhaengung, zeile.pfad)});
    }
    return gruppen;
}

}  // namespace plattform
