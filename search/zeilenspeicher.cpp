// SPDX-License-Identifier: MIT
#include "zeilenspeicher.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__x86_64__) || defined(_M_X64)
#define PRIMZAHL_X86 1
#include <emmintrin.h>
#endif
#if defined(__aarch64__) || defined(_M_ARM64)
#define PRIMZAHL_NEON 1
#include <arm_neon.h>
#endif

namespace suche {

namespace {

// --- packing a line, two characters a byte ------------------------------------

// A character's packed value (digit, or 10 for the space), or -1 for any other.
inline int Packwert(char z) noexcept
{
    if (z == ' ')
        return GepacktesLeerzeichen;
    return z >= '0' && z <= '9' ? z - '0' : -1;
}

inline bool ZeilePackenPortabel(std::uint8_t* ziel, const char* zeile, std::size_t n) noexcept
{
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const int a = Packwert(zeile[i]), b = Packwert(zeile[i + 1]);
        if (a < 0 || b < 0)
            return false;
        *ziel++ = static_cast<std::uint8_t>(a << 4 | b);
    }
    if (i < n) {
        const int a = Packwert(zeile[i]);
        if (a < 0)
            return false;
        *ziel = static_cast<std::uint8_t>(a << 4 | 0x0F);
    }
    return true;
}

#if defined(PRIMZAHL_X86)

bool ZeilePackenSSE2(std::uint8_t* ziel, const char* zeile, std::size_t n) noexcept
{
    // 16 characters into 8 bytes. z - '0' is a digit's value and 0xF0 for the
    // space; capped at 10 it is every character's packed value, and a
    // character is foreign just where the cap and the space disagree.
    const __m128i null = _mm_set1_epi8('0');
    const __m128i raum = _mm_set1_epi8(' ');
    const __m128i zehn = _mm_set1_epi8(GepacktesLeerzeichen);
    const __m128i untere = _mm_set1_epi16(0x00FF);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16, ziel += 8) {
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zeile + i));
        const __m128i wert = _mm_min_epu8(_mm_sub_epi8(z, null), zehn);
        const __m128i fremd = _mm_xor_si128(_mm_cmpeq_epi8(wert, zehn), _mm_cmpeq_epi8(z, raum));
        if (_mm_movemask_epi8(fremd) != 0)
            return false;
        // Each pair of bytes (the first one low) into first << 4 | second.
        const __m128i paare = _mm_and_si128(
            _mm_or_si128(_mm_slli_epi16(wert, 4), _mm_srli_epi16(wert, 8)), untere);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel), _mm_packus_epi16(paare, paare));
    }
    return ZeilePackenPortabel(ziel, zeile + i, n - i);
}

#endif  // PRIMZAHL_X86

#if defined(PRIMZAHL_NEON)

bool ZeilePackenNEON(std::uint8_t* ziel, const char* zeile, std::size_t n) noexcept
{
    // As the SSE2 packer: capped values, foreign where cap and space disagree.
    const uint8x16_t null = vdupq_n_u8('0');
    const uint8x16_t raum = vdupq_n_u8(' ');
    const uint8x16_t zehn = vdupq_n_u8(GepacktesLeerzeichen);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16, ziel += 8) {
        const uint8x16_t z = vld1q_u8(reinterpret_cast<const std::uint8_t*>(zeile + i));
        const uint8x16_t wert = vminq_u8(vsubq_u8(z, null), zehn);
        if (vmaxvq_u8(veorq_u8(vceqq_u8(wert, zehn), vceqq_u8(z, raum))) != 0)
            return false;
        // Each pair of bytes (the first one low) into first << 4 | second.
        const uint16x8_t paare = vreinterpretq_u16_u8(wert);
        vst1_u8(ziel, vmovn_u16(vorrq_u16(vshlq_n_u16(paare, 4), vshrq_n_u16(paare, 8))));
    }
    return ZeilePackenPortabel(ziel, zeile + i, n - i);
}

#endif  // PRIMZAHL_NEON


constexpr std::size_t GepacktBytes(std::size_t laenge)
{
    return (laenge + 1) / 2;
}

