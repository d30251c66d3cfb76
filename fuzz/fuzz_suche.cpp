// SPDX-License-Identifier: MIT
// Fuzz target: the whole search command through the recording fake window,
// with any text of up to nine bytes and either listing choice. Every run ends
// in the count of the reference sieve (and its lines), in the empty-field
// message, or in exactly one of the program's German error texts; never with
// the cursor left busy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fenster_attrappe.h"
#include "plattform/fehler.h"
#include "plattform/konvertierung.h"
#include "search/suche.h"

namespace {

// Limits above this are left to the byte-for-byte tests: a fuzzer wants
// thousands of runs a second.
constexpr std::int32_t Groesste = 10000000;

// pi(n) for n up to Groesste, by a plain sieve.
const std::vector<std::int32_t>& Pi()
{
    static const std::vector<std::int32_t> pi = [] {
        std::vector<bool> zusammengesetzt(Groesste + 1, false);
        std::vector<std::int32_t> anzahl(Groesste + 1, 0);
        for (std::int64_t n = 2; n <= Groesste; ++n) {
            if (!zusammengesetzt[static_cast<std::size_t>(n)])
                for (std::int64_t j = n * n; j <= Groesste; j += n)
                    zusammengesetzt[static_cast<std::size_t>(j)] = true;
            anzahl[static_cast<std::size_t>(n)] =
                anzahl[static_cast<std::size_t>(n - 1)] + !zusammengesetzt[static_cast<std::size_t>(n)];
        }
        return anzahl;
    }();
    return pi;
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

    static suche::Flagfeld IstPrim;  // kept from run to run, as the window keeps it
    static suche::Sieb sieb;
    test::FensterAttrappe fenster;
    fenster.bisText = text;
    fenster.anzeigen = anzeigen;
    fenster.zeilenProtokollieren = false;
    try {
        suche::SuchePrimzahlen(fenster, IstPrim, sieb, ",");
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

    const std::int32_t c = L < 2 ? 0 : Pi()[static_cast<std::size_t>(L)];
    if (fenster.anzahl != std::to_string(c))
        std::abort();
    if (fenster.zeit.size() < 9 || fenster.zeit.substr(fenster.zeit.size() - 5) != " sek.")
        std::abort();
    const std::size_t zeilen = anzeigen ? (static_cast<std::size_t>(c) + 4) / 5 : 0;
    if (fenster.zeilen.size() != zeilen)
        std::abort();
    // Every listed number, in order, is the next prime.
    if (anzeigen) {
        const std::size_t w = std::to_string(L).size() + 1;
        std::int64_t vorige = 1;
        for (const std::string& zeile : fenster.zeilen) {
            if (zeile.size() % w != 0 || zeile.size() > 5 * w)
                std::abort();
            for (std::size_t pos = 0; pos < zeile.size(); pos += w) {
                const std::int64_t n = std::stoll(zeile.substr(pos, w));
                if (n <= vorige || n > L || Pi()[static_cast<std::size_t>(n)] != Pi()[static_cast<std::size_t>(n - 1)] + 1 ||
                    Pi()[static_cast<std::size_t>(n - 1)] != Pi()[static_cast<std::size_t>(vorige)])
                    std::abort();
                vorige = n;
            }
        }
    }
    return 0;
}
