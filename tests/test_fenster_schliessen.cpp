// SPDX-License-Identifier: MIT
// Closing the window: every way asks the same question, and only "&Ja" closes.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "prozessspeicher.h"
#include "referenz.h"

// Closes the main window in two ways, through the Ende button and through close(), and answers the
// confirmation each time. The data rows pair a way with an answer and say whether the window
// should be gone. The test body runs a search, prepares the answer, closes, then compares the
// dialog's parts and the window's state. The answering object has to exist before the close,
// because the outcome is compared straight after it.
class SchliessenTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void Closing_data()
    {
        QTest::addColumn<bool>("ueberEnde");  // else a close request (title bar, Alt+F4)
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::newRow("Ende, Nein") << true << "&Nein" << false;
        QTest::newRow("Ende, Escape") << true << "<Esc>" << false;
        QTest::newRow("Ende, Ja") << true << "&Ja" << true;
        QTest::newRow("Ende, Return") << true << "<Return>" << true;
        QTest::newRow("close request, Nein") << false << "&Nein" << false;
        QTest::newRow("close request, Ja") << false << "&Ja" << true;
    }

    void Closing()
    {
        QFETCH(bool, ueberEnde);
        QFETCH(QString, antwort);
        QFETCH(bool, geschlossen);
        Suchen("30", true);

        test::Dialogantwort dialog(antwort);
        if (ueberEnde)
            QTest::mouseClick(fenster->Ende, Qt::LeftButton);
        else
            fenster->close();
        QVERIFY(dialog.Beantwortet());
        QCOMPARE(dialog.titel, QString::fromUtf8("Bestätigung"));
        QCOMPARE(dialog.text, QStringLiteral("Willst du wirklich beenden?"));
        QCOMPARE(dialog.symbol, QMessageBox::Question);
        QCOMPARE(dialog.knoepfe, (QStringList{"&Ja", "&Nein"}));
        QCOMPARE(dialog.standardknopf, QStringLiteral("&Ja"));
        QCOMPARE(dialog.escapeknopf, QStringLiteral("&Nein"));
        QVERIFY(dialog.zentriert);
        QCOMPARE(fenster->isVisible(), !geschlossen);
        // A refused close must leave the earlier search intact: two lines, since the ten primes up
        // to 30 stand five to a row, and the limit as entered.
        if (!geschlossen) {
            QCOMPARE(test::Zeilen(*fenster).size(), 2);
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
            QCOMPARE(fenster->EditBis->text(), QStringLiteral("30"));
        }
    }
};

PRIMZAHL_FENSTERTEST(SchliessenTest)

#include "test_fenster_schliessen.moc"
