// Typing and pasting into the limit field: the digit filter, editing keys,
// Enter, and pasted text, which is not filtered.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "prozessspeicher.h"
#include "referenz.h"

namespace {

// Types `text` into `widget` key by key, characters outside ASCII included.
void Tippen(QWidget* widget, const QString& text)
{
    for (const QChar zeichen : text) {
        if (zeichen.unicode() < 0x80) {
            QTest::keyClick(widget, zeichen.toLatin1());
            continue;
        }
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(zeichen));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(zeichen));
        QApplication::sendEvent(widget, &druck);
        QApplication::sendEvent(widget, &los);
    }
}

}  // namespace

class EingabeTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void TypedCharactersAreFiltered_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("digits") << "0123456789" << "012345678";  // the tenth is refused
        QTest::newRow("letters") << "12ab3" << "123";
        QTest::newRow("signs and spaces") << "-1 +2.3,4$x" << "1234";
        QTest::newRow("umlaut") << QString::fromUtf8("7ä8ß") << "78";
    }

    void TypedCharactersAreFiltered()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, ergebnis);
        fenster->EditBis->clear();
        fenster->EditBis->setFocus();
        Tippen(fenster->EditBis, getippt);
        QCOMPARE(fenster->EditBis->text(), ergebnis);
    }

    void EditingKeysStillWork()
    {
        QLineEdit* feld = fenster->EditBis;
        feld->setFocus();
        feld->setText("12345");
        QTest::keyClick(feld, Qt::Key_Backspace);
        QCOMPARE(feld->text(), QStringLiteral("1234"));
        QTest::keyClick(feld, Qt::Key_Home);
        QTest::keyClick(feld, Qt::Key_Delete);
        QCOMPARE(feld->text(), QStringLiteral("234"));
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
        QTest::keyClicks(feld, "9");
        QCOMPARE(feld->text(), QStringLiteral("9"));
    }

    void EnterDoesNothing()
    {
        fenster->EditBis->setFocus();
        QTest::keyClick(fenster->EditBis, Qt::Key_Return);
        QTest::keyClick(fenster->EditBis, Qt::Key_Enter);
        QCOMPARE(fenster->EditBis->text(), QStringLiteral("20000"));
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QString());
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
    }

    void PastedTextIsNotFilteredButCut()
    {
        QLineEdit* feld = fenster->EditBis;
        feld->clear();
        QApplication::clipboard()->setText("-x1F abc 1234567890");
        feld->paste();
        QCOMPARE(feld->text(), QStringLiteral("-x1F abc "));
        feld->clear();
        QApplication::clipboard()->setText("$1E");
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);  // the shortcut is no typed character
        QCOMPARE(feld->text(), QStringLiteral("$1E"));
    }

    // Pasted text is not filtered: whatever the field holds is a count or the conversion error.
    void PastedTexts_data()
    {
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("anzahl");  // empty: the conversion error
        const auto zeile = [](const char* name, const char* text, const char* anzahl) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString(anzahl);
        };
        zeile("letters", "abc", "");
        zeile("minus", "-5", "0");
        zeile("plus", "+7", "4");
        zeile("space before", " 42", "13");
        zeile("space after", "42 ", "");
        zeile("spaces around", "  42  ", "");
        zeile("0x", "0x1F", "11");
        zeile("x", "x1f", "11");
        zeile("dollar", "$1e", "10");
        zeile("largest", "$7FFFFFFF", "105097565");
        zeile("beyond", "$FFFFFFFF", "");
        zeile("minus zero", "-0", "0");
        zeile("sign alone", "+", "");
        zeile("prefix alone", "$", "");
        zeile("tab", "1\t2", "");
        zeile("control character", "\x01", "");
        zeile("umlaut", "ä", "");
        zeile("exponent", "1e3", "");
        zeile("cut to nine", "  999999999", "664579");  // "  9999999"
    }

    void PastedTexts()
    {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, anzahl);
        fenster->ErgebnisAnzahl->setText("alt");
        fenster->EditBis->clear();
        QApplication::clipboard()->setText(eingefuegt);
        fenster->EditBis->paste();
        const QString feld = fenster->EditBis->text();
        QVERIFY(feld.size() <= 9);
        test::Dialogantwort antwort("OK");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        if (anzahl.isEmpty()) {
            QVERIFY(antwort.Beantwortet());
            QCOMPARE(antwort.titel, QCoreApplication::applicationName());
            QCOMPARE(antwort.text, "'" + feld + QString::fromUtf8("' ist kein gültiger Integerwert."));
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("alt"));
        } else {
            QVERIFY(!antwort.gesehen);
            QCOMPARE(fenster->ErgebnisAnzahl->text(), anzahl);
        }
    }
};

PRIMZAHL_FENSTERTEST(EingabeTest)

#include "test_fenster_eingabe.moc"
