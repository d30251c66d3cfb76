// SPDX-License-Identifier: MIT
// Keys in the main window as the platform delivers them: the limit field's
// digit filter against real key events (every modifier, keypad, text beyond
// the 16-bit range, several characters at once, input-method commits), its
// editing shortcuts, and Enter on the focused buttons.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>

#include "dialogantwort.h"
#include "fensterpruefung.h"

namespace {

// One key pressed and released, with the text the platform gives it.
void Taste(QWidget* ziel, int taste, Qt::KeyboardModifiers tasten, const QString& text)
{
    // sendEvent delivers at once and takes no ownership, so both events can live on the stack and
    // the target has handled the key by the time this returns. Callers compare the result without
    // waiting.
    QKeyEvent druck(QEvent::KeyPress, taste, tasten, text);
    QKeyEvent los(QEvent::KeyRelease, taste, tasten, text);
    QApplication::sendEvent(ziel, &druck);
    QApplication::sendEvent(ziel, &los);
}

// The key combinations bound to an editing action, each sent without text
// (a letter with its letter) and again with the text an X11 server gives it:
// Ctrl+V types 0x16, Delete 0x7f, Backspace 0x08.
struct Tastendruck {
    int taste;
    Qt::KeyboardModifiers tasten;
    QString text;
};
// Turns each single-key binding of the action into one or two presses, so the same key is tried
// with the different texts it may carry. The list is empty where the platform binds no key, and
// the caller has to handle that.
QList<Tastendruck> Bindungen(QKeySequence::StandardKey aktion)
{
    QList<Tastendruck> drucke;
    for (const QKeySequence& folge : QKeySequence::keyBindings(aktion)) {
        // A binding made of several strokes in a row cannot be sent as one press. The check also
        // guarantees that folge[0] below exists.
        if (folge.count() != 1)
            continue;
        const QKeyCombination kombination = folge[0];
        const int taste = kombination.key();
        const Qt::KeyboardModifiers tasten = kombination.keyboardModifiers();
        // Qt numbers Key_A to Key_Z without gaps, in the order of the alphabet, which the two
        // calculations below depend on.
        const bool buchstabe = taste >= Qt::Key_A && taste <= Qt::Key_Z;
        // Key_V lies 21 after Key_A and so gets the text "v". Keys other than letters, such as
        // Insert or the arrows, go out with empty text.
        drucke.append({taste, tasten, buchstabe ? QString(QChar(u'a' + (taste - Qt::Key_A))) : QString()});
        // The control character is the letter's place in the alphabet, counted from 1: V is the
        // 22nd, giving 0x16, and K the 11th, giving 0x0b.
        if (buchstabe && (tasten & Qt::ControlModifier))
            drucke.append({taste, tasten, QString(QChar(taste - Qt::Key_A + 1))});
        else if (taste == Qt::Key_Delete)
            drucke.append({taste, tasten, QStringLiteral("\x7f")});
        else if (taste == Qt::Key_Backspace)
            drucke.append({taste, tasten, QStringLiteral("\b")});
    }
    return drucke;
}

}  // namespace

