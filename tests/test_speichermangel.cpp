// Out of memory in the real window: with the address space capped, a search
// for 999999999 cannot have its array. It must end in the error report
// "Zu wenig Arbeitsspeicher.", and the program must carry on as after any
// error. Not for sanitizer builds, which reserve far more address space.
// On Windows the caller makes memory scarce (tests/windows/speicher_knapp.sh).
#if defined(__linux__)
#include <sys/resource.h>
#endif

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "prozessspeicher.h"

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
