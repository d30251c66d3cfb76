// SPDX-License-Identifier: MIT
// Click to result in the real window, against primesieve printing the same
// primes. Each run opens a new window, waits until what the window does just
// after its first paint is done (as before any click a hand can make), sets the
// limit, ticks the listing if asked, clicks the search button and paints what
// the search changed, as the event loop paints it (and checks it did), then
// runs `primesieve LIMIT -p -t1 > /dev/null` (not with --ohne-primesieve, as
// under Wine, which has none: scripts/bench-windows.sh times the native figures
// beside it). Prints the medians, how long scrolling then takes (page by page
// down from the top; to the end, and page by page back up; across, to the far
// end and a character at a time, each step painted as the event loop paints
// it), resident memory (idle, with the listing, after a following search for
// 30), the peak (on Windows also the private bytes), and last the ratio of the
// medians as `click/primesieve-print LIMIT: R`.
//   primzahl_klick [LIMIT [RUNS]] [--ohne-liste] [--ohne-primesieve]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

#if defined(__unix__)
#include <sys/wait.h>
#endif

#include "messung.h"
#include "plattform/qt/anwendung.h"
#include "primzahl.h"
#include "speicher.h"
#include "steuerelemente/listenfeld.h"
#include "zeilenliste.h"

namespace {

using messung::Median;
using messung::MedianZeile;
using messung::Uhr;

double Sekunden(Uhr::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Resident memory in MB (zero where the system does not tell).
double Resident()
{
    return messung::Speicherstand().resident;
}


void Suchen(TPrimZahl& fenster, const QString& grenze, bool liste)
{
    fenster.EditBis->setText(grenze);
    fenster.PrimAnzeige->setChecked(liste);
    fenster.ButtonPrim->click();
}

// The window painted and what it does just after its first paint done, as
// before any click a hand can make: the icon is the first of those things,
// the sieve and its threads the next, in the same step.
void Bereit(TPrimZahl& fenster)
{
    QCoreApplication::processEvents();
    for (int i = 0; i < 100 && fenster.windowIcon().isNull(); ++i)
        QCoreApplication::processEvents();
}

// Notes which of the controls a search changes get painted.
class Malzeugen : public QObject {
public:
    explicit Malzeugen(TPrimZahl& fenster)
        : anzahl_(fenster.ErgebnisAnzahl), zeit_(fenster.LabelSek), liste_(fenster.ListBoxPrim->viewport())
    {
        for (QWidget* w : {anzahl_, zeit_, liste_})
            w->installEventFilter(this);
    }
    // Both result labels, and the list if it shows the listing.
    bool Gemalt(bool mitListe) const
    {
        return gemalt_.contains(anzahl_) && gemalt_.contains(zeit_) && (!mitListe || gemalt_.contains(liste_));
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint)
            gemalt_.insert(objekt);
        return false;
    }

private:
    QWidget *anzahl_, *zeit_, *liste_;
    QSet<QObject*> gemalt_;
};

// What the click changed, painted and flushed as the event loop paints it
// next: the labels and the list it marked, not the whole window.
void Zeichnen()
{
    QCoreApplication::processEvents();
}

// What a scroll step left to paint, painted and flushed, as the event loop
// would next: only the region the list marked, not the whole list.
void Nachziehen()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace

int main(int argc, char* argv[])
{
    plattform::Anwendung anwendung(argv[0]);
    std::vector<std::string> argumente;
    bool liste = true, vergleich = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ohne-liste") == 0)
            liste = false;
        else if (std::strcmp(argv[i], "--ohne-primesieve") == 0)
            vergleich = false;
        else
            argumente.emplace_back(argv[i]);
    }
    const std::string grenze = argumente.size() > 0 ? argumente[0] : "999999999";
    const int laeufe = argumente.size() > 1 ? std::max(1, std::atoi(argumente[1].c_str())) : 3;
    const std::string primesieve = "primesieve " + grenze + " -p -t1 > /dev/null";
    const QString grenzeText = QString::fromStdString(grenze);

    std::vector<double> klicks, suchen, malen, drucken;
    double leer = 0, voll = 0, danach = 0;
    double runter = 0, ende = 0, seite = 0, quer = 0, zeichen = 0;
    constexpr int Seiten = 200;
    QString anzahl, zeit;
    std::size_t zeilen = 0;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        TPrimZahl fenster;
        fenster.show();
        Bereit(fenster);
        if (lauf == 0)
            leer = Resident();