// The tests expect a window nobody has used yet: the limit field holds "20000", the result count
// is empty and the check box is off. Keys mostly go through Taste, which fixes their text exactly;
// QTest's own key functions serve where focus or a button is to react.
class TastenTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    // Each row is one key event sent to the field holding "12". An unchanged "12" means that the
    // whole text was refused.
    void TypedKeys_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("tasten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");  // the field held "12", the cursor at its end

        // Plain ints, because a streamed value must have exactly the type of its column; Qt's own
        // flag types would not match the int column. The test converts them back.
        const int ohne = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  meta = Qt::MetaModifier, alt = Qt::AltModifier, block = Qt::KeypadModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << ohne << "5" << "125";
        QTest::newRow("letter") << int(Qt::Key_A) << ohne << "a" << "12";
        QTest::newRow("space") << int(Qt::Key_Space) << ohne << " " << "12";
        QTest::newRow("shift, letter") << int(Qt::Key_A) << shift << "A" << "12";
        QTest::newRow("shift, sign") << int(Qt::Key_Exclam) << shift << "!" << "12";
        QTest::newRow("ctrl, letter as X11 gives it") << int(Qt::Key_B) << ctrl << "\x02" << "12";
        QTest::newRow("ctrl, digit") << int(Qt::Key_5) << ctrl << "5" << "12";  // the field types nothing with Ctrl
        QTest::newRow("meta, letter") << int(Qt::Key_A) << meta << "a" << "12";
        QTest::newRow("meta, minus") << int(Qt::Key_Minus) << meta << "-" << "12";
        QTest::newRow("meta, space") << int(Qt::Key_Space) << meta << " " << "12";
        // Meta does not keep a digit out, unlike Ctrl alone in the row "ctrl, digit". With Ctrl
        // and Meta together the digit gets in as well.
        QTest::newRow("meta, digit") << int(Qt::Key_7) << meta << "7" << "127";
        QTest::newRow("ctrl+meta, letter") << int(Qt::Key_A) << (ctrl | meta) << "a" << "12";
        QTest::newRow("ctrl+meta, digit") << int(Qt::Key_3) << (ctrl | meta) << "3" << "123";
        QTest::newRow("alt, letter") << int(Qt::Key_A) << alt << "a" << "12";
        QTest::newRow("altgr (X11), at") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << "12";
        // AltGr arrives on Windows as Ctrl+Alt, so that pair cannot simply be treated as a
        // shortcut: the characters here fall to the digit filter, while a digit typed the same way
        // is accepted.
        QTest::newRow("altgr (Windows), brace") << int(Qt::Key_BraceLeft) << (ctrl | alt) << "{" << "12";
        QTest::newRow("altgr (Windows), superscript two")
            << int(Qt::Key_twosuperior) << (ctrl | alt) << QString::fromUtf8("²") << "12";
        QTest::newRow("altgr (Windows), digit") << int(Qt::Key_8) << (ctrl | alt) << "8" << "128";
        QTest::newRow("keypad, digit") << int(Qt::Key_4) << block << "4" << "124";
        QTest::newRow("keypad, plus") << int(Qt::Key_Plus) << block << "+" << "12";
        QTest::newRow("keypad, comma") << int(Qt::Key_Comma) << block << "," << "12";
        QTest::newRow("return") << int(Qt::Key_Return) << ohne << "\r" << "12";
        QTest::newRow("keypad, enter") << int(Qt::Key_Enter) << block << "\r" << "12";
        QTest::newRow("escape") << int(Qt::Key_Escape) << ohne << "\x1b" << "12";
        // The text "\b" is no digit either, yet the key has to keep its editing function: "12"
        // loses its last character.
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << ohne << "\b" << "1";
        QTest::newRow("shift, backspace") << int(Qt::Key_Backspace) << shift << "\b" << "1";
        // This character takes two UTF-16 units. Both have to go, or half a pair would be left in
        // the field.
        QTest::newRow("emoji") << int(Qt::Key_unknown) << ohne << QString::fromUtf8("😀") << "12";
        QTest::newRow("meta, emoji") << int(Qt::Key_unknown) << meta << QString::fromUtf8("😀") << "12";
        // Half a pair on its own, which a filter looking only for complete characters could miss.
        QTest::newRow("lone surrogate") << int(Qt::Key_unknown) << ohne << QString(QChar(0xD83D)) << "12";
        // Unicode counts this and the fullwidth five as decimal digits, so a test like
        // QChar::isDigit would let them in. The field accepts just 0 to 9.
        QTest::newRow("arabic-indic three") << int(Qt::Key_unknown) << ohne << QString::fromUtf8("٣") << "12";
        QTest::newRow("fullwidth five") << int(Qt::Key_unknown) << ohne << QString::fromUtf8("５") << "12";
        QTest::newRow("two letters") << int(Qt::Key_A) << ohne << "ab" << "12";
        // Text of several characters is filtered one by one, not refused as a whole: from "1a" the
        // 1 stays and "12" becomes "121".
        QTest::newRow("digit, letter") << int(Qt::Key_1) << ohne << "1a" << "121";
        QTest::newRow("meta, letter, digit") << int(Qt::Key_A) << meta << "a9" << "129";
        QTest::newRow("digit, emoji, digit") << int(Qt::Key_unknown) << ohne << QString::fromUtf8("3😀4") << "1234";
        // The field holds nine characters. After "12" there is room for seven of the nine digits
        // sent, 3 to 9; the last two, 0 and 1, are dropped.
        QTest::newRow("digits beyond nine") << int(Qt::Key_unknown) << ohne << "345678901" << "123456789";
    }

    void TypedKeys()
    {
        QFETCH(int, taste);
        QFETCH(int, tasten);
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        QLineEdit* feld = fenster->EditBis;
        feld->setFocus();
        // setText puts the cursor at the end and clears any selection, so accepted characters are
        // appended to "12".
        feld->setText(QStringLiteral("12"));
        Taste(feld, taste, Qt::KeyboardModifiers(tasten), text);
        QCOMPARE(feld->text(), ergebnis);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QString());  // Enter searched nothing either
    }

    // An input method delivers text without key events, so the filter has to work on this path
    // too. The rows with a replacement also check what happens to the characters that the commit
    // would overwrite.
    void InputMethodCommits_data()
    {
        QTest::addColumn<QString>("vorschau");  // the composition shown meanwhile
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("ersetztAb");     // a correction replaces characters, counted from the cursor
        QTest::addColumn<int>("ersetzt");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("digit") << "" << "7" << 0 << 0 << "127";
        QTest::newRow("letter") << "" << "x" << 0 << 0 << "12";
        QTest::newRow("dead key, umlaut") << "" << QString::fromUtf8("ü") << 0 << 0 << "12";
        QTest::newRow("mixed") << "" << "7x8" << 0 << 0 << "1278";
        QTest::newRow("emoji") << "" << QString::fromUtf8("😀") << 0 << 0 << "12";
        QTest::newRow("emoji between digits") << "" << QString::fromUtf8("5😀6") << 0 << 0 << "1256";
        QTest::newRow("arabic-indic three") << "" << QString::fromUtf8("٣") << 0 << 0 << "12";
        // The composition is only displayed and does not belong to text(), so the field still
        // reports "12" while it is under way.
        QTest::newRow("composing only") << "x" << "" << 0 << 0 << "12";
        // Counted from the cursor at 2, -1 with length 1 covers the "2"; the "3" takes its place
        // and gives "13".
        QTest::newRow("correction") << "" << "3" << -1 << 1 << "13";
        QTest::newRow("correction, partly refused") << "" << "3x" << -1 << 1 << "13";
        // The replacement covers both old digits. The umlaut is filtered out of the new text,
        // which leaves "45".
        QTest::newRow("correction of both") << "" << QString::fromUtf8("4ä5") << -2 << 2 << "45";
        // Refused whole, like typing it: what it would replace stays.
        QTest::newRow("correction, refused") << "" << "x" << -1 << 1 << "12";
    }

    void InputMethodCommits()
    {
        QFETCH(QString, vorschau);
        QFETCH(QString, eingabe);
        QFETCH(int, ersetztAb);
        QFETCH(int, ersetzt);
        QFETCH(QString, ergebnis);
        QLineEdit* feld = fenster->EditBis;
        feld->setFocus();
        feld->setText(QStringLiteral("12"));
        QInputMethodEvent ereignis(vorschau, {});
        // The start is relative to the cursor, which setText has just left at position 2. Another
        // position would shift the range that the correction rows replace.
        ereignis.setCommitString(eingabe, ersetztAb, ersetzt);
        QApplication::sendEvent(feld, &ereignis);
        QCOMPARE(feld->text(), ergebnis);
    }

    // Each row gives the field's state before one editing action and the text, cursor, selection
    // and clipboard expected after it. The test finds the keys itself, so a row names the action
    // and no key.
    void EditingShortcuts_data()
    {
        QTest::addColumn<int>("aktion");      // a QKeySequence::StandardKey
        QTest::addColumn<QString>("vorher");  // the field's text
        QTest::addColumn<int>("cursor");      // -1: all selected
        QTest::addColumn<QString>("getippt"); // typed first, then undone if `zurueck`
        QTest::addColumn<bool>("zurueck");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("cursorNachher");
        QTest::addColumn<QString>("auswahl");
        QTest::addColumn<QString>("ablage"); // the clipboard afterwards

        // The same text that the test puts on the clipboard before each press; the two have to
        // agree. A row expecting it afterwards says that the action left the clipboard alone, or
        // only read it.
        const QString ablage = QStringLiteral("-x1F abc 1234567890");
        // Pasting skips the digit filter but not the length limit: after "12" there is room for
        // seven characters, "-x1F ab", and the cursor ends at 9.
        QTest::newRow("paste, not filtered, cut to nine")
            << int(QKeySequence::Paste) << "12" << 2 << "" << false << "12-x1F ab" << 9 << "" << ablage;
        QTest::newRow("copy") << int(QKeySequence::Copy) << "12345" << -1 << "" << false
                              << "12345" << 5 << "12345" << "12345";
        QTest::newRow("cut") << int(QKeySequence::Cut) << "12345" << -1 << "" << false << ""
                             << 0 << "" << "12345";
        QTest::newRow("select all") << int(QKeySequence::SelectAll) << "12345" << 2 << "" << false
                                    << "12345" << 5 << "12345" << ablage;
        // The typed 3 makes "123"; undoing it by key restores "12" with the cursor at 2.
        QTest::newRow("undo") << int(QKeySequence::Undo) << "12" << 2 << "3" << false << "12" << 2
                              << "" << ablage;
        // The 3 is typed and already taken back by the test before the key is sent, so there is a
        // step to redo.
        QTest::newRow("redo") << int(QKeySequence::Redo) << "12" << 2 << "3" << true << "123" << 3
                              << "" << ablage;
        QTest::newRow("delete") << int(QKeySequence::Delete) << "12345" << 0 << "" << false
                                << "2345" << 0 << "" << ablage;
        QTest::newRow("delete start of word") << int(QKeySequence::DeleteStartOfWord) << "12345"
                                              << 5 << "" << false << "" << 0 << "" << ablage;
        QTest::newRow("delete end of word") << int(QKeySequence::DeleteEndOfWord) << "12345" << 2
                                            << "" << false << "12" << 2 << "" << ablage;
        // X11 binds these (Ctrl+K, Ctrl+U); they copy what they delete.
        QTest::newRow("delete end of line") << int(QKeySequence::DeleteEndOfLine) << "12345" << 2
                                            << "" << false << "12" << 2 << "" << "345";
        QTest::newRow("delete complete line") << int(QKeySequence::DeleteCompleteLine) << "12345"
                                              << 3 << "" << false << "" << 0 << "" << "12345";
        QTest::newRow("previous character") << int(QKeySequence::MoveToPreviousChar) << "12345"
                                            << 5 << "" << false << "12345" << 4 << "" << ablage;
        QTest::newRow("next character") << int(QKeySequence::MoveToNextChar) << "12345" << 0 << ""
                                        << false << "12345" << 1 << "" << ablage;
        QTest::newRow("start of line") << int(QKeySequence::MoveToStartOfLine) << "12345" << 3
                                       << "" << false << "12345" << 0 << "" << ablage;
        QTest::newRow("end of line") << int(QKeySequence::MoveToEndOfLine) << "12345" << 1 << ""
                                     << false << "12345" << 5 << "" << ablage;
        // When selecting, the cursor moves with the open end: from 5 it goes to 4, and the "5"
        // between them is selected.
        QTest::newRow("select previous character")
            << int(QKeySequence::SelectPreviousChar) << "12345" << 5 << "" << false << "12345" << 4
            << "5" << ablage;
        QTest::newRow("select to start of line")
            << int(QKeySequence::SelectStartOfLine) << "12345" << 3 << "" << false << "12345" << 0
            << "123" << ablage;
        QTest::newRow("select to end of line")
            << int(QKeySequence::SelectEndOfLine) << "12345" << 3 << "" << false << "12345" << 5
            << "45" << ablage;
    }

    // Every key the platform binds to the action does it, however its text arrives.
    void EditingShortcuts()
    {
        QFETCH(int, aktion);
        QFETCH(QString, vorher);
        QFETCH(int, cursor);
        QFETCH(QString, getippt);
        QFETCH(bool, zurueck);
        QFETCH(QString, ergebnis);
        QFETCH(int, cursorNachher);
        QFETCH(QString, auswahl);
        QFETCH(QString, ablage);

        const QList<Tastendruck> drucke = Bindungen(static_cast<QKeySequence::StandardKey>(aktion));
        // Without a key the loop below would run zero times and the row would pass having checked
        // nothing, so it is reported as skipped.
        if (drucke.isEmpty())
            QSKIP("no key for this action on this platform");
        QLineEdit* feld = fenster->EditBis;
        feld->setFocus();
        for (const Tastendruck& druck : drucke) {
            // Names the press in failure messages, since one row may try several. The text appears
            // as the hex value of its first UTF-16 unit, such as 16 for Ctrl+V, or 0 when there is
            // none.
            const QString wie = QKeySequence(druck.taste | druck.tasten).toString() +
                                QStringLiteral(" text 0x") +
                                QString::number(druck.text.isEmpty() ? 0 : druck.text[0].unicode(), 16);
            // Some schemes paste the selection on Ctrl+Shift+Insert.
            QClipboard* ablagen = QApplication::clipboard();
            // Set anew for each press, because copying or cutting in the previous round has
            // replaced it.
            ablagen->setText(QStringLiteral("-x1F abc 1234567890"));
            if (ablagen->supportsSelection())
                ablagen->setText(QStringLiteral("-x1F abc 1234567890"), QClipboard::Selection);
            // setText also clears the undo history, so an undo or redo in this round cannot reach
            // back into the previous one.
            feld->setText(vorher);
            if (cursor < 0)
                feld->selectAll();
            else
                feld->setCursorPosition(cursor);
            // Works for digits only, as the key code is counted from Key_0: '3' gives Key_3.
            // Typing through key events, not setText, is what creates the undo step.
            for (const QChar zeichen : getippt)
                Taste(feld, Qt::Key_0 + (zeichen.unicode() - u'0'), Qt::NoModifier, QString(zeichen));
            // Called directly, so the key under test is the only shortcut involved.
            if (zurueck)
                feld->undo();

            Taste(feld, druck.taste, druck.tasten, druck.text);
            QVERIFY2(feld->text() == ergebnis, qPrintable(wie + ": " + feld->text()));
            QVERIFY2(feld->cursorPosition() == cursorNachher, qPrintable(wie));
            QVERIFY2(feld->selectedText() == auswahl, qPrintable(wie + ": " + feld->selectedText()));
            QVERIFY2(QApplication::clipboard()->text() == ablage, qPrintable(wie));
        }
    }

    // At start the field has the focus and its text selected: typing replaces it.
    void TypingAtStartReplacesTheDefault()
    {
        // focusWidget() reports the field only once its window is active, so the activation has to
        // be awaited first.
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster.get(), test::kFensterFrist));
        QLineEdit* feld = fenster->EditBis;
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(feld->selectedText(), QStringLiteral("20000"));
        // The 3 replaces the selected "20000" and the 0 is appended, giving "30". Had the
        // selection been missing, the old digits would still be there.
        Taste(feld, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        Taste(feld, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        QCOMPARE(feld->text(), QStringLiteral("30"));
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
    }

    // The two keyboard rows also fix the tab order: PrimAnzeige, then the field, then ButtonPrim.
    // Their x is unused.
    void EnteringTheField_data()
    {
        QTest::addColumn<QString>("von");  // the control that has the focus before
        QTest::addColumn<QString>("wie");  // "tab", "backtab", or a click at x
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("ergebnis");  // "7" typed into "12345"
        QTest::newRow("tab") << "PrimAnzeige" << "tab" << 0 << "7";
        QTest::newRow("backtab") << "ButtonPrim" << "backtab" << 0 << "7";
        // At 120 pixels the click lies to the right of the five digits, so the caret goes to the
        // end; at 2 pixels it goes before the first digit.
        QTest::newRow("click behind the text") << "ButtonPrim" << "click" << 120 << "123457";
        QTest::newRow("click before the text") << "ButtonPrim" << "click" << 2 << "712345";
    }

    // Entered with the keyboard the field selects all its text, so typing
    // replaces it; a click places the caret where it is clicked.
    void EnteringTheField()
    {
        QFETCH(QString, von);
        QFETCH(QString, wie);
        QFETCH(int, x);
        QFETCH(QString, ergebnis);
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster.get(), test::kFensterFrist));
        QLineEdit* feld = fenster->EditBis;
        feld->setText(QStringLiteral("12345"));
        // A caret in the middle, with nothing selected, shows whether entering changes anything.
        // Left where it is, it would turn a typed 7 into "127345", which no row expects.
        feld->setCursorPosition(2);
        auto* vorher = fenster->findChild<QWidget*>(von);
        QVERIFY(vorher);
        vorher->setFocus();
        // Makes sure that the selection checked further down comes from entering the field and not
        // from the preparation.
        QVERIFY(!feld->hasSelectedText());
        if (wie == "tab")
            QTest::keyClick(vorher, Qt::Key_Tab);
        else if (wie == "backtab")
            QTest::keyClick(vorher, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::mouseClick(feld, Qt::LeftButton, Qt::NoModifier, QPoint(x, feld->height() / 2));
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(feld->selectedText(), wie == "click" ? QString() : QStringLiteral("12345"));
        Taste(feld, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCOMPARE(feld->text(), ergebnis);
    }

    // A row states whether the key starts a search and whether it brings up the closing question.
    // No row expects both, and the last three expect neither.
    void EnterOnAFocusedControl_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("tasten");
        QTest::addColumn<bool>("sucht");
        QTest::addColumn<bool>("fragt");
        const int block = Qt::KeypadModifier;
        QTest::newRow("search button, return") << "ButtonPrim" << int(Qt::Key_Return) << 0 << true << false;
        QTest::newRow("search button, keypad enter") << "ButtonPrim" << int(Qt::Key_Enter) << block << true << false;
        QTest::newRow("search button, space") << "ButtonPrim" << int(Qt::Key_Space) << 0 << true << false;
        // Return with Shift does not press the button, although Return alone does.
        QTest::newRow("search button, shift+return")
            << "ButtonPrim" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << false;
        QTest::newRow("Ende, return") << "Ende" << int(Qt::Key_Return) << 0 << false << true;
        QTest::newRow("Ende, keypad enter") << "Ende" << int(Qt::Key_Enter) << block << false << true;
        QTest::newRow("limit field, return") << "EditBis" << int(Qt::Key_Return) << 0 << false << false;
        QTest::newRow("limit field, keypad enter") << "EditBis" << int(Qt::Key_Enter) << block << false << false;
        QTest::newRow("check box, return") << "PrimAnzeige" << int(Qt::Key_Return) << 0 << false << false;
    }

    // Enter presses the focused button, as on Windows; neither button is the
    // default button, so Enter elsewhere does nothing.
    void EnterOnAFocusedControl()
    {
        QFETCH(QString, ziel);
        QFETCH(int, taste);
        QFETCH(int, tasten);
        QFETCH(bool, sucht);
        QFETCH(bool, fragt);
        auto* widget = fenster->findChild<QWidget*>(ziel);
        QVERIFY(widget);
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster.get(), test::kFensterFrist));
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
        // A default button would react to Enter while another control has the focus, and an
        // autoDefault one can become the default by receiving focus. Both are ruled out before the
        // key is sent.
        for (QPushButton* knopf : {fenster->ButtonPrim, fenster->Ende})
            QVERIFY(!knopf->isDefault() && !knopf->autoDefault());

        // Prepared in each row, also where no question is expected, so that an unwanted one is
        // noticed through gesehen. "&Nein" keeps the window, and with it the widget that the
        // release is sent to.
        test::Dialogantwort antwort(QStringLiteral("&Nein"));
        // Press and release are sent separately but both are needed: a Qt button reacts to Space
        // only when the key is released.
        QTest::keyPress(widget, Qt::Key(taste), Qt::KeyboardModifiers(tasten));
        QTest::keyRelease(widget, Qt::Key(taste), Qt::KeyboardModifiers(tasten));

        // There are 2262 primes up to the preset 20000. An empty count shows that no search has
        // run.
        QCOMPARE(fenster->ErgebnisAnzahl->text(), sucht ? QStringLiteral("2262") : QString());
        QCOMPARE(antwort.gesehen, fragt);
        QVERIFY(!antwort.verfehlt);
        if (fragt)
            QCOMPARE(antwort.text, QStringLiteral("Willst du wirklich beenden?"));
        QVERIFY(fenster->isVisible());  // "&Nein" keeps it open
        QCOMPARE(fenster->EditBis->text(), QStringLiteral("20000"));
        // Return must not toggle the check box, even when it has the focus.
        QVERIFY(!fenster->PrimAnzeige->isChecked());
        // Checked again, because having the focus or being pressed must not have made either
        // button the default.
        for (QPushButton* knopf : {fenster->ButtonPrim, fenster->Ende})
            QVERIFY(!knopf->isDefault());
    }
};

PRIMZAHL_FENSTERTEST(TastenTest)

#include "test_fenster_tasten.moc"
