#include "zeilenspeicher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define ZEILEN_SSE2 1
#endif

namespace {

// Digits are stored as 0..9, the space as 10, two to a byte (first in the
// high half); an odd line's last byte ends in 15.
constexpr std::uint8_t Leerzeichen = 10;

constexpr std::size_t GepacktBytes(std::size_t laenge)
{
    return (laenge + 1) / 2;
}

// Packs the line into ziel (GepacktBytes(size) bytes) in one pass and says
// whether it could: false if any character is neither digit nor space.
bool Packen(std::uint8_t* ziel, std::string_view zeile) noexcept
{
    std::size_t i = 0;
#if defined(ZEILEN_SSE2)
    // 16 characters into 8 bytes: digit values, the space as 10, then each
    // pair of bytes (low byte first) into one.
    const __m128i null = _mm_set1_epi8('0');
    const __m128i neun = _mm_set1_epi8(9);
    const __m128i raum = _mm_set1_epi8(' ');
    const __m128i zehn = _mm_set1_epi8(Leerzeichen);
    const __m128i untere = _mm_set1_epi16(0x00FF);
    for (; i + 16 <= zeile.size(); i += 16, ziel += 8) {
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zeile.data() + i));
        const __m128i istRaum = _mm_cmpeq_epi8(z, raum);
        const __m128i ziffer = _mm_sub_epi8(z, null);
        const __m128i istZiffer = _mm_cmpeq_epi8(_mm_max_epu8(ziffer, neun), neun);
        if (_mm_movemask_epi8(_mm_or_si128(istRaum, istZiffer)) != 0xFFFF)
            return false;
        const __m128i wert = _mm_or_si128(_mm_and_si128(istRaum, zehn),
                                          _mm_andnot_si128(istRaum, ziffer));
        const __m128i erste = _mm_slli_epi16(_mm_and_si128(wert, untere), 4);
        const __m128i zweite = _mm_srli_epi16(wert, 8);
        const __m128i paare = _mm_packus_epi16(_mm_or_si128(erste, zweite), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel), paare);
    }
#endif
    const auto wert = [](char z) -> int {
        if (z == ' ')
            return Leerzeichen;
        return z >= '0' && z <= '9' ? z - '0' : -1;
    };
    for (; i + 2 <= zeile.size(); i += 2) {
        const int a = wert(zeile[i]), b = wert(zeile[i + 1]);
        if (a < 0 || b < 0)
            return false;
        *ziel++ = static_cast<std::uint8_t>(a << 4 | b);
    }
    if (i < zeile.size()) {
        const int a = wert(zeile[i]);
        if (a < 0)
            return false;
        *ziel = static_cast<std::uint8_t>(a << 4 | 0x0F);
    }
    return true;
}

// A stored line back as text.
std::string Lesen(const char* daten, std::size_t laenge, bool gepackt)
{
    if (!gepackt)
        return {daten, laenge};
    std::string zeile(laenge, ' ');
    for (std::size_t i = 0; i < laenge; ++i) {
        const auto byte = static_cast<std::uint8_t>(daten[i / 2]);
        const std::uint8_t wert = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        zeile[i] = wert == Leerzeichen ? ' ' : static_cast<char>('0' + wert);
    }
    return zeile;
}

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
    // cleared, and huge pages spare a large listing most of its page faults.
    // Aligned to a huge page, so that every one of its pages can be huge.
    constexpr std::size_t Seite = std::size_t{2} << 20;
    const std::size_t mehr = groesse + Seite;
    void* p = mmap(nullptr, mehr, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    char* roh = static_cast<char*>(p);
    char* anfang = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(roh) + Seite - 1) &
                                           ~(Seite - 1));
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

std::string Zeilenspeicher::Zeile(std::size_t i) const
{
    if (i < einheitlich_)
        return Lesen(bloecke_[i / proBlock_].daten + (i % proBlock_) * platz_, laenge_, gepackt_);
    const Ort& ort = orte_[i - einheitlich_];
    return Lesen(bloecke_[ort.block].daten + ort.versatz, ort.laenge, ort.gepackt);
}

std::size_t Zeilenspeicher::Belegt() const noexcept
{
    std::size_t bytes = orte_.capacity() * sizeof(Ort);
    for (const Block& block : bloecke_)
        bytes += block.groesse;
    return bytes;
}

Zeilenspeicher::Ort Zeilenspeicher::Platz(std::size_t bytes)
{
    if (bloecke_.empty() || belegt_ + bytes > bloecke_.back().groesse) {
        bloecke_.reserve(bloecke_.size() + 1);
        bloecke_.push_back(BlockHolen(std::max(Blockgroesse, bytes)));
        belegt_ = 0;
    }
    const Ort ort{static_cast<std::uint32_t>(bloecke_.size() - 1),
                  static_cast<std::uint32_t>(belegt_), 0, false};
    belegt_ += bytes;
    return ort;
}

void Zeilenspeicher::Anfuegen(std::string_view zeile)
{
    // Packed first into a buffer of its own, since only then is its size known.
    std::uint8_t gepacktePuffer[128];
    const bool gepackt = GepacktBytes(zeile.size()) <= sizeof gepacktePuffer &&
                         Packen(gepacktePuffer, zeile);
    const std::size_t bytes = gepackt ? GepacktBytes(zeile.size()) : zeile.size();
    const bool passtZuEinheitlich =
        anzahl_ == einheitlich_ && !zeile.empty() && bytes <= Blockgroesse &&
        (einheitlich_ == 0 || (zeile.size() == laenge_ && gepackt == gepackt_));
    if (!passtZuEinheitlich)
        orte_.reserve(orte_.size() + 1);

    Ort ort = Platz(bytes);
    Kopieren(bloecke_[ort.block].daten + ort.versatz,
             gepackt ? reinterpret_cast<const char*>(gepacktePuffer) : zeile.data(), bytes);

    if (passtZuEinheitlich) {
        if (einheitlich_ == 0) {
            laenge_ = zeile.size();
            gepackt_ = gepackt;
            platz_ = bytes;
            proBlock_ = Blockgroesse / platz_;
        }
        ++einheitlich_;
    } else {
        ort.laenge = static_cast<std::uint32_t>(zeile.size());
        ort.gepackt = gepackt;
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
    anzahl_ = einheitlich_ = laenge_ = platz_ = proBlock_ = 0;
    gepackt_ = false;
}