        const auto start = Uhr::now();
        Suchen(fenster, grenzeText, liste);
        const auto geklickt = Uhr::now();
        const Malzeugen zeugen(fenster);
        Zeichnen();
        const auto gezeichnet = Uhr::now();
        // The time counts only if the result is on the screen.
        if (!zeugen.Gemalt(liste)) {
            std::printf("the result was not painted\n");
            return 1;
        }
        klicks.push_back(Sekunden(gezeichnet - start));
        suchen.push_back(Sekunden(geklickt - start));
        malen.push_back(Sekunden(gezeichnet - geklickt));
        anzahl = fenster.ErgebnisAnzahl->text();
        zeit = fenster.LabelSek->text();
        zeilen = fenster.Liste().Anzahl();

        if (vergleich) {
            const auto druckStart = Uhr::now();
            const int status = std::system(primesieve.c_str());
            drucken.push_back(Sekunden(Uhr::now() - druckStart));
#if defined(__unix__)
            if (status != 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                std::printf("primesieve not found (Debian: primesieve-bin)\n");
                return 1;
            }
#endif
            if (status != 0) {
                std::printf("'%s' failed\n", primesieve.c_str());
                return 1;
            }
        }

        if (lauf + 1 < laeufe)
            continue;
        // The last run: scrolling, then memory with the listing and after a small search.
        voll = Resident();
        QScrollBar* leiste = fenster.ListBoxPrim->verticalScrollBar();
        const auto runterStart = Uhr::now();
        for (int i = 0; i < Seiten; ++i) {
            leiste->triggerAction(QAbstractSlider::SliderPageStepAdd);
            Nachziehen();
        }
        const auto scrollStart = Uhr::now();
        leiste->triggerAction(QAbstractSlider::SliderToMaximum);
        Nachziehen();
        const auto amEnde = Uhr::now();
        for (int i = 0; i < Seiten; ++i) {
            leiste->triggerAction(QAbstractSlider::SliderPageStepSub);
            Nachziehen();
        }
        const auto geblaettert = Uhr::now();
        runter = 1000 * Sekunden(scrollStart - runterStart) / Seiten;
        ende = 1000 * Sekunden(amEnde - scrollStart);
        seite = 1000 * Sekunden(geblaettert - amEnde) / Seiten;
        // Across: to the far end, then back a character at a time, again
        // until as many steps as pages are timed.
        QScrollBar* querleiste = fenster.ListBoxPrim->horizontalScrollBar();
        const int schritte = querleiste->maximum();
        int zurueck = 0;
        Uhr::duration zurueckZeit{};
        while (schritte > 0 && zurueck < Seiten) {
            const auto querStart = Uhr::now();
            querleiste->triggerAction(QAbstractSlider::SliderToMaximum);
            Nachziehen();
            const auto querEnde = Uhr::now();
            if (zurueck == 0)
                quer = 1000 * Sekunden(querEnde - querStart);
            for (int i = 0; i < schritte; ++i) {
                querleiste->triggerAction(QAbstractSlider::SliderSingleStepSub);
                Nachziehen();
            }
            zurueckZeit += Uhr::now() - querEnde;
            zurueck += schritte;
        }
        zeichen = zurueck > 0 ? 1000 * Sekunden(zurueckZeit) / zurueck : 0;
        Suchen(fenster, QStringLiteral("30"), liste);
        Zeichnen();
        danach = Resident();
    }

    std::printf("limit %s, listing %s, %d runs\n", grenze.c_str(), liste ? "on" : "off", laeufe);
    std::printf("count %s, shown time %s, lines %zu\n", qPrintable(anzahl), qPrintable(zeit), zeilen);
    MedianZeile("click to result", klicks);
    MedianZeile("  search (the click itself)", suchen);
    MedianZeile("  first paint", malen);
    if (vergleich)
        MedianZeile(primesieve.c_str(), drucken);
    std::printf("a page down from the top, painted: %.3f ms on average over %d\n", runter, Seiten);
    std::printf("scroll to the end: %.2f ms; a page up, painted: %.3f ms on average over %d\n", ende,
                seite, Seiten);
    std::printf("scroll across to the far end: %.2f ms; a character back, painted: %.3f ms on average\n",
                quer, zeichen);
    std::printf("resident memory: idle %.1f MB, with the listing %.1f MB, "
                "after a following search for 30 %.1f MB\n", leer, voll, danach);
    const messung::Speicher speicher = messung::Speicherstand();
    std::printf("peak resident memory: %.1f MB\n", speicher.spitze);
    if (speicher.privatSpitze >= 0)
        std::printf("peak private bytes: %.1f MB (after a following search for 30 %.1f MB)\n",
                    speicher.privatSpitze, speicher.privat);
    if (vergleich)
        std::printf("click/primesieve-print %s: %.2f\n", grenze.c_str(), Median(klicks) / Median(drucken));
    return 0;
}
