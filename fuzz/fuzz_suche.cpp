// SPDX-License-Identifier: MIT
// Fuzz target: the whole search command through the recording fake window,
// with any text of up to nine bytes, either listing choice, a decimal
// separator and a sieve time. Every run ends in the count of the reference
// (and its lines, text for text), the time in the program's form, in the
// empty-field message, or in exactly one of the program's German error
// texts; never with the cursor left busy.
// The first byte: bit 0 the listing, bit 1 the separator ("," or the Arabic
// "٫", two bytes), bits 2-7 the sieve's time as the stand-in clock gives it.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fenster_attrappe.h"
#include "pi_tabelle.h"
#include "plattform/fehler.h"
#include "plattform/konvertierung.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/sieb.h"
#include "search/suche.h"

namespace {

// Up to this limit every line is checked against a full table of the primes.
constexpr std::int32_t Voll = 10000000;
// Above it, up to the field's largest decimal, the count comes from pi_tabelle.h
// and a sieved window below the limit, and the lines are checked in windows.
constexpr std::int32_t Groesste = 999999999;

// The primes up to Voll, by a plain sieve.
const std::vector<std::int32_t>& Primzahlen()
{
    static const std::vector<std::int32_t> primzahlen = [] {
        std::vector<std::uint8_t> zusammengesetzt(Voll + 1, 0);
        std::vector<std::int32_t> p;
        for (std::int64_t n = 2; n <= Voll; ++n) {
            if (zusammengesetzt[static_cast<std::size_t>(n)])
                continue;
            p.push_back(static_cast<std::int32_t>(n));
            for (std::int64_t j = n * n; j <= Voll; j += n)
                zusammengesetzt[static_cast<std::size_t>(j)] = 1;
        }
        // The table of pi(k·10^6) agrees where both reach.
        for (std::int32_t k = 0; k * test::PiSchritt <= Voll; ++k)
            if (std::upper_bound(p.begin(), p.end(), k * test::PiSchritt) - p.begin() !=
                test::PiJeMillion[static_cast<std::size_t>(k)])
                std::abort();
        return p;
    }();
    return primzahlen;
}

// The primes in (von, bis], bis <= Groesste: the window crossed off by the
// primes up to its root.
std::vector<std::int32_t> PrimzahlenZwischen(std::int32_t von, std::int32_t bis)
{
    std::vector<bool> zusammengesetzt(static_cast<std::size_t>(bis - von), false);
    for (const std::int32_t p : Primzahlen()) {
        if (std::int64_t{p} * p > bis)
            break;
        const std::int64_t erstes = std::max(std::int64_t{p} * p, (std::int64_t{von} / p + 1) * p);
        for (std::int64_t j = erstes; j <= bis; j += p)
            zusammengesetzt[static_cast<std::size_t>(j - von - 1)] = true;
    }
    std::vector<std::int32_t> ergebnis;
    for (std::int32_t n = std::max(von + 1, 2); n <= bis; ++n)
        if (!zusammengesetzt[static_cast<std::size_t>(n - von - 1)])
            ergebnis.push_back(n);
    return ergebnis;
}

// The fake window, keeping only the lines of the windows asked for (a listing
// up to 10^9 has ten million lines).
struct Stichprobenfenster : test::FensterAttrappe {
    struct Bereich {
        std::size_t anfang;
        std::vector<std::string> zeilen;
    };
    std::vector<Bereich> bereiche;
    std::size_t gesamt = 0;       // lines appended
    bool laengeFalsch = false;    // the longest line is not laenge long
    std::size_t laenge = 0;       // a whole line's

