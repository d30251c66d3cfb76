#include "flagfeld.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace suche {

namespace {

#if defined(__linux__)

std::size_t Seitenrundung(std::size_t n) noexcept
{
    const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (n + seite - 1) / seite * seite;
}

// Huge pages turn the half a million page faults of a first touch of
// 500 MB into a few hundred; below a few of them they do not pay.
void GrosseSeitenErbitten(void* daten, std::size_t n) noexcept
{
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t Mindestens = std::size_t{8} << 20;
    if (n >= Mindestens)
        madvise(daten, n, MADV_HUGEPAGE);
#else
    (void)daten;
    (void)n;
#endif
}

#endif

}  // namespace

Flagfeld::~Flagfeld()
{
#if defined(__linux__)
    if (daten_)
        munmap(daten_, reserviert_);
#else
    std::free(daten_);
#endif
}

void Flagfeld::LaengeSetzen(std::size_t laenge)
{
#if defined(__linux__)
    const std::size_t neu = Seitenrundung(laenge == 0 ? 1 : laenge);
    if (!daten_) {
        void* p = mmap(nullptr, neu, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        daten_ = static_cast<std::uint8_t*>(p);
        reserviert_ = neu;
        GrosseSeitenErbitten(daten_, neu);
    } else if (neu != reserviert_) {
        // Shrinking unmaps the tail; growing may move the mapping, never its bytes.
        void* p = mremap(daten_, reserviert_, neu, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        daten_ = static_cast<std::uint8_t*>(p);
        reserviert_ = neu;
        GrosseSeitenErbitten(daten_, neu);
    }
    // Every mapped byte past the length is kept 0, so growing needs no clearing:
    // the kernel's pages come zeroed, and a shrink clears what it keeps mapped.
    if (laenge < laenge_)
        std::memset(daten_ + laenge, 0, std::min(laenge_, neu) - laenge);
    laenge_ = laenge;
#else
    if (laenge > reserviert_) {
        void* p = std::realloc(daten_, laenge);
        if (!p)
            throw std::bad_alloc();
        daten_ = static_cast<std::uint8_t*>(p);
        reserviert_ = laenge;
    }
    if (laenge > laenge_)
        std::memset(daten_ + laenge_, 0, laenge - laenge_);
    laenge_ = laenge;
#endif
}

}  // namespace suche
