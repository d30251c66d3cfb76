// SPDX-License-Identifier: MIT
// Searches through the window: the results in its controls, the dialogs and
// error reports, lack of memory, long listings and long runs.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "plattform/qt/fehlerbericht.h"
#include "plattform/zahlformat.h"
#include "prozessspeicher.h"
#include "referenz.h"
#include "speicherbaum.h"

class SucheTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void SearchByClick()
    {
        fenster->EditBis->setText("30");
        QTest::mouseClick(fenster->PrimAnzeige, Qt::LeftButton);
        QVERIFY(fenster->PrimAnzeige->isChecked());
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(test::Zeilen(*fenster), (QStringList{"  2  3  5  7 11", " 13 17 19 23 29"}));
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        const QString zeit = fenster->LabelSek->text();
        const QString komma = QString::fromStdString(plattform::Dezimaltrenner());
        // A fraction of a second (how small depends on the machine's load), with the
        // user's decimal separator and two decimals.
        const QRegularExpression form("^0" + QRegularExpression::escape(komma) + "\\d\\d sek\\.$");
        QVERIFY2(form.match(zeit).hasMatch(), qPrintable(zeit));

        // Listing off: the list is emptied and stays empty; the count is the same.
        QTest::mouseClick(fenster->PrimAnzeige, Qt::LeftButton);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
    }

    void LongListingScrollsToItsLastLine()
    {
        Suchen("10000000", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("664579"));
        const auto& liste = fenster->Liste();
        QCOMPARE(liste.Anzahl(), std::size_t{132916});
        QCOMPARE(liste.Zeile(132915), std::string("  9999943  9999971  9999973  9999991"));
        steuerelemente::Listenfeld* feld = fenster->ListBoxPrim;
        QCOMPARE(feld->Anzahl(), 132916);
        feld->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(feld->Zeilenrechteck(132915).height(), 13);
        QVERIFY(feld->viewport()->rect().contains(feld->Zeilenrechteck(132915)));
        QCOMPARE(feld->Text(132915), QStringLiteral("  9999943  9999971  9999973  9999991"));
    }

    // Lines wider than the list (eight digits and more) can be scrolled
    // across to their fifth number; narrower ones leave the list as it is.
    void WideLinesScrollAcross()
    {
        steuerelemente::Listenfeld* feld = fenster->ListBoxPrim;
        Suchen("9999999", true);
        QCoreApplication::processEvents();  // the scroll bars show or hide
        QCOMPARE(feld->Text(0).size(), 40);
        QVERIFY(!feld->horizontalScrollBar()->isVisible());
        QCOMPARE(feld->SichtbareZeilen(), 25);

        Suchen("10000000", true);
        QCoreApplication::processEvents();
        QCOMPARE(feld->Text(0), QStringLiteral("        2        3        5        7       11"));
        QScrollBar* quer = feld->horizontalScrollBar();
        QVERIFY(quer->isVisible());
        const int zeichen = feld->Zeichenbreite();
        const int breite = feld->viewport()->width();
        // Before scrolling, the fifth number is cut: its digits reach the edge.
        const auto dunkel = [&](int von, int bis) {
            const QImage bild = feld->viewport()->grab().toImage();
            const QRect zeile = feld->Zeilenrechteck(0);
            int gefunden = 0;
            for (int y = zeile.top(); y <= zeile.bottom(); ++y)
                for (int x = von; x < bis; ++x)
                    gefunden += qGray(bild.pixel(x, y)) < 128;
            return gefunden;
        };
        QVERIFY(dunkel(breite - zeichen, breite) > 0);
        // At the end of the bar, "11" stands whole before the right edge, with room after it.
        quer->triggerAction(QAbstractSlider::SliderToMaximum);
        QVERIFY(dunkel(breite - 2 - 2 * zeichen, breite - 2 - zeichen) > 0);
        QVERIFY(dunkel(breite - 2 - zeichen, breite - 2) > 0);
        QCOMPARE(dunkel(breite - 2, breite), 0);
        QCOMPARE(dunkel(breite - 2 - 4 * zeichen, breite - 2 - 2 * zeichen), 0);  // the spaces before it
        // A character a step, and the arrows of the bar step too.
        quer->triggerAction(QAbstractSlider::SliderToMinimum);
        QTest::keyClick(feld, Qt::Key_End);
        QCOMPARE(quer->value(), 0);  // keys move rows, not the view across
        quer->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(feld->Versatz(), zeichen);

        Suchen("30", true);
        QCoreApplication::processEvents();
        QVERIFY(!quer->isVisible());
        QCOMPARE(feld->Versatz(), 0);
    }

    void EmptyFieldShowsTheErrorDialogAndChangesNothing()
    {
        Suchen("30", true);
        const QString zeit = fenster->LabelSek->text();

        fenster->EditBis->clear();
        test::Dialogantwort antwort("OK");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QVERIFY(antwort.Beantwortet());
        QCOMPARE(antwort.titel, QStringLiteral("Fehler"));
        QCOMPARE(antwort.text, QString::fromUtf8("Der Wert für BIS fehlt!"));
        QCOMPARE(antwort.symbol, QMessageBox::Critical);
        QCOMPARE(antwort.knoepfe, QStringList{"OK"});
        QCOMPARE(antwort.standardknopf, QStringLiteral("OK"));
        QCOMPARE(antwort.escapeknopf, QStringLiteral("OK"));
        QVERIFY(antwort.zentriert);
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{2});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(fenster->LabelSek->text(), zeit);
    }

    void PastedGarbageGivesTheErrorReportAndTheProgramGoesOn()
    {
        Suchen("30", true);
        const QString zeit = fenster->LabelSek->text();

        fenster->EditBis->clear();
        QApplication::clipboard()->setText("abc");
        fenster->EditBis->paste();
        test::Dialogantwort antwort("<Return>");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QVERIFY(antwort.Beantwortet());
        QCOMPARE(antwort.titel, QCoreApplication::applicationName());
        QCOMPARE(antwort.text, QString::fromUtf8("'abc' ist kein gültiger Integerwert."));
        QCOMPARE(antwort.symbol, QMessageBox::Critical);
        QCOMPARE(antwort.knoepfe, QStringList{"OK"});
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(fenster->LabelSek->text(), zeit);

        fenster->EditBis->setText("11");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(test::Zeilen(*fenster), QStringList{"  2  3  5  7 11"});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("5"));
    }

    // The report's full stop comes only after characters that sort after the point.
    void FullStopOnlyAfterCharactersSortingAfterThePoint_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bericht");
        QTest::newRow("letter") << QByteArray("Zu wenig Arbeitsspeicher") << QByteArray("Zu wenig Arbeitsspeicher.");
        QTest::newRow("quote") << QByteArray("'a' ist kein gültiger Integerwert")
                               << QByteArray("'a' ist kein gültiger Integerwert.");
        QTest::newRow("point") << QByteArray("Ende.") << QByteArray("Ende.");
        QTest::newRow("exclamation") << QByteArray("fehlt!") << QByteArray("fehlt!");
        QTest::newRow("hyphen") << QByteArray("a-") << QByteArray("a-");
        QTest::newRow("slash") << QByteArray("x/") << QByteArray("x/.");
        QTest::newRow("quote after umlaut") << QByteArray("'\xc3\xa4'") << QByteArray("'\xc3\xa4'");
        QTest::newRow("umlaut") << QByteArray("Größe \xc3\xa4") << QByteArray("Größe \xc3\xa4.");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }

    void FullStopOnlyAfterCharactersSortingAfterThePoint()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bericht);
        QCOMPARE(QByteArray::fromStdString(plattform::MitSchlusspunkt(text.toStdString())), bericht);
    }

    // The largest listing, a "&Nein" to the close question, and the same search again.
    void LargestListingSurvivesNeinAndARepeat()
    {
        Suchen("999999999", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("50847534"));
        const auto& liste = fenster->Liste();
        QCOMPARE(liste.Anzahl(), std::size_t{10169507});
        std::vector<std::uint32_t> groesste;  // the four largest primes, the last line
        for (std::uint32_t n = 999999999; groesste.size() < 4; n -= 2)
            if (test::IstPrimzahl(n))
                groesste.insert(groesste.begin(), n);
        QString letzte;
        for (const std::uint32_t n : groesste)
            letzte += QString::number(n).rightJustified(10, ' ');
        const auto stichprobe = [&] {
            QStringList zeilen;
            for (const int i : {0, 1, 5084753, 10169505, 10169506})
                zeilen << QString::fromStdString(liste.Zeile(static_cast<std::size_t>(i)));
            return zeilen;
        };
        const QStringList vorher = stichprobe();
        QCOMPARE(vorher.front(), QStringLiteral("         2         3         5         7        11"));
        QCOMPARE(vorher.back(), letzte);

        test::Dialogantwort nein("&Nein");
        QTest::mouseClick(fenster->Ende, Qt::LeftButton);
        QVERIFY(nein.Beantwortet());
        QVERIFY(fenster->isVisible());
        QCOMPARE(stichprobe(), vorher);
        QCOMPARE(liste.Anzahl(), std::size_t{10169507});

        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("50847534"));
        QCOMPARE(stichprobe(), vorher);
    }

    // Thousands of searches that grow and shrink the array and the list: the
    // memory afterwards is that of the last search, nothing accumulates.
    void LongRunKeepsNothing()
    {
        Suchen("1000", true);
        const std::size_t vorher = test::Speicherstand().resident;
        std::mt19937 zufall(5);
        for (int n = 0; n < 3000; ++n) {
            const unsigned wurf = zufall() % 100;
            const int L = n % 1000 == 500 ? 100000000
                          : wurf < 90     ? static_cast<int>(zufall() % 20000)
                                          : static_cast<int>(zufall() % 2000000);
            Suchen(QString::number(L), zufall() % 2 == 0);
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        Suchen("1000", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{34});
        const std::size_t nachher = test::Speicherstand().resident;
        qInfo("resident %zu MB before, %zu MB after", vorher >> 20, nachher >> 20);
#if !defined(PRIMZAHL_TSAN)  // ThreadSanitizer's allocator and shadow memory keep what this measures
        QVERIFY2(nachher <= vorher + (24u << 20),
                 qPrintable(QString("resident %1 MB before, %2 MB after")
                                .arg(vorher >> 20).arg(nachher >> 20)));
#endif
    }

    // What the system can still give is read before the array grows (the
    // listing's lines take nothing but their index's half megabyte): a need
    // plainly beyond it is the lack of memory, reported before a page is
    // touched (where the system overcommits, the allocation itself would
    // succeed and the kernel kill the program later).
    void TooLittleMemoryLeftIsReportedBeforehand_data()
    {
        QTest::addColumn<QString>("grenze");
        QTest::addColumn<bool>("anzeigen");
        QTest::addColumn<int>("freiMB");  // free when the search starts
        QTest::newRow("array, listing off") << "999999999" << false << 200;
        QTest::newRow("array, listing on") << "999999999" << true << 200;
    }

    void TooLittleMemoryLeftIsReportedBeforehand()
    {
        QFETCH(QString, grenze);
        QFETCH(bool, anzeigen);
        QFETCH(int, freiMB);

        // A machine with freiMB left when the search starts: what this
        // process touches from then on is gone.
        std::int64_t frei = std::int64_t{1} << 40;
        std::int64_t start = 0;
        fenster = std::make_unique<TPrimZahl>(nullptr, [&]() -> std::optional<std::uint64_t> {
            const auto belegt = static_cast<std::int64_t>(test::Speicherstand().resident) - start;
            return static_cast<std::uint64_t>(std::max<std::int64_t>(0, frei - belegt));
        });
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get(), test::kFensterFrist));
        Suchen("1000", true);
        const QString zeit = fenster->LabelSek->text();

        start = static_cast<std::int64_t>(test::Speicherstand().resident);
        frei = std::int64_t{freiMB} << 20;
        test::Dialogantwort bericht("OK");
        Suchen(grenze, anzeigen);
        QVERIFY(bericht.Beantwortet());
        QCOMPARE(bericht.titel, QCoreApplication::applicationName());
        QCOMPARE(bericht.text, QStringLiteral("Zu wenig Arbeitsspeicher."));
        QCOMPARE(bericht.symbol, QMessageBox::Critical);
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
        QCOMPARE(fenster->LabelSek->text(), zeit);

        frei = std::int64_t{1} << 40;  // memory again: the next search works
        Suchen("30", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(test::Zeilen(*fenster), (QStringList{"  2  3  5  7 11", " 13 17 19 23 29"}));
    }

    // The real readers on the files of each layout a machine may have: where
    // a group above the program's own, or the system, leaves too little, the
    // search is refused before its array is touched; where page cache or
    // swap makes the room, the search gives its full result.
    void TheGuardReadsEveryLayout_data()
    {
        QTest::addColumn<QString>("gruppen");  // /proc/self/cgroup
        QTest::addColumn<QStringList>("dateien");  // path below /sys/fs/cgroup, content, ...
        QTest::addColumn<int>("verfuegbarMiB");    // MemAvailable
        QTest::addColumn<int>("swapMiB");          // SwapFree
        QTest::addColumn<bool>("reicht");
        using test::MiB;
        const QString v1Frei = QString::fromStdString(test::OhneGrenzeV1);
        const auto m = [](int n) {
            return QString::fromStdString(MiB(static_cast<std::uint64_t>(n)));
        };
        // A search for 10^8 with the listing needs 50 MB for its array and 29 MB for its lines.
        QTest::newRow("v1, the parent's limit")
            << "4:memory:/eltern/kind\n"
            << QStringList{"memory/eltern/memory.limit_in_bytes", m(300),
                           "memory/eltern/memory.usage_in_bytes", m(260),
                           "memory/eltern/kind/memory.limit_in_bytes", v1Frei,
                           "memory/eltern/kind/memory.usage_in_bytes", m(250)}
            << 16384 << 0 << false;
        QTest::newRow("v2, the parent's limit")
            << "0::/eltern/kind\n"
            << QStringList{"cgroup.controllers", "memory", "eltern/memory.max", m(300),
                           "eltern/memory.current", m(260), "eltern/kind/memory.max", "max",
                           "eltern/kind/memory.current", m(250)}
            << 16384 << 0 << false;
        QTest::newRow("v1, container")
            << "4:memory:/docker/0123abcd\n"
            << QStringList{"memory/memory.limit_in_bytes", m(300),
                           "memory/memory.usage_in_bytes", m(260)}
            << 16384 << 0 << false;
        QTest::newRow("v2, container")
            << "0::/system.slice/docker-0123abcd.scope\n"
            << QStringList{"cgroup.controllers", "memory", "memory.max", m(300),
                           "memory.current", m(260)}
            << 16384 << 0 << false;
        QTest::newRow("v1, page cache")
            << "4:memory:/a\n"
            << QStringList{"memory/a/memory.limit_in_bytes", m(1024),
                           "memory/a/memory.usage_in_bytes", m(1005), "memory/a/memory.stat",
                           "inactive_file 0\ntotal_inactive_file " + m(1002)}
            << 16384 << 0 << true;
        QTest::newRow("v2, page cache")
            << "0::/a\n"
            << QStringList{"cgroup.controllers", "memory", "a/memory.max", m(1024),
                           "a/memory.current", m(1005), "a/memory.stat",
                           "active_file 0\ninactive_file " + m(1002)}
            << 16384 << 0 << true;
        QTest::newRow("system, swap") << "0::/\n" << QStringList{} << 40 << 1000 << true;
        QTest::newRow("system, no swap") << "0::/\n" << QStringList{} << 40 << 0 << false;
    }

    void TheGuardReadsEveryLayout()
    {
        QFETCH(QString, gruppen);
        QFETCH(QStringList, dateien);
        QFETCH(int, verfuegbarMiB);
        QFETCH(int, swapMiB);
        QFETCH(bool, reicht);
        test::Speicherbaum baum;
        baum.Datei("proc/meminfo", "MemAvailable: " + std::to_string(verfuegbarMiB * 1024) + " kB\n" +
                                       "SwapFree: " + std::to_string(swapMiB * 1024) + " kB\n");
        baum.Datei("proc/self/cgroup", gruppen.toStdString());
        baum.Ordner("sys/fs/cgroup");
        for (qsizetype i = 0; i + 1 < dateien.size(); i += 2)
            baum.Datei("sys/fs/cgroup/" + dateien[i].toStdString(),
                       dateien[i + 1].toStdString() + "\n");
        const plattform::Speicherdateien orte = baum.Dateien();
        fenster = std::make_unique<TPrimZahl>(nullptr,
                                              [orte] { return plattform::SpeicherFrei(orte); });
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get(), test::kFensterFrist));
        Suchen("1000", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
        const QString zeit = fenster->LabelSek->text();

        test::Dialogantwort bericht("OK");
        Suchen("100000000", true);
        if (reicht) {
            QVERIFY(!bericht.gesehen);
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("5761455"));
            QCOMPARE(fenster->Liste().Anzahl(), std::size_t{1152291});
            return;
        }
        QVERIFY(bericht.Beantwortet());
        QCOMPARE(bericht.titel, QCoreApplication::applicationName());
        QCOMPARE(bericht.text, QStringLiteral("Zu wenig Arbeitsspeicher."));
        QCOMPARE(bericht.symbol, QMessageBox::Critical);
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
        QCOMPARE(fenster->LabelSek->text(), zeit);
        Suchen("30", true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(test::Zeilen(*fenster), (QStringList{"  2  3  5  7 11", " 13 17 19 23 29"}));
    }
};

PRIMZAHL_FENSTERTEST(SucheTest)

#include "test_fenster_suche.moc"
