// SPDX-License-Identifier: MIT
// Typing and pasting into the limit field: the digit filter, editing keys,
// Enter, pasted text, which is not filtered, and drops, which it refuses.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "plattform/qt/anzeigetext.h"
#include "prozessspeicher.h"
#include "referenz.h"

namespace {

// Types `text` into `widget` key by key, characters outside ASCII included.
void Tippen(QWidget* widget, const QString& text)
{
    for (const QChar zeichen : text) {
        if (zeichen.unicode() < 0x80) {
            // Below 0x80 toLatin1 keeps the value, so keyClick can send it as a plain char; "ä" is
            // 0xE4 and takes the hand-built events instead.
            QTest::keyClick(widget, zeichen.toLatin1());
            continue;
        }
        // The character travels only as the event's text, without a usable key code, which is
        // enough because a line edit inserts from the text.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(zeichen));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(zeichen));
        QApplication::sendEvent(widget, &druck);
        QApplication::sendEvent(widget, &los);
    }
}

}  // namespace

// Each test drives the limit field EditBis through events, the clipboard or its slots and then
// reads back its text, its cursor or the outcome of a search. Typed characters must pass a digit
// filter, while a paste is held back only by the limit of nine characters and by its first line
// break, so pasted text reaches the conversion in forms that typing cannot produce.
// EnterDoesNothing and DropsAreRefused count on the field starting with "20000".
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
        // Without the clear, typing would add to the text already there and the limit of nine
        // would cut the expected results short.
        fenster->EditBis->clear();
        fenster->EditBis->setFocus();
        Tippen(fenster->EditBis, getippt);
        QCOMPARE(fenster->EditBis->text(), ergebnis);
    }

    void EditingKeysStillWork()
    {
        QLineEdit* feld = fenster->EditBis;
        feld->setFocus();
        // setText leaves the cursor at the end, so Backspace takes the 5; Home then puts it before
        // the 1, which Delete takes, leaving "234".
        feld->setText("12345");
        QTest::keyClick(feld, Qt::Key_Backspace);
        QCOMPARE(feld->text(), QStringLiteral("1234"));
        QTest::keyClick(feld, Qt::Key_Home);
        QTest::keyClick(feld, Qt::Key_Delete);
        QCOMPARE(feld->text(), QStringLiteral("234"));
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
        // The cursor stood at the start, so had Ctrl+A not selected everything, the 9 would give
        // "9234" instead of "9".
        QTest::keyClicks(feld, "9");
        QCOMPARE(feld->text(), QStringLiteral("9"));
    }

    // Return and the keypad's Enter have separate key codes, so both are pressed. The unchanged
    // limit, the empty count and the empty list together show that no search left a result.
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

    // A paste is taken up to its first line break, then cut to the room left;
    // what stood after the cursor stays.
    void PastedLineBreaks_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("cursor");  // -1: all selected
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("cursorNachher");
        QTest::newRow("second line dropped") << "" << 0 << "42\n7" << "42" << 2;
        QTest::newRow("cr lf") << "" << 0 << "42\r\n" << "42" << 2;
        QTest::newRow("carriage return alone") << "" << 0 << "4\r2" << "4" << 1;
        QTest::newRow("break first") << "" << 0 << "\n42" << "" << 0;
        QTest::newRow("long first line, cut to nine") << "" << 0 << "1234567890\n5" << "123456789" << 9;
        // "34" goes between 1 and 2, giving "1342", and the cursor ends behind the inserted part
        // at 1 + 2 = 3.
        QTest::newRow("into the middle") << "12" << 1 << "34\n5" << "1342" << 3;
        QTest::newRow("over the selection") << "20000" << -1 << "77\n" << "77" << 2;
        // An empty first line deletes the selection, as an empty paste does.
        QTest::newRow("break first, over the selection") << "20000" << -1 << "\n42" << "" << 0;
        QTest::newRow("room for one") << "12345678" << 8 << "4\n7" << "123456784" << 9;
        QTest::newRow("other characters stay") << "" << 0 << "+1 0\t0\n9" << "+1 0\t0" << 6;
    }

    void PastedLineBreaks()
    {
        QFETCH(QString, vorher);
        QFETCH(int, cursor);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, feld);
        QFETCH(int, cursorNachher);
        QLineEdit* edit = fenster->EditBis;
        edit->setFocus();
        QClipboard* ablage = QApplication::clipboard();
        ablage->setText(eingefuegt);
        // X11 keeps a separate selection buffer for the middle button; it gets the same text so
        // that all the ways of pasting are held to the same expected row.
        if (ablage->supportsSelection())
            ablage->setText(eingefuegt, QClipboard::Selection);
        // The context menu's "Einfügen", Ctrl+V, the slot, and on X11 the
        // selection pasted with the middle button.
        for (const char* wie : {"menu", "ctrl+v", "paste", "middle"}) {
            // A middle click sets the cursor where it lands and so cannot paste over a selection,
            // which leaves out the rows with cursor -1; platforms without a selection buffer have
            // no such paste.
            if (qstrcmp(wie, "middle") == 0 && (!ablage->supportsSelection() || cursor < 0))
                continue;
            // setText also clears the undo history, so each way starts from the same state and the
            // undo further down can only take back its own paste.
            edit->setText(vorher);
            if (cursor < 0)
                edit->selectAll();
            else
                edit->setCursorPosition(cursor);
            if (qstrcmp(wie, "menu") == 0) {
                QContextMenuEvent menue(QContextMenuEvent::Keyboard, edit->rect().center(),
                                        edit->mapToGlobal(edit->rect().center()));
                QApplication::sendEvent(edit, &menue);
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(popup);
                QAction* einfuegen = nullptr;
                // An action's text is its caption, a tab and the shortcut; comparing only the part
                // before the tab, with its "&", keeps the match independent of the key name.
                for (QAction* aktion : popup->actions())
                    if (aktion->text().section(u'\t', 0, 0) == QString::fromUtf8("Einf&ügen"))
                        einfuegen = aktion;
                QVERIFY(einfuegen);
                einfuegen->trigger();
                popup->close();
            } else if (qstrcmp(wie, "paste") == 0) {
                edit->paste();
            } else if (qstrcmp(wie, "middle") == 0) {
                // The click moves the cursor to the pointer, so it must hit the spot where the
                // cursor already stands, or the text would go in elsewhere.
                const QPoint stelle = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, stelle);
            } else {
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }
            QVERIFY2(edit->text() == feld, qPrintable(QString(wie) + ": " + edit->text()));
            QVERIFY2(edit->cursorPosition() == cursorNachher, wie);
            // One undo must bring back the whole old text, also where a selection was replaced:
            // "77" over "20000" returns to "20000" in one step. Rows whose text does not change,
            // such as "\n42" into an empty field, have nothing to undo.
            if (qstrcmp(wie, "paste") != 0 && edit->text() != vorher) {  // undone like any paste
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
                QVERIFY2(edit->text() == vorher, qPrintable(QString(wie) + ", undone: " + edit->text()));
            }
        }
    }

    // Windows' edit registers no drop target: text, files and links dragged
    // onto the field are refused, and the field stays as it was.
    void DropsAreRefused_data()
    {
        QTest::addColumn<QString>("text");  // empty: none
        QTest::addColumn<QList<QUrl>>("urls");
        const QList<QUrl> datei{QUrl("file:///etc/passwd")};
        QTest::newRow("digits") << "4711" << QList<QUrl>();
        QTest::newRow("two lines") << "42\n7" << QList<QUrl>();
        QTest::newRow("a file") << "" << datei;
        QTest::newRow("a file, also as text") << "file:///etc/passwd" << datei;
        QTest::newRow("a link and digits")
            << "123" << QList<QUrl>{QUrl("https://example.org/"), QUrl("file:///tmp/a b")};
    }

    void DropsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QList<QUrl>, urls);
        QLineEdit* feld = fenster->EditBis;
        feld->setFocus();
        // Position 2 is neither the start nor the end of "20000", so a cursor that the drag moved
        // to either end would show in the check below.
        feld->setCursorPosition(2);
        QMimeData daten;
        if (!text.isEmpty())
            daten.setText(text);
        if (!urls.isEmpty())
            daten.setUrls(urls);
        // Through the window, as the platform's drag arrives: the window
        // finds the control under the pointer that takes drops.
        QWindow* fensterflaeche = fenster->windowHandle();
        QVERIFY(fensterflaeche);
        const QPoint stelle = feld->mapTo(fenster.get(), feld->rect().center());
        const Qt::DropActions arten = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent hinein(stelle, arten, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fensterflaeche, &hinein);
        QDragMoveEvent ueber(stelle, arten, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fensterflaeche, &ueber);
        QDropEvent fallen(stelle, arten, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fensterflaeche, &fallen);
        QVERIFY(!hinein.isAccepted());
        QVERIFY(!ueber.isAccepted());
        QVERIFY(!fallen.isAccepted());
        QCOMPARE(feld->text(), QStringLiteral("20000"));
        QCOMPARE(feld->cursorPosition(), 2);
        // An empty undo history also rules out a text that was inserted and then taken out again.
        QVERIFY(!feld->isUndoAvailable());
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
        // Blanks are accepted before the number but not after it, as the next two rows show; 13
        // primes lie up to 42.
        zeile("space before", " 42", "13");
        zeile("space after", "42 ", "");
        zeile("spaces around", "  42  ", "");
        zeile("0x", "0x1F", "11");
        zeile("x", "x1f", "11");
        zeile("dollar", "$1e", "10");
        // $7FFFFFFF is 2147483647, the largest signed 32-bit value, and just fits the nine
        // characters; $FFFFFFFF in the next row fits too but is out of that range.
        zeile("largest", "$7FFFFFFF", "105097565");
        zeile("beyond", "$FFFFFFFF", "");
        zeile("minus zero", "-0", "0");
        zeile("sign alone", "+", "");
        zeile("prefix alone", "$", "");
        zeile("tab", "1\t2", "");
        zeile("control character", "\x01", "");
        zeile("umlaut", "ä", "");
        zeile("exponent", "1e3", "");
        // Two spaces and seven nines use up the nine characters, so the search runs to 9999999.
        zeile("cut to nine", "  999999999", "664579");  // "  9999999"
        zeile("line break after", "42\n", "13");
        zeile("second line", "42\n7", "13");
        zeile("cr lf", "42\r\n", "13");
        zeile("space, line break", "1 000\n", "");
    }

    void PastedTexts()
    {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, anzahl);
        // A marker that no search yields: it must survive a failed conversion and be replaced by a
        // successful one.
        fenster->ErgebnisAnzahl->setText("alt");
        fenster->EditBis->clear();
        QApplication::clipboard()->setText(eingefuegt);
        fenster->EditBis->paste();
        const QString feld = fenster->EditBis->text();
        QVERIFY(feld.size() <= 9);
        // Has to exist before the click, because the click is what brings up the error dialog.
        test::Dialogantwort antwort("OK");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        if (anzahl.isEmpty()) {
            QVERIFY(antwort.Beantwortet());
            QCOMPARE(antwort.titel, QCoreApplication::applicationName());
            // A control character shows as the field shows it.
            QCOMPARE(antwort.text, "'" + plattform::WieAngezeigt(feld) +
                                       QString::fromUtf8("' ist kein gültiger Integerwert."));
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("alt"));
        } else {
            QVERIFY(!antwort.gesehen);
            QCOMPARE(fenster->ErgebnisAnzahl->text(), anzahl);
        }
    }
};

PRIMZAHL_FENSTERTEST(EingabeTest)

#include "test_fenster_eingabe.moc"