// A stored line back as text; a packed one as ZeilePacken packs it.
std::string Lesen(const char* daten, std::size_t laenge, bool gepackt)
{
    if (!gepackt)
        return {daten, laenge};
    std::string zeile(laenge, ' ');
    for (std::size_t i = 0; i < laenge; ++i) {
        const auto byte = static_cast<std::uint8_t>(daten[i / 2]);
        const std::uint8_t wert = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        zeile[i] = wert == GepacktesLeerzeichen ? ' ' : static_cast<char>('0' + wert);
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

char* Anfang(plattform::Seitenbereich& block) noexcept
{
    return reinterpret_cast<char*>(block.Daten());
}

const char* Anfang(const plattform::Seitenbereich& block) noexcept
{
    return reinterpret_cast<const char*>(block.Daten());
}

}  // namespace

Zeilenpacker PackerFuer(Kernvariante variante) noexcept
{
#if defined(PRIMZAHL_X86)
    if (variante != Kernvariante::Portabel && Verfuegbar(variante))
        return ZeilePackenSSE2;
#elif defined(PRIMZAHL_NEON)
    if (variante != Kernvariante::Portabel && Verfuegbar(variante))
        return ZeilePackenNEON;
#else
    (void)variante;
#endif
    return ZeilePackenPortabel;
}

std::string Zeilenspeicher::Zeile(std::size_t i) const
{
    if (i < einheitlich_)
        return Lesen(Anfang(bloecke_[i / proBlock_]) + (i % proBlock_) * platz_, laenge_, gepackt_);
    const Ort& ort = orte_[i - einheitlich_];
    return Lesen(Anfang(bloecke_[ort.block]) + ort.versatz, ort.laenge, ort.gepackt);
}

std::size_t Zeilenspeicher::BytesGesamt() const noexcept
{
    std::size_t bytes = orte_.capacity() * sizeof(Ort);
    for (const plattform::Seitenbereich& block : bloecke_)
        bytes += block.Groesse();
    return bytes;
}

Zeilenspeicher::Ort Zeilenspeicher::Platz(std::size_t bytes)
{
    if (bloecke_.empty() || imLetztenBlock_ + bytes > bloecke_.back().Groesse()) {
        // Each block a run of pages of its own: they go back to the system
        // when the list is cleared, and huge pages spare a large listing most
        // of its page faults.
        const std::size_t groesse = std::max(Blockgroesse, bytes);
        waechter_.Anfordern(groesse);
        plattform::Seitenbereich block(Blockgroesse);
        block.GroesseSetzen(groesse);
        bloecke_.reserve(bloecke_.size() + 1);
        bloecke_.push_back(std::move(block));
        imLetztenBlock_ = 0;
    }
    const Ort ort{static_cast<std::uint32_t>(bloecke_.size() - 1),
                  static_cast<std::uint32_t>(imLetztenBlock_), 0, false};
    imLetztenBlock_ += bytes;
    return ort;
}

void Zeilenspeicher::Anfuegen(std::string_view zeile)
{
    // The common case, a listing line like those before it with room left in
    // the block: packed straight into its place. If it does not pack, the
    // bytes written there are unused and it takes the long way below.
    if (anzahl_ == einheitlich_ && einheitlich_ != 0 && gepackt_ && zeile.size() == laenge_ &&
        imLetztenBlock_ + platz_ <= bloecke_.back().Groesse() &&
        packen_(
            reinterpret_cast<std::uint8_t*>(Anfang(bloecke_.back()) + imLetztenBlock_),
            zeile.data(), zeile.size())) {
        imLetztenBlock_ += platz_;
        ++einheitlich_;
        ++anzahl_;
        return;
    }
    AnfuegenAllgemein(zeile);
}

// Any line: kept out of Anfuegen, so that the common case saves no registers.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#elif defined(_MSC_VER)
__declspec(noinline)
#endif
void Zeilenspeicher::AnfuegenAllgemein(std::string_view zeile)
{
    // Packed first into a buffer of its own, since only then is its size known.
    std::uint8_t gepacktePuffer[128];
    const bool gepackt = GepacktBytes(zeile.size()) <= sizeof gepacktePuffer &&
                         packen_(gepacktePuffer, zeile.data(), zeile.size());
    const std::size_t bytes = gepackt ? GepacktBytes(zeile.size()) : zeile.size();
    const bool passtZuEinheitlich =
        anzahl_ == einheitlich_ && !zeile.empty() && bytes <= Blockgroesse &&
        (einheitlich_ == 0 || (zeile.size() == laenge_ && gepackt == gepackt_));
    if (!passtZuEinheitlich)
        orte_.reserve(orte_.size() + 1);

    Ort ort = Platz(bytes);
    Kopieren(Anfang(bloecke_[ort.block]) + ort.versatz,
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

Zeilenlauf& Zeilenspeicher::LaufAnfuegen(std::size_t anzahl, std::size_t laenge)
{
    const std::size_t bytes = GepacktBytes(laenge);
    const bool einheitlich = anzahl_ == einheitlich_ && laenge != 0 && bytes <= Blockgroesse &&
                             (einheitlich_ == 0 || (laenge == laenge_ && gepackt_));
    laufAnfang_ = anzahl_;
    laufLaenge_ = laenge;
    if (anzahl == 0)
        return *this;
    if (!einheitlich) {
        // Behind lines of another form: an entry each, placed one by one.
        orte_.reserve(orte_.size() + anzahl);
        for (std::size_t k = 0; k < anzahl; ++k) {
            Ort ort = Platz(bytes);
            ort.laenge = static_cast<std::uint32_t>(laenge);
            ort.gepackt = true;
            orte_.push_back(ort);
            ++anzahl_;
        }
        return *this;
    }
    const std::size_t proBlock = einheitlich_ == 0 ? Blockgroesse / bytes : proBlock_;
    const std::size_t gesamt = einheitlich_ + anzahl;
    const std::size_t bloecke = (gesamt + proBlock - 1) / proBlock;
    // The blocks first, all or none: the memory guard decides before any is touched.
    if (bloecke > bloecke_.size()) {
        std::vector<plattform::Seitenbereich> neu;
        neu.reserve(bloecke - bloecke_.size());
        waechter_.Anfordern((bloecke - bloecke_.size()) * Blockgroesse);
        for (std::size_t k = bloecke_.size(); k < bloecke; ++k) {
            plattform::Seitenbereich block(Blockgroesse);
            block.GroesseSetzen(Blockgroesse);
            neu.push_back(std::move(block));
        }
        bloecke_.reserve(bloecke);
        for (plattform::Seitenbereich& block : neu)
            bloecke_.push_back(std::move(block));
    }
    if (einheitlich_ == 0) {
        laenge_ = laenge;
        gepackt_ = true;
        platz_ = bytes;
        proBlock_ = proBlock;
    }
    einheitlich_ = anzahl_ = gesamt;
    imLetztenBlock_ = (gesamt - (bloecke - 1) * proBlock_) * platz_;
    return *this;
}

char* Zeilenspeicher::Stelle(std::size_t zeile) noexcept
{
    if (zeile < einheitlich_)
        return Anfang(bloecke_[zeile / proBlock_]) + (zeile % proBlock_) * platz_;
    const Ort& ort = orte_[zeile - einheitlich_];
    return Anfang(bloecke_[ort.block]) + ort.versatz;
}

void Zeilenspeicher::Schreiben(std::size_t erste, const char* text, std::size_t n)
{
    std::size_t zeile = laufAnfang_ + erste;
    const std::size_t ende = zeile + n;
    // Uniform lines lie one after the other within a block: a place per block, not per line.
    for (; zeile < std::min(ende, einheitlich_);) {
        const std::size_t imBlock = std::min(ende, (zeile / proBlock_ + 1) * proBlock_) - zeile;
        auto* ziel = reinterpret_cast<std::uint8_t*>(Stelle(zeile));
        for (std::size_t k = 0; k < imBlock; ++k, ziel += platz_, text += laufLaenge_) {
            [[maybe_unused]] const bool gepackt = packen_(ziel, text, laufLaenge_);
            assert(gepackt);  // a run holds digits and spaces only
        }
        zeile += imBlock;
    }
    for (; zeile < ende; ++zeile, text += laufLaenge_) {
        [[maybe_unused]] const bool gepackt =
            packen_(reinterpret_cast<std::uint8_t*>(Stelle(zeile)), text, laufLaenge_);
        assert(gepackt);
    }
}

void Zeilenspeicher::Leeren() noexcept
{
    // Keep one ordinary block for the next listing; give the rest back.
    const bool behalten = !bloecke_.empty() && bloecke_.front().Groesse() == Blockgroesse;
    bloecke_.resize(behalten ? 1 : 0);
    bloecke_.shrink_to_fit();
    imLetztenBlock_ = 0;
    waechter_.Vergessen();
    orte_.clear();
    orte_.shrink_to_fit();
    anzahl_ = einheitlich_ = laenge_ = platz_ = proBlock_ = 0;
    gepackt_ = false;
}

}  // namespace suche
