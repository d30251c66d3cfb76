#include "zeilenspeicher.h"

#include <algorithm>
#include <cstring>

std::string_view Zeilenspeicher::Zeile(std::size_t i) const noexcept
{
    if (i < einheitlich_)
        return {bloecke_[i / proBlock_].get() + (i % proBlock_) * laenge_, laenge_};
    const Ort& ort = orte_[i - einheitlich_];
    return {bloecke_[ort.block].get() + ort.versatz, ort.laenge};
}

Zeilenspeicher::Ort Zeilenspeicher::Platz(std::size_t laenge)
{
    if (bloecke_.empty() || belegt_ + laenge > blockgroessen_.back()) {
        const std::size_t groesse = std::max(Blockgroesse, laenge);
        bloecke_.reserve(bloecke_.size() + 1);
        blockgroessen_.reserve(blockgroessen_.size() + 1);
        bloecke_.push_back(std::make_unique_for_overwrite<char[]>(groesse));
        blockgroessen_.push_back(groesse);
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
        std::memcpy(bloecke_[ort.block].get() + ort.versatz, zeile.data(), zeile.size());
        if (einheitlich_ == 0) {
            laenge_ = zeile.size();
            proBlock_ = Blockgroesse / laenge_;
        }
        ++einheitlich_;
    } else {
        orte_.reserve(orte_.size() + 1);
        const Ort ort = Platz(zeile.size());
        if (!zeile.empty())
            std::memcpy(bloecke_[ort.block].get() + ort.versatz, zeile.data(), zeile.size());
        orte_.push_back(ort);
    }
    ++anzahl_;
}

void Zeilenspeicher::Leeren() noexcept
{
    // Keep one ordinary block for the next listing; release the rest.
    if (!bloecke_.empty() && blockgroessen_.front() == Blockgroesse) {
        bloecke_.resize(1);
        blockgroessen_.resize(1);
        belegt_ = 0;
    } else {
        bloecke_.clear();
        blockgroessen_.clear();
        belegt_ = 0;
    }
    bloecke_.shrink_to_fit();
    blockgroessen_.shrink_to_fit();
    orte_.clear();
    orte_.shrink_to_fit();
    anzahl_ = einheitlich_ = laenge_ = proBlock_ = 0;
}
