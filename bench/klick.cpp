// Click to result in the real window: sets the limit, ticks the listing if
// asked, clicks the search button and waits until the list has been painted.
// Prints the time from the click to the painted result, how long scrolling
// then takes (to the end, and page by page), and the peak resident memory.
//   primzahl_klick [LIMIT] [--ohne-liste]
#include <chrono>
#include <cstdio>
#include <cstring>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#if defined(__unix__)
#include <sys/resource.h>
#endif

#include "plattform/qt/anwendung.h"
#include "primzahl.h"
#include "zeilenliste.h"

int main(int argc, char* argv[])
{
    plattform::Anwendung anwendung(argc, argv);
    const QString grenze = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("999999999");
    const bool liste = !(argc > 2 && std::strcmp(argv[2], "--ohne-liste") == 0);

    TPrimZahl fenster;
    fenster.show();
    QCoreApplication::processEvents();
    fenster.EditBis->setText(grenze);
    fenster.PrimAnzeige->setChecked(liste);

    const auto start = std::chrono::steady_clock::now();
    fenster.ButtonPrim->click();
    const auto geklickt = std::chrono::steady_clock::now();
    fenster.ListBoxPrim->viewport()->repaint();
    fenster.repaint();
    const auto gezeichnet = std::chrono::steady_clock::now();

    // Scrolling afterwards: to the end, then page by page back up, each step painted.
    const auto scrollStart = std::chrono::steady_clock::now();
    fenster.ListBoxPrim->scrollToBottom();
    fenster.ListBoxPrim->viewport()->repaint();
    const auto amEnde = std::chrono::steady_clock::now();
    constexpr int Seiten = 200;
    QScrollBar* leiste = fenster.ListBoxPrim->verticalScrollBar();
    for (int i = 0; i < Seiten; ++i) {
        leiste->triggerAction(QAbstractSlider::SliderPageStepSub);
        fenster.ListBoxPrim->viewport()->repaint();
    }
    const auto geblaettert = std::chrono::steady_clock::now();

    const auto s = [](auto d) { return std::chrono::duration<double>(d).count(); };
    std::printf("limit %s, listing %s\n", qPrintable(grenze), liste ? "on" : "off");
    std::printf("count %s, shown time %s, lines %d\n", qPrintable(fenster.ErgebnisAnzahl->text()),
                qPrintable(fenster.LabelSek->text()), fenster.Liste().rowCount());
    std::printf("click to result: %.3f s (search %.3f s, painting %.3f s)\n",
                s(gezeichnet - start), s(geklickt - start), s(gezeichnet - geklickt));
    std::printf("scroll to the end: %.1f ms; a page up, painted: %.2f ms on average over %d\n",
                1000 * s(amEnde - scrollStart), 1000 * s(geblaettert - amEnde) / Seiten, Seiten);
#if defined(__unix__)
    rusage verbrauch{};
    getrusage(RUSAGE_SELF, &verbrauch);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(verbrauch.ru_maxrss) / 1000.0);
#endif
    return 0;
}
