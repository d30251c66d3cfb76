// SPDX-License-Identifier: MIT
#include "aufteilung.h"

#include <atomic>

#include "arbeitsgruppe.h"

namespace suche {

// Runs the pieces in order on the calling thread, as t = 0, when there is no group, at most one
// piece or a single thread; otherwise the group's threads draw piece numbers from one atomic
// counter.
void UeberStuecke(const Verteilung& verteilung, const Aufteilung& aufteilung,
                  const std::function<void(unsigned, std::size_t)>& arbeit)
{
    const std::size_t stuecke = aufteilung.Anzahl();
    if (verteilung.gruppe == nullptr || stuecke <= 1 || verteilung.gruppe->Threads() == 1) {
        for (std::size_t i = 0; i < stuecke; ++i)
            arbeit(0u, i);
        return;
    }
    Arbeitsgruppe& gruppe = *verteilung.gruppe;
    std::atomic<std::size_t> naechstes{0};
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(stuecke, gruppe.Threads()));
    gruppe.Ausfuehren(threads, [&](unsigned t) {
        // The abort check precedes the draw, so a thread that sees a failure takes no further
        // piece. Relaxed order suffices: the counter hands out numbers, not data.
        for (std::size_t i; !gruppe.Abgebrochen() &&
                            (i = naechstes.fetch_add(1, std::memory_order_relaxed)) < stuecke;)
            arbeit(t, i);
    });
}

}  // namespace suche
