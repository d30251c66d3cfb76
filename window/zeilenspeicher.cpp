#include "zeilenspeicher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Copies a short line with a few fixed-size moves instead of a call.
void Kopieren(char* ziel, const char* quelle, std::size_t n) noexcept
{
    if (n >= 32 && n <= 64) {
        std::memcpy(ziel, quelle, 32);
        std::memcpy(ziel + n - 32, quelle + n - 32, 32);
    } else if (n >= 16 && n < 32) {
        std::memcpy(ziel, quelle, 16);
        std::memcpy(ziel + n - 16, quelle + n - 16, 16);
    } else if (n != 0) {
        std::memcpy(ziel, quelle, n);
    }
}

}  // namespace

Zeilenspeicher::Block Zeilenspeicher::BlockHolen(std::size_t groesse)
{
#if defined(__linux__)
    // Blocks of their own mapping go back to the system when the list is
    // cleared, and huge pages spare a 500 MB listing most of its page faults.
    // Aligned to a huge page, so that every one of its pages can be huge.
    constexpr std::size_t Seite = std::size_t{2} << 20;
    const std::size_t mehr = groesse + Seite;
    void* p = mmap(nullptr, mehr, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    char* roh = static_cast<char*>(p);
    char* anfang = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(roh) + Seite - 1) & ~(Seite - 1));
    if (anfang > roh)
        munmap(roh, static_cast<std::size_t>(anfang - roh));
    if (roh + mehr > anfang + groesse)
        munmap(anfang + groesse, static_cast<std::size_t>(roh + mehr - (anfang + groesse)));
#if defined(MADV_HUGEPAGE)
    madvise(anfang, groesse, MADV_HUGEPAGE);
#endif
    return {anfang, groesse};
#else
    return {new char[groesse], groesse};
#endif
}

void Zeilenspeicher::BlockFreigeben(Block block) noexcept
{
#if defined(__linux__)
    munmap(block.daten, block.groesse);
#else
    delete[] block.daten;
#endif
}

Zeilenspeicher::~Zeilenspeicher()
{
    for (const Block& block : bloecke_)
        BlockFreigeben(block);
}

std::string_view Zeilenspeicher::Zeile(std::size_t i) const noexcept
{
    if (i < einheitlich_)
        return {bloecke_[i / proBlock_].daten + (i % proBlock_) * laenge_, laenge_};
    const Ort& ort = orte_[i - einheitlich_];
    return {bloecke_[ort.block].daten + ort.versatz, ort.laenge};
}

Zeilenspeicher::Ort Zeilenspeicher::Platz(std::size_t laenge)
{
    if (bloecke_.empty() || belegt_ + laenge > bloecke_.back().groesse) {
        bloecke_.reserve(bloecke_.size() + 1);
        bloecke_.push_back(BlockHolen(std::max(Blockgroesse, laenge)));
        belegt_ = 0;
    }
    const Ort ort{static_cast<std::uint32_t>(bloecke_.size() - 1),
                  static_cast<std::uint32_t>(belegt_), static_cast<std::uint32_t>(laenge)};
    belegt_ += laenge;
    return ort;
}

void Zeilenspeicher::Anfuegen(std::string_view zeile)
{
    const bool passtZuEinheitlich =
        anzahl_ == einheitlich_ && !zeile.empty() && zeile.size() <= Blockgroesse &&
        (einheitlich_ == 0 || zeile.size() == laenge_);
    if (passtZuEinheitlich) {
        const Ort ort = Platz(zeile.size());
        Kopieren(bloecke_[ort.block].daten + ort.versatz, zeile.data(), zeile.size());
        if (einheitlich_ == 0) {
            laenge_ = zeile.size();
            proBlock_ = Blockgroesse / laenge_;
        }
        ++einheitlich_;
    } else {
        orte_.reserve(orte_.size() + 1);
        const Ort ort = Platz(zeile.size());
        Kopieren(bloecke_[ort.block].daten + ort.versatz, zeile.data(), zeile.size());
        orte_.push_back(ort);
    }
    ++anzahl_;
}

void Zeilenspeicher::Leeren() noexcept
{
    // Keep one ordinary block for the next listing; give the rest back.
    const bool behalten = !bloecke_.empty() && bloecke_.front().groesse == Blockgroesse;
    for (std::size_t i = behalten ? 1 : 0; i < bloecke_.size(); ++i)
        BlockFreigeben(bloecke_[i]);
    bloecke_.resize(behalten ? 1 : 0);
    bloecke_.shrink_to_fit();
    belegt_ = 0;
    orte_.clear();
    orte_.shrink_to_fit();
    anzahl_ = einheitlich_ = laenge_ = proBlock_ = 0;
}
