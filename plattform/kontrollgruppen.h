// SPDX-License-Identifier: MIT
// The process's control groups on Linux, read once for every reader of their
// limits (free memory, the CPU quota): the lines of /proc/self/cgroup, and
// for a controller the folders of the process's group and of every group
// above it, v1 and v2 alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// Where Linux tells a process's control groups; tests hand in trees of their own.
struct Gruppenorte {
    std::string eigeneGruppen = "/proc/self/cgroup";
    std::string wurzel = "/sys/fs/cgroup";  // where the hierarchies are mounted
};

// One line of /proc/self/cgroup, "ID:CONTROLLERS:PATH"; v2's names no controllers.
struct Gruppenzeile {
    std::string steuerung;  // "memory", "cpu,cpuacct"; empty for v2
    std::string pfad;       // "/a/b", as the process's own namespace names it

    bool V2() const noexcept { return steuerung.empty(); }
    // Whether this v1 hierarchy holds the controller `steuerer`.
    bool Steuert(std::string_view steuerer) const;
};

// The well-formed lines of a file in /proc/self/cgroup's form; none where it cannot be read.
std::vector<Gruppenzeile> GruppenzeilenLesen(const std::string& eigeneGruppen);

// The process's group in one hierarchy.
struct Gruppe {
    bool v2 = false;
    std::string einhaengung;  // the hierarchy's mount
    std::string ordner;       // the group's folder, at or below the mount

    // The group's folder and every one above it up to the mount, the group
    // first: a parent's limit binds a child that has none.
    std::vector<std::string> Ebenen() const;
};

// The process's groups in v2 and in every v1 hierarchy of `steuerer`
// ("memory", "cpu"), in the file's order, each whose mount is there. v2
// alone is mounted at the root, beside v1 (hybrid) in "unified"; a v1
// controller has a folder of its own, or shares one named after all the
// controllers it is mounted with. Inside a container the mount shows only
// the container's own group, while /proc/self/cgroup still names its full
// path: then the longest tail of the path that exists is the group, and at
// worst the mount itself.
std::vector<Gruppe> EigeneGruppen(const Gruppenorte& orte, std::string_view steuerer);

}  // namespace plattform
