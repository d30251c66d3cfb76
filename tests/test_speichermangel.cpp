// SPDX-License-Identifier: MIT
// Out of memory in the real window: with the address space capped, a search
// for 999999999 cannot have its array. It must end in the error report
// "Zu wenig Arbeitsspeicher.", and the program must carry on as after any
// error. Not for sanitizer builds, which reserve far more address space.
// On Windows the caller makes memory scarce (tests/windows/speicher_knapp.sh).
// Where this process may make memory control groups of its own (root, a
// writable memory controller), also under real limits: a parent group's,
// and a group full of page cache that the kernel can take back.
#if defined(__linux__)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#endif

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "plattform/kontrollgruppen.h"
#include "prozessspeicher.h"

#if defined(__linux__)
namespace {

bool Schreiben(const std::string& pfad, const std::string& inhalt)
{
    std::ofstream datei(pfad);
    datei << inhalt;
    datei.close();  // the kernel's answer comes with the write
    return !datei.fail();
}

// A group with a memory limit below this process's own memory group, and a
// child of it without one, which this process moves into; it moves back and
// both go when the object does. `fehler` says why the machine does not allow it.
class Testgruppe {
public:
    explicit Testgruppe(std::uint64_t grenze)
    {
        if (geteuid() != 0) {
            fehler = "making memory control groups needs root";
            return;
        }
        // The memory controller's v1 group where there is one: v2 beside it has none.
        for (const plattform::Gruppe& gruppe : plattform::EigeneGruppen({}, "memory"))
            if (heimat_.empty() || (v2_ && !gruppe.v2)) {
                heimat_ = gruppe.ordner;
                v2_ = gruppe.v2;
            }
        if (heimat_.empty() || !std::filesystem::is_directory(heimat_)) {
            fehler = "this process has no memory control group it can see";
            return;
        }
        // What a run killed by the kernel left behind (a group in use stays).
        std::error_code e;
        for (const auto& alt : std::filesystem::directory_iterator(heimat_, e))
            if (alt.path().filename().string().rfind("primzahl-test-", 0) == 0) {
                rmdir((alt.path() / "kind").c_str());
                rmdir(alt.path().c_str());
            }
        eltern_ = heimat_ + "/primzahl-test-" + std::to_string(getpid());
        kind_ = eltern_ + "/kind";
        if (!std::filesystem::create_directory(eltern_, e)) {
            fehler = "no group can be made in " + heimat_ + " (" + e.message() + ")";
            eltern_.clear();
            return;
        }
        // v2 hands the controller down level by level; a group that holds
        // processes (this one) cannot hand it on.
        if (v2_ && !(Schreiben(heimat_ + "/cgroup.subtree_control", "+memory") &&
                     std::filesystem::create_directory(kind_, e) &&
                     Schreiben(eltern_ + "/cgroup.subtree_control", "+memory"))) {
            fehler = "cgroup v2 does not hand the memory controller down to " + eltern_;
            return;
        }
        if (!v2_ && !std::filesystem::create_directory(kind_, e)) {
            fehler = "no group can be made in " + eltern_;
            return;
        }
        if (!Schreiben(eltern_ + (v2_ ? "/memory.max" : "/memory.limit_in_bytes"),
                       std::to_string(grenze))) {
            fehler = "the memory controller does not take a limit in " + eltern_;
            return;
        }
        if (!Schreiben(kind_ + "/cgroup.procs", std::to_string(getpid()))) {
            fehler = "this process cannot move into " + kind_;
            return;
        }
        drin_ = true;
    }
    ~Testgruppe()
    {
        if (drin_)
            Schreiben(heimat_ + "/cgroup.procs", std::to_string(getpid()));
        if (!kind_.empty())
            rmdir(kind_.c_str());
        if (!eltern_.empty())
            rmdir(eltern_.c_str());
    }
    Testgruppe(const Testgruppe&) = delete;
    Testgruppe& operator=(const Testgruppe&) = delete;

    // The parent's inactive file cache, as memory.stat counts it.
    std::uint64_t InaktiverCache() const
    {
        std::ifstream stat(eltern_ + "/memory.stat");
        std::string name;
        std::uint64_t wert = 0;
        while (stat >> name >> wert)
            if (name == (v2_ ? "inactive_file" : "total_inactive_file"))
                return wert;
        return 0;
    }

