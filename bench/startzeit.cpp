// SPDX-License-Identifier: MIT
// Start to the window painted: the program's window, built as main() builds
// it, against a minimal Qt Widgets window with the same five kinds of control
// (label, edit, button, check box, list), each started RUNS times as a new
// process, the two interleaved. A start is timed from just before the
// process is made to the end of the first paint (the first event after
// it). Prints the medians, the median and quartiles of the two starts' ratio
// in each interleaved pair, and last `start/minimal window: R` (the medians' ratio).
//   primzahl_start [RUNS]
//   primzahl_start --fenster|--minimal NANOSECONDS   one start (from the run above)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/wait.h>
#include <unistd.h>

#include "messung.h"
#include "plattform/qt/anwendung.h"
#include "plattform/qt/sitzung.h"
#include "primzahl.h"
#include "steuerelemente/zugang.h"

namespace {

using messung::Median;
using messung::MedianZeile;

std::int64_t Jetzt()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the event loop after the first paint of any widget has been handled
// (and the window's backing store flushed), printing the seconds since `start`.
class ErsteMalung : public QObject {
public:
    explicit ErsteMalung(std::int64_t start) : start_(start) {}
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && !gemalt_) {
            gemalt_ = true;
            QTimer::singleShot(0, [this] {
                std::printf("%.6f\n", static_cast<double>(Jetzt() - start_) / 1e9);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    std::int64_t start_;
    bool gemalt_ = false;
};

int EinStart(const char* art, std::int64_t start, char* argv0)
{
    ErsteMalung malung(start);
    if (std::strcmp(art, "--minimal") == 0) {
        int argc = 1;
        char* argv[] = {argv0, nullptr};
        QApplication anwendung(argc, argv);
        anwendung.installEventFilter(&malung);
        QWidget fenster;
        auto* layout = new QVBoxLayout(&fenster);
        layout->addWidget(new QLabel(QStringLiteral("Bis:")));
        layout->addWidget(new QLineEdit(QStringLiteral("20000")));
        layout->addWidget(new QPushButton(QStringLiteral("suche Primzahlen")));
        layout->addWidget(new QCheckBox(QStringLiteral("Primzahlen anzeigen")));
        layout->addWidget(new QListWidget);
        fenster.show();
        return anwendung.exec();
    }
    // As main() does.
    plattform::Anwendung anwendung(argv0);
    steuerelemente::SteuerelementzugangEinrichten();
    anwendung.installEventFilter(&malung);
    plattform::SitzungEinrichten();
    TPrimZahl PrimZahl;
    PrimZahl.show();
    return anwendung.exec();
}

// Starts this program for one start of `art`; its seconds, or a negative value.
double Starten(const char* selbst, const char* art)
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return -1;
    const std::string start = std::to_string(Jetzt());
    const pid_t kind = fork();
    if (kind == 0) {
        dup2(rohr[1], STDOUT_FILENO);
        close(rohr[0]);
        close(rohr[1]);
        execl(selbst, selbst, art, start.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(rohr[1]);
    std::string aus;
    char puffer[64];
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
        aus.append(puffer, static_cast<std::size_t>(n));
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    return kind > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !aus.empty() ? std::atof(aus.c_str())
                                                                                      : -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && argv[1][0] == '-')
        return EinStart(argv[1], std::atoll(argv[2]), argv[0]);
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> fenster, minimal;
    for (int r = 0; r < laeufe; ++r) {
        fenster.push_back(Starten("/proc/self/exe", "--fenster"));
        minimal.push_back(Starten("/proc/self/exe", "--minimal"));
        if (fenster.back() < 0 || minimal.back() < 0) {
            std::printf("a start failed\n");
            return 1;
        }
    }
    MedianZeile("start to the window painted", fenster);
    MedianZeile("start to a minimal window painted (label, edit, button, check box, list)", minimal);
    // A loaded machine slows the two starts of a pair alike, so the ratios of
    // the pairs show what their medians' ratio can hide.
    std::vector<double> paare;
    for (int r = 0; r < laeufe; ++r)
        paare.push_back(fenster[r] / minimal[r]);
    std::sort(paare.begin(), paare.end());
    std::printf("pairs of starts, window/minimal: median %.2f, quartiles %.2f-%.2f\n", Median(paare),
                paare[paare.size() / 4], paare[(3 * paare.size()) / 4]);
    std::printf("start/minimal window: %.2f\n", Median(fenster) / Median(minimal));
    return 0;
}
