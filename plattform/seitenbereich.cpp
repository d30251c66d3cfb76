// SPDX-License-Identifier: MIT
#include "seitenbereich.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace plattform {

namespace {

std::size_t Seitengroesse() noexcept
{
#if defined(__linux__)
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#elif defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return 4096;
#endif
}

std::size_t Seitenrundung(std::size_t n) noexcept
{
    static const std::size_t seite = Seitengroesse();
    if (n == 0)
        n = 1;
    return (n + seite - 1) / seite * seite;
}

#if defined(__linux__)

// The size of a huge page on x86-64 and arm64; a run that starts on one can
// use huge pages throughout.
constexpr std::size_t GrosseSeite = std::size_t{2} << 20;

void GrosseSeitenErbitten(void* daten, std::size_t n, std::size_t ab) noexcept
{
#if defined(MADV_HUGEPAGE)
    if (n >= ab)
        madvise(daten, n, MADV_HUGEPAGE);
#else
    (void)daten;
    (void)n;
    (void)ab;
#endif
}

// A new anonymous mapping of n bytes; from a huge page's size on, aligned to one.
std::uint8_t* Abbilden(std::size_t n)
{
    const std::size_t mehr = n >= GrosseSeite ? n + GrosseSeite : n;
    void* p = mmap(nullptr, mehr, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    auto* roh = static_cast<std::uint8_t*>(p);
    if (mehr == n)
        return roh;
    auto* anfang = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(roh) + GrosseSeite - 1) & ~(GrosseSeite - 1));
    if (anfang > roh)
        munmap(roh, static_cast<std::size_t>(anfang - roh));
    if (roh + mehr > anfang + n)
        munmap(anfang + n, static_cast<std::size_t>(roh + mehr - (anfang + n)));
    return anfang;
}

#endif

}  // namespace

Seitenbereich::~Seitenbereich()
{
    Freigeben();
}

Seitenbereich::Seitenbereich(Seitenbereich&& anderer) noexcept
    : daten_(std::exchange(anderer.daten_, nullptr)),
      groesse_(std::exchange(anderer.groesse_, 0)),
      reserviert_(std::exchange(anderer.reserviert_, 0)),
      grosseSeitenAb_(anderer.grosseSeitenAb_)
{
}

Seitenbereich& Seitenbereich::operator=(Seitenbereich&& anderer) noexcept
{
    if (this != &anderer) {
        Freigeben();
        daten_ = std::exchange(anderer.daten_, nullptr);
        groesse_ = std::exchange(anderer.groesse_, 0);
        reserviert_ = std::exchange(anderer.reserviert_, 0);
        grosseSeitenAb_ = anderer.grosseSeitenAb_;
    }
    return *this;
}

void Seitenbereich::Freigeben() noexcept
{
    if (!daten_)
        return;
#if defined(__linux__)
    munmap(daten_, reserviert_);
#elif defined(_WIN32)
    VirtualFree(daten_, 0, MEM_RELEASE);
#else
    std::free(daten_);
#endif
    daten_ = nullptr;
    groesse_ = reserviert_ = 0;
}

void Seitenbereich::GroesseSetzen(std::size_t n)
{
    const std::size_t neu = Seitenrundung(n);
    if (daten_ && neu == groesse_)
        return;
#if defined(__linux__)
    // Growing may move the mapping, never its bytes; the kernel's new pages
    // are zero. Shrinking unmaps the tail.
    std::uint8_t* p;
    if (!daten_) {
        p = Abbilden(neu);
    } else {
        void* q = mremap(daten_, reserviert_, neu, MREMAP_MAYMOVE);
        if (q == MAP_FAILED)
            throw std::bad_alloc();
        p = static_cast<std::uint8_t*>(q);
    }
    daten_ = p;
    groesse_ = reserviert_ = neu;
    GrosseSeitenErbitten(daten_, neu, grosseSeitenAb_);
#elif defined(_WIN32)
    // Windows commits pages against its commit limit: a refused commit is the
    // lack of memory, reported before any byte is touched. Committed pages
    // come zeroed, and so do pages committed again after a decommit.
    if (daten_ && neu <= reserviert_) {
        if (neu > groesse_) {
            if (!VirtualAlloc(daten_ + groesse_, neu - groesse_, MEM_COMMIT, PAGE_READWRITE))
                throw std::bad_alloc();
        } else {
            VirtualFree(daten_ + neu, groesse_ - neu, MEM_DECOMMIT);
        }
        groesse_ = neu;
        return;
    }
    void* q = VirtualAlloc(nullptr, neu, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!q)
        throw std::bad_alloc();
    auto* p = static_cast<std::uint8_t*>(q);
    if (daten_) {
        std::memcpy(p, daten_, groesse_);
        VirtualFree(daten_, 0, MEM_RELEASE);
    }
    daten_ = p;
    groesse_ = reserviert_ = neu;
#else
    void* q = std::realloc(daten_, neu);
    if (!q)
        throw std::bad_alloc();
    auto* p = static_cast<std::uint8_t*>(q);
    if (neu > groesse_)
        std::memset(p + groesse_, 0, neu - groesse_);
    daten_ = p;
    groesse_ = reserviert_ = neu;
#endif
}

}  // namespace plattform