    void Behalten(std::size_t anfang, std::size_t ende)
    {
        if (ende > anfang)
            bereiche.push_back({anfang, std::vector<std::string>(ende - anfang)});
    }
    void ListeLeeren() override
    {
        gesamt = 0;
        test::FensterAttrappe::ListeLeeren();
    }
    // The lines of the windows asked for, read in order; every seventh also
    // on its own, which must read the same.
    void ListeZeigen(suche::Primliste l) override
    {
        test::FensterAttrappe::ListeZeigen(std::move(l));
        gesamt = liste.Anzahl();
        laengeFalsch = liste.Primzahlen() >= 5 && liste.Breite() != laenge;
        for (Bereich& b : bereiche) {
            std::size_t j = b.anfang;
            liste.Zeilen(b.anfang, b.zeilen.size(),
                         [&](std::string_view zeile) { b.zeilen[j++ - b.anfang] = zeile; });
            for (j = b.anfang; j < std::min(gesamt, b.anfang + b.zeilen.size()); j += 7)
                if (liste.Zeile(j) != b.zeilen[j - b.anfang])
                    std::abort();
        }
    }
};

// A line as the listing defines it: each prime right-aligned in w characters.
std::string Zeile(const std::int32_t* p, std::size_t anzahl, int w)
{
    std::string zeile;
    char feld[32];
    for (std::size_t k = 0; k < anzahl; ++k) {
        std::snprintf(feld, sizeof feld, "%*d", w, p[k]);
        zeile += feld;
    }
    return zeile;
}

// The kept lines against the primes `p`, which have the indices vorher + 1, …
// among all c primes: every line made of them alone, text for text.
void ZeilenPruefen(const Stichprobenfenster& fenster, const std::vector<std::int32_t>& p,
                   std::size_t vorher, std::size_t c, int w)
{
    for (const Stichprobenfenster::Bereich& b : fenster.bereiche)
        for (std::size_t j = b.anfang; j < b.anfang + b.zeilen.size(); ++j) {
            const std::size_t erste = 5 * j, letzte = std::min(5 * j + 5, c);
            if (erste < vorher || letzte > vorher + p.size())
                continue;
            if (b.zeilen[j - b.anfang] != Zeile(p.data() + (erste - vorher), letzte - erste, w))
                std::abort();
        }
}

// The lines wholly made of the primes with the indices vorher + 1 … vorher + n.
std::pair<std::size_t, std::size_t> ZeilenAus(std::size_t vorher, std::size_t n, std::size_t c)
{
    const std::size_t ende = vorher + n == c ? (c + 4) / 5 : (vorher + n) / 5;
    return {(vorher + 4) / 5, ende};
}

bool IstDeutscherFehlertext(const std::string& text, const std::string& eingabe)
{
    using plattform::Fehlerart;
    return text == "'" + eingabe + "' ist kein gültiger Integerwert" ||
           text == plattform::Fehlervorlage(Fehlerart::Bereichspruefung) ||
           text == plattform::Fehlervorlage(Fehlerart::Ueberlauf) ||
           text == plattform::Fehlervorlage(Fehlerart::Speichermangel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0 || groesse > 10)
        return 0;
    const bool anzeigen = daten[0] & 1;
    const std::string trenner = daten[0] & 2 ? "\u066B" : ",";
    const std::string text(reinterpret_cast<const char*>(daten + 1), groesse - 1);

    std::int32_t L = 0;
    bool zahl = false;
    try {
        L = plattform::GanzzahlAusText(text);
        zahl = true;
    } catch (const plattform::Fehler&) {
    }
    if (zahl && L > Groesste)
        return 0;
    // A large limit takes the search a second or more: each is searched once
    // a run, and only while large searches have taken at most half the run's
    // time so far (the first always, so that a failing input found replays alone).
    using Sekunden = std::chrono::duration<double>;
    static const auto beginn = std::chrono::steady_clock::now();
    static Sekunden fuerGrosse{0};
    static std::set<std::pair<std::int32_t, bool>> grosseGesucht;
    const bool gross = zahl && L > Voll;
    if (gross && (2 * fuerGrosse > std::chrono::steady_clock::now() - beginn ||
                  !grosseGesucht.insert({L, anzeigen}).second))
        return 0;
    struct Zeitnahme {
        bool gross;
        std::chrono::steady_clock::time_point ab = std::chrono::steady_clock::now();
        ~Zeitnahme() { fuerGrosse += gross ? std::chrono::steady_clock::now() - ab : Sekunden{0}; }
    } zeitnahme{gross};

    // The reference: all primes up to L, or for a large L those of the last two
    // million below it, after pi(k·10^6) of the table.
    std::vector<std::int32_t> fensterEnde;
    std::size_t vorEnde = 0, c = 0;
    if (gross) {
        const std::int32_t k = L / test::PiSchritt - 1;
        fensterEnde = PrimzahlenZwischen(k * test::PiSchritt, L);
        vorEnde = static_cast<std::size_t>(test::PiJeMillion[static_cast<std::size_t>(k)]);
        c = vorEnde + fensterEnde.size();
    } else if (zahl) {
        c = static_cast<std::size_t>(std::upper_bound(Primzahlen().begin(), Primzahlen().end(), L) -
                                     Primzahlen().begin());
    }
    const int w = zahl ? static_cast<int>(std::to_string(std::max(L, 1)).size()) + 1 : 0;

    static suche::Flagfeld IstPrim;  // kept from run to run, as the window keeps it
    static suche::Sieb sieb(suche::KerneFuer(suche::BesteVariante()));
    Stichprobenfenster fenster;
    fenster.bisText = text;
    fenster.anzeigen = anzeigen;
    fenster.zeilenAblegen = false;
    fenster.laenge = static_cast<std::size_t>(5 * w);
    const std::size_t zeilen = anzeigen ? (c + 4) / 5 : 0;
    // A large listing: its first lines, those of a window in the middle, its last.
    std::vector<std::int32_t> fensterMitte;
    std::size_t vorMitte = 0;
    if (gross) {
        const auto k = static_cast<std::size_t>(static_cast<std::uint64_t>(L) * 2654435761u %
                                                static_cast<std::uint64_t>(L / test::PiSchritt - 1));
        fensterMitte = PrimzahlenZwischen(static_cast<std::int32_t>(k) * test::PiSchritt,
                                          static_cast<std::int32_t>(k + 1) * test::PiSchritt);
        vorMitte = static_cast<std::size_t>(test::PiJeMillion[k]);
        fenster.Behalten(0, 2000);
        const auto [mitteAnfang, mitteEnde] = ZeilenAus(vorMitte, fensterMitte.size(), c);
        fenster.Behalten(mitteAnfang, mitteEnde);
        const auto [endeAnfang, endeEnde] = ZeilenAus(vorEnde, fensterEnde.size(), c);
        fenster.Behalten(endeAnfang, endeEnde);
    } else {
        fenster.Behalten(0, zeilen);
    }

    // The sieve's time as the stand-in clock has it: its readings 0, d, 2·d, …
    const std::chrono::nanoseconds d{std::int64_t{daten[0] >> 2} * (daten[0] >> 2) * (daten[0] >> 2) *
                                     378541};
    std::int64_t ablesungen = 0;
    const suche::Uhr uhr = [&] { return ablesungen++ * d; };
    try {
        suche::SuchePrimzahlen(fenster, IstPrim, sieb, trenner, uhr);
    } catch (const plattform::Fehler& fehler) {
        if (zahl || !IstDeutscherFehlertext(fehler.Text(), text) || fenster.anzahl != "alt")
            std::abort();
    }
    if (fenster.zeiger != plattform::Mauszeiger::crDefault)
        std::abort();
    if (text.empty()) {
        if (fenster.protokoll.size() != 2 || fenster.protokoll[1] != "Fehlermeldung Der Wert für BIS fehlt!")
            std::abort();
        return 0;
    }
    if (!zahl)
        return 0;

    if (fenster.anzahl != std::to_string(c))
        std::abort();
    // "%0.2f" of the seconds, with the separator given.
    char zeit[64];
    std::snprintf(zeit, sizeof zeit, "%.2f", std::chrono::duration<double>(d).count());
    std::string erwartet = zeit;
    erwartet.replace(erwartet.find('.'), 1, trenner);
    if (fenster.zeit != erwartet + " sek.")
        std::abort();
    if (fenster.gesamt != zeilen || fenster.laengeFalsch)
        std::abort();
    if (!anzeigen)
        return 0;
    ZeilenPruefen(fenster, Primzahlen(), 0, c, w);
    if (gross) {
        ZeilenPruefen(fenster, fensterMitte, vorMitte, c, w);
        ZeilenPruefen(fenster, fensterEnde, vorEnde, c, w);
    }
    return 0;
}
