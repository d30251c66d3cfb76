// SPDX-License-Identifier: MIT
// The sieve time the window shows, array reused: one window searches once
// without the listing, then RUNS times more, each followed by
// `primesieve LIMIT --count -t1 --time` (package primesieve-bin), whose own
// "Seconds:" is read. Prints the medians of the shown time, of the click
// itself and of primesieve's seconds, then the click's ratio and last the
// shown time's as `shown/primesieve-count LIMIT: R`.
//   primzahl_anzeige [LIMIT [RUNS]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "messung.h"
#include "plattform/qt/anwendung.h"
#include "primzahl.h"

namespace {

using messung::Median;
using messung::MedianZeile;

// primesieve's own time for the count, or a negative value if it gave none.
double PrimesieveSekunden(const std::string& befehl)
{
    double sekunden = -1;
    if (FILE* aus = popen(befehl.c_str(), "r")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, aus))
            std::sscanf(zeile, "Seconds: %lf", &sekunden);
        pclose(aus);
    }
    return sekunden;
}

// "0,12 sek." or "0.12 sek." as seconds.
double AngezeigteSekunden(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.section(QLatin1Char(' '), 0, 0).toDouble();
}

}  // namespace

int main(int argc, char* argv[])
{
    plattform::Anwendung anwendung(argv[0]);
    const std::string grenze = argc > 1 ? argv[1] : "999999999";
    const int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const std::string primesieve = "primesieve " + grenze + " --count -t1 --time 2>/dev/null";

    TPrimZahl fenster;
    fenster.show();
    QCoreApplication::processEvents();
    fenster.EditBis->setText(QString::fromStdString(grenze));
    fenster.PrimAnzeige->setChecked(false);
    fenster.ButtonPrim->click();  // the array exists from here on

    std::vector<double> gezeigt, klicks, fremd;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        const auto start = std::chrono::steady_clock::now();
        fenster.ButtonPrim->click();
        klicks.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        gezeigt.push_back(AngezeigteSekunden(fenster.LabelSek->text()));
        const double p = PrimesieveSekunden(primesieve);
        if (p < 0) {
            std::printf("'%s' gave no time (Debian: primesieve-bin)\n", primesieve.c_str());
            return 1;
        }
        fremd.push_back(p);
    }
    std::printf("limit %s, listing off, array reused, %d runs; count %s\n", grenze.c_str(), laeufe,
                qPrintable(fenster.ErgebnisAnzahl->text()));
    MedianZeile("shown time", gezeigt);
    MedianZeile("  the click itself", klicks);
    MedianZeile("primesieve --count -t1", fremd);
    std::printf("click/primesieve-count %s: %.2f\n", grenze.c_str(), Median(klicks) / Median(fremd));
    std::printf("shown/primesieve-count %s: %.2f\n", grenze.c_str(), Median(gezeigt) / Median(fremd));
    return 0;
}