    std::string fehler;

private:
    std::string heimat_, eltern_, kind_;
    bool v2_ = false;
    bool drin_ = false;
};

// A file of `bytes` written from this process, so that its pages are cached
// and charged to this process's group; written back, so that they are clean.
class Cachedatei {
public:
    explicit Cachedatei(std::size_t bytes)
        : pfad_(std::filesystem::temp_directory_path() /
                ("primzahl-cache-" + std::to_string(getpid())))
    {
        const int datei = open(pfad_.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        if (datei < 0)
            return;
        std::vector<char> block(std::size_t{16} << 20, 'c');
        for (std::size_t geschrieben = 0; geschrieben < bytes; geschrieben += block.size()) {
            if (write(datei, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
                break;
            fdatasync(datei);  // a little dirty at a time
        }
        close(datei);
    }
    ~Cachedatei() { std::filesystem::remove(pfad_); }
    Cachedatei(const Cachedatei&) = delete;
    Cachedatei& operator=(const Cachedatei&) = delete;

private:
    std::filesystem::path pfad_;
};

}  // namespace
#endif

class SpeichermangelTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void init()
    {
        Fensterpruefung::init();
        // A first search, so that the window has what any search needs.
        Suchen("1000", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
    }
    void cleanup()
    {
#if defined(__linux__)
        const rlimit offen{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &offen);
#endif
        Fensterpruefung::cleanup();
    }

    void TheArrayCannotBeHad_data()
    {
        QTest::addColumn<bool>("anzeigen");
        QTest::newRow("listing off") << false;
        QTest::newRow("listing on") << true;
    }

    void TheArrayCannotBeHad()
    {
        QFETCH(bool, anzeigen);
        const QString zeit = fenster->LabelSek->text();
        Begrenzen(200u << 20);  // far less than the 500 MB array

        test::Dialogantwort bericht("OK");
        Suchen("999999999", anzeigen);
        QVERIFY(bericht.Beantwortet());
        QCOMPARE(bericht.titel, QCoreApplication::applicationName());
        QCOMPARE(bericht.text, QStringLiteral("Zu wenig Arbeitsspeicher."));
        QCOMPARE(bericht.symbol, QMessageBox::Critical);
        Pruefen(zeit);
    }

    void TheLinesCannotBeHad()
    {
        // The array of 10^8 (50 MB) fits, its 1.15 million lines do not.
        const QString zeit = fenster->LabelSek->text();
        Begrenzen(70u << 20);
        test::Dialogantwort bericht("OK");
        Suchen("100000000", true);
        QVERIFY(bericht.Beantwortet());
        QCOMPARE(bericht.text, QStringLiteral("Zu wenig Arbeitsspeicher."));
        Pruefen(zeit);
    }

    // The program in a group without a limit, whose parent has 300 MB: the
    // kernel would kill the search for 999999999 when it touches its array.
    void AParentGroupsLimit()
    {
#if defined(__linux__)
        const QString zeit = fenster->LabelSek->text();
        Testgruppe gruppe(300u << 20);
        if (!gruppe.fehler.empty())
            QSKIP(gruppe.fehler.c_str());
        test::Dialogantwort bericht("OK");
        Suchen("999999999", false);
        QVERIFY(bericht.Beantwortet());
        QCOMPARE(bericht.text, QStringLiteral("Zu wenig Arbeitsspeicher."));
        Pruefen(zeit);
#else
        QSKIP("control groups are Linux's");
#endif
    }

    // 1 GiB, nearly all of it clean page cache: the kernel takes the cache
    // back for the array, so the search gives its full result.
    void AGroupFullOfPageCache()
    {
#if defined(__linux__)
        Testgruppe gruppe(std::uint64_t{1} << 30);
        if (!gruppe.fehler.empty())
            QSKIP(gruppe.fehler.c_str());
        Cachedatei cache(std::size_t{900} << 20);
        if (gruppe.InaktiverCache() < (std::uint64_t{700} << 20))
            QSKIP(qPrintable(QStringLiteral("the kernel keeps only %1 MiB of the file as inactive "
                                            "cache in the group")
                                 .arg(gruppe.InaktiverCache() >> 20)));
        test::Dialogantwort bericht("OK");
        Suchen("999999999", false);
        QVERIFY(!bericht.gesehen);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("50847534"));
#else
        QSKIP("control groups are Linux's");
#endif
    }

    // A board with 1 GiB (the smallest Raspberry Pi's), the largest search
    // with the listing: either all of it, or the error report and nothing
    // lost; never the kernel's out-of-memory kill, which would end this test.
    void TheLargestListingOnAGigabyteBoard()
    {
#if defined(__linux__)
        const QString zeit = fenster->LabelSek->text();
        Testgruppe gruppe(std::uint64_t{1} << 30);
        if (!gruppe.fehler.empty())
            QSKIP(gruppe.fehler.c_str());
        test::Dialogantwort bericht("OK");
        Suchen("999999999", true);
        const auto stand = test::Speicherstand();
        qInfo("1 GiB group: %s, %llu MiB resident", bericht.gesehen ? "refused" : "listed",
              static_cast<unsigned long long>(stand.resident >> 20));
        if (bericht.gesehen) {
            QCOMPARE(bericht.text, QStringLiteral("Zu wenig Arbeitsspeicher."));
            Pruefen(zeit);
        } else {
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("50847534"));
            QCOMPARE(fenster->Liste().Anzahl(), std::size_t{10169507});
            QVERIFY(fenster->Liste().Zeile(10169506).ends_with(" 999999937"));
        }
#else
        QSKIP("control groups are Linux's");
#endif
    }

private:
    // Caps the address space at what is in use now plus `mehr` bytes.
    static void Begrenzen(std::size_t mehr)
    {
#if defined(__linux__)
        const rlimit grenze{test::Speicherstand().adressraum + mehr, RLIM_INFINITY};
        QCOMPARE(setrlimit(RLIMIT_AS, &grenze), 0);
#else
        (void)mehr;
#endif
    }

    // As after any failed search; and the next one works.
    void Pruefen(const QString& zeit)
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
        QCOMPARE(fenster->LabelSek->text(), zeit);
        Suchen("30", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{2});
    }
};

PRIMZAHL_FENSTERTEST(SpeichermangelTest)

#include "test_speichermangel.moc"
