// SPDX-License-Identifier: MIT
// What a screen reader meets: the controls' names and roles, and the list's lines.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "plattform/qt/anzeigetext.h"
#include "prozessspeicher.h"
#include "referenz.h"
#include "steuerelemente/feldzugang.h"

namespace {

using steuerelemente::Textrichtung;

// A piece of the limit field's text, as its accessible interface answers.
struct Antwort {
    QString text;
    // The bounds start at -2, which is neither an offset nor the -1 expected for a refused offset,
    // so a call that leaves them unset fails the comparison instead of passing by luck.
    int anfang = -2;
    int ende = -2;
    // QCOMPARE needs this. A null QString equals an empty one, so an answer without text matches
    // an expected "".
    bool operator==(const Antwort&) const = default;
};

// QCOMPARE finds this by argument-dependent lookup to print both sides of a failed comparison, so
// it must stay in the namespace of Antwort. Qt Test frees the returned array.
char* toString(const Antwort& antwort)
{
    return QTest::toString(
        QStringLiteral("'%1' (%2, %3)").arg(antwort.text).arg(antwort.anfang).arg(antwort.ende));
}

// Turns the direction into one of three calls on the interface, so that the table and the tiling
// test can treat it as data. The bounds come back through the two pointers.
Antwort Fragen(QAccessibleTextInterface* text, Textrichtung richtung, int offset,
               QAccessible::TextBoundaryType grenze)
{
    Antwort antwort;
    switch (richtung) {
    case Textrichtung::Davor:
        antwort.text = text->textBeforeOffset(offset, grenze, &antwort.anfang, &antwort.ende);
        break;
    case Textrichtung::An:
        antwort.text = text->textAtOffset(offset, grenze, &antwort.anfang, &antwort.ende);
        break;
    case Textrichtung::Danach:
        antwort.text = text->textAfterOffset(offset, grenze, &antwort.anfang, &antwort.ende);
        break;
    }
    return antwort;
}

// Three characters with the NUL in the middle: it counts towards the size, so the valid offsets
// are 0 to 3.
const QString MitNul = QStringLiteral("1") + QChar(0) + QStringLiteral("2");

}  // namespace

// The test table stores its cells by meta type, so both enums are declared as such. The macro
// specialises a template of Qt and has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Textrichtung)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class ZugangTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    // Screen readers see every control's name and role, and the list's lines.
    void ControlsAreAccessible()
    {
        struct Fall {
            QWidget* widget;
            QString name;
            QAccessible::Role rolle;
        };
        const Fall faelle[] = {
            {fenster->EditBis, "bis", QAccessible::EditableText},
            {fenster->ButtonPrim, "suche Primzahlen", QAccessible::Button},
            {fenster->Ende, "Ende", QAccessible::Button},
            {fenster->PrimAnzeige, "Primzahlen anzeigen", QAccessible::CheckBox},
            {fenster->ListBoxPrim, "Primzahlen", QAccessible::List},
            {fenster->LabelGrenze, "2 - 999999999", QAccessible::StaticText},
            {fenster->LabelUeberschrift, "Primzahlensieb des Eratosthenes", QAccessible::StaticText},
        };
        for (const Fall& fall : faelle) {
            // Qt owns the interface and keeps it for the widget, so nothing here deletes it.
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(fall.widget);
            QVERIFY(zugang);
            QCOMPARE(zugang->text(QAccessible::Name), fall.name);
            QCOMPARE(zugang->role(), fall.rolle);
        }
        Suchen("30", true);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(fenster->ListBoxPrim);
        // The ten primes up to 30 fill two rows of five: 2 to 11 in row 0, 13 to 29 in row 1. The
        // leading blank is part of the row's name.
        QCOMPARE(liste->childCount(), 2);
        QCOMPARE(liste->child(1)->text(QAccessible::Name), QStringLiteral(" 13 17 19 23 29"));
    }

    // The pieces a screen reader asks for: the end of the text too (Ctrl+Right
    // takes the caret there, and the reader asks for the word at it).
    void TextPiecesOfTheField_data()
    {
        // The order of the columns must match the order in which zeile streams the values, and
        // their names and types must match the QFETCH lines of the test.
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<Textrichtung>("richtung");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QAccessible::TextBoundaryType>("grenze");
        QTest::addColumn<QString>("stueck");
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        // Typed parameters make each row fill all seven columns, with text literals already turned
        // into QString.
        const auto zeile = [](const char* name, const QString& inhalt, Textrichtung richtung, int offset,
                              QAccessible::TextBoundaryType grenze, const QString& stueck, int anfang,
                              int ende) {
            QTest::newRow(name) << inhalt << richtung << offset << grenze << stueck << anfang << ende;
        };
        using Richtung = Textrichtung;
        // Five characters give the offsets 0 to 5, where 5 is the caret's place behind the last
        // one. Bounds are half open: 0, 5 is the whole text.
        const QString zahl = QStringLiteral("20000");
        zeile("word at the end", zahl, Richtung::An, 5, QAccessible::WordBoundary, zahl, 0, 5);
        zeile("word inside", zahl, Richtung::An, 2, QAccessible::WordBoundary, zahl, 0, 5);
        // The word at offset 5 is 0 to 5, so nothing lies before it: the answer is an empty piece
        // at its start, not a refusal.
        zeile("word before the end", zahl, Richtung::Davor, 5, QAccessible::WordBoundary, "", 0, 0);
        zeile("word after the start", zahl, Richtung::Danach, 0, QAccessible::WordBoundary, "", 5, 5);
        zeile("sentence at the end", zahl, Richtung::An, 5, QAccessible::SentenceBoundary, zahl, 0, 5);
        zeile("char at the start", zahl, Richtung::An, 0, QAccessible::CharBoundary, "2", 0, 1);
        // No character stands at offset 5, but the offset is valid, hence an empty piece at 5, 5.
        // Offset 6 below is outside the text and gives -1, -1.
        zeile("char at the end", zahl, Richtung::An, 5, QAccessible::CharBoundary, "", 5, 5);
        zeile("char before the end", zahl, Richtung::Davor, 5, QAccessible::CharBoundary, "0", 4, 5);
        // The character at offset 4 is 4 to 5, so the one after it would begin at the end of the
        // text and is empty.
        zeile("char after the last", zahl, Richtung::Danach, 4, QAccessible::CharBoundary, "", 5, 5);
        zeile("char before the start", zahl, Richtung::Davor, 0, QAccessible::CharBoundary, "", 0, 0);
        zeile("char beyond the end", zahl, Richtung::An, 6, QAccessible::CharBoundary, "", -1, -1);
        zeile("word before the text", zahl, Richtung::An, -1, QAccessible::WordBoundary, "", -1, -1);
        zeile("line at the end", zahl, Richtung::An, 5, QAccessible::LineBoundary, zahl, 0, 5);
        zeile("line after", zahl, Richtung::Danach, 2, QAccessible::LineBoundary, "", 5, 5);
        zeile("paragraph at the start", zahl, Richtung::An, 0, QAccessible::ParagraphBoundary, zahl, 0, 5);
        zeile("no boundary", zahl, Richtung::An, 3, QAccessible::NoBoundary, zahl, 0, 5);
        const QString neun = QStringLiteral("123456789");
        zeile("nine digits, word at the end", neun, Richtung::An, 9, QAccessible::WordBoundary, neun, 0, 9);
        zeile("nine digits, char before the end", neun, Richtung::Davor, 9, QAccessible::CharBoundary, "9", 8, 9);
        // The gap counts as a piece of its own between the words: "1" is 0 to 1, the blank 1 to 2,
        // "000" 2 to 5.
        const QString zwei = QStringLiteral("1 000");
        zeile("two words, the gap", zwei, Richtung::An, 1, QAccessible::WordBoundary, " ", 1, 2);
        zeile("two words, at the end", zwei, Richtung::An, 5, QAccessible::WordBoundary, "000", 2, 5);
        // Offset 5 belongs to "000", which begins at 2, so the piece before it is the gap and not
        // the "1".
        zeile("two words, before the end", zwei, Richtung::Davor, 5, QAccessible::WordBoundary, " ", 1, 2);
        zeile("two words, after the first", zwei, Richtung::Danach, 0, QAccessible::WordBoundary, " ", 1, 2);
        zeile("two words, after the gap", zwei, Richtung::Danach, 1, QAccessible::WordBoundary, "000", 2, 5);
        // In an empty text offset 0 is start and end at once and still valid, so the bounds are 0,
        // 0 and not -1, -1.
        zeile("empty, word", "", Richtung::An, 0, QAccessible::WordBoundary, "", 0, 0);
        zeile("empty, char", "", Richtung::An, 0, QAccessible::CharBoundary, "", 0, 0);
        zeile("empty, line", "", Richtung::An, 0, QAccessible::LineBoundary, "", 0, 0);
        zeile("NUL, as a space", MitNul, Richtung::An, 1, QAccessible::CharBoundary, " ", 1, 2);
        // Offset 2 lies in the word "2", and the piece before it is the NUL, which separates words
        // as a blank does.
        zeile("NUL, a gap", MitNul, Richtung::Davor, 2, QAccessible::WordBoundary, " ", 1, 2);
        zeile("NUL, the whole", MitNul, Richtung::An, 3, QAccessible::LineBoundary, "1 2", 0, 3);
    }
    void TextPiecesOfTheField()
    {
        QFETCH(QString, inhalt);
        QFETCH(Textrichtung, richtung);
        QFETCH(int, offset);
        QFETCH(QAccessible::TextBoundaryType, grenze);
        QFETCH(QString, stueck);
        QFETCH(int, anfang);
        QFETCH(int, ende);
        fenster->EditBis->setText(inhalt);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(fenster->EditBis)->textInterface();
        QVERIFY(text);
        // The parentheses around the braces are needed: without them the macro would take the
        // commas as separators of its own arguments.
        QCOMPARE(Fragen(text, richtung, offset, grenze), (Antwort{stueck, anfang, ende}));
    }

    // Every piece at every offset: the pieces at the offsets of a text follow
    // one another without gap, and before and after meet the one at. Each
    // offset lies in the one run of attributes, the whole text.
    void TextPiecesTileTheText()
    {
        const QAccessible::TextBoundaryType grenzen[] = {
            QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
        for (const QString& inhalt : {QString(), QStringLiteral("20000"), QStringLiteral("123456789"),
                                      QStringLiteral("1 000"), QStringLiteral("-5 x"), MitNul}) {
            fenster->EditBis->setText(inhalt);
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(fenster->EditBis)->textInterface();
            // The expected pieces are cut from the shown text with offsets into the stored one.
            // That works only while both have the same length, which the next two checks pin down.
            const QString gezeigt = plattform::WieAngezeigt(inhalt);
            const int n = static_cast<int>(inhalt.size());
            QCOMPARE(text->characterCount(), n);
            QCOMPARE(text->text(0, n), gezeigt);
            for (int offset = 0; offset < n; ++offset) {  // a reader reads run by run: one run
                int anfang = -2, ende = -2;
                text->attributes(offset, &anfang, &ende);
                QCOMPARE((std::pair{anfang, ende}), (std::pair{0, n}));
            }
            for (QAccessible::TextBoundaryType grenze : grenzen) {
                // Runs two offsets past either end: for "20000" that is -2 to 7, of which 0 to 5
                // are valid.
                for (int offset = -2; offset <= n + 2; ++offset) {
                    const QString fall = QStringLiteral("'%1', boundary %2, offset %3")
                                             .arg(inhalt).arg(int(grenze)).arg(offset);
                    const Antwort an = Fragen(text, Textrichtung::An, offset, grenze);
                    const Antwort davor = Fragen(text, Textrichtung::Davor, offset, grenze);
                    const Antwort danach = Fragen(text, Textrichtung::Danach, offset, grenze);
                    // Offset n is still valid, as the caret can stand there. Outside the range all
                    // three directions must refuse alike, and the checks below would make no
                    // sense.
                    if (offset < 0 || offset > n) {
                        for (const Antwort& keine : {an, davor, danach})
                            QVERIFY2((keine == Antwort{QString(), -1, -1}), qPrintable(fall));
                        continue;
                    }
                    // The text must be just what its bounds cut out of the shown text, so text and
                    // bounds cannot drift apart.
                    for (const Antwort& a : {an, davor, danach})
                        QVERIFY2(a.text == gezeigt.mid(a.anfang, a.ende - a.anfang) && a.anfang <= a.ende,
                                 qPrintable(fall));
                    QVERIFY2(an.anfang <= offset && offset <= an.ende, qPrintable(fall));
                    // Only an empty text and the character at the end are empty.
                    const bool leer = n == 0 || (offset == n && grenze == QAccessible::CharBoundary);
                    // With "20000" at offset 5 the character is empty (5, 5), while the word is
                    // the whole 0 to 5.
                    QVERIFY2((an.anfang == an.ende) == leer, qPrintable(fall));
                    // The check above lets an offset equal the end of its piece; this allows it at
                    // the end of the text only. In "1 000" offset 1 thus belongs to the gap, not
                    // to the "1".
                    QVERIFY2(offset == n || offset < an.ende, qPrintable(fall));
                    // The piece before ends where this one begins, and may be empty only if this
                    // one begins at 0. The next check is its mirror image at n.
                    QVERIFY2(davor.ende == an.anfang && (davor.anfang < davor.ende || an.anfang == 0),
                             qPrintable(fall));
                    QVERIFY2(danach.anfang == an.ende && (danach.anfang < danach.ende || an.ende == n),
                             qPrintable(fall));
                    if (an.ende < n)  // the next piece begins where this one ends
                        QVERIFY2(Fragen(text, Textrichtung::An, an.ende, grenze).anfang == an.ende,
                                 qPrintable(fall));
                }
            }
        }
    }

    // Each character's place on the screen lies in the field, after the one
    // before it, and a point there gives its offset back (mouse review).
    void CharactersHaveTheirPlaces()
    {
        fenster->EditBis->setText(QStringLiteral("123456789"));
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(fenster->EditBis)->textInterface();
        // Character rectangles come in screen coordinates, so the field's rectangle is moved there
        // too.
        const QRect feld(fenster->EditBis->mapToGlobal(QPoint(0, 0)), fenster->EditBis->size());
        for (int caret : {0, 4, 9}) {  // wherever the caret stands
            fenster->EditBis->setCursorPosition(caret);
            int links = feld.left();
            for (int offset = 0; offset < 9; ++offset) {
                const QRect platz = text->characterRect(offset);
                QVERIFY2(feld.contains(platz) && platz.width() > 0 && platz.left() >= links,
                         qPrintable(QStringLiteral("caret %1, offset %2").arg(caret).arg(offset)));
                // QRect::right() is the last column inside the rectangle, so the next character
                // may share one pixel column with this one but not begin further left.
                links = platz.right();
                // A quarter of the width in, not the middle: a lookup that rounds to the nearest
                // caret place could answer with the next offset from the middle on.
                const QPoint punkt(platz.left() + platz.width() / 4, platz.center().y());
                QCOMPARE(text->offsetAtPoint(punkt), offset);
            }
            // Offset 9 is valid for the caret but has no character, so its rectangle is null.
            QCOMPARE(text->characterRect(9), QRect());
        }
    }

    // At start the field shows "20000" selected, the caret at its end: a
    // reader is told that selection, and each change of it as it is.
    // (The events a reader is sent need the platform's bridge: zugang_feld_atspi.py.)
    void TheSelectionIsTheSelectedText()
    {
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(fenster->EditBis);
        QAccessibleTextInterface* text = feld->textInterface();
        // Asks for the bounds first and then for the text between them, as a reader would. Each
        // call asks anew, so one lambda serves after every change.
        const auto auswahl = [text] {
            int anfang = -2, ende = -2;
            text->selection(0, &anfang, &ende);
            return std::pair{text->text(anfang, ende), text->selectionCount()};
        };
        QCOMPARE(fenster->EditBis->selectedText(), QStringLiteral("20000"));
        QCOMPARE(auswahl(), (std::pair{QStringLiteral("20000"), 1}));
        QCOMPARE(text->cursorPosition(), 5);

        // Characters 1 to 4 of "20000" are "000". The anchor then stands at 1 and the caret at 4,
        // so Shift+End below extends the selection to 5 and gives "0000".
        text->setSelection(0, 1, 4);
        QCOMPARE(fenster->EditBis->selectedText(), QStringLiteral("000"));
        QCOMPARE(auswahl(), (std::pair{QStringLiteral("000"), 1}));
        QTest::keyClick(fenster->EditBis, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(auswahl(), (std::pair{QStringLiteral("0000"), 1}));
        text->removeSelection(0);
        QCOMPARE(auswahl().second, 0);
        QTest::keyClick(fenster->EditBis, Qt::Key_Tab);
        // The Tab has moved the focus, so the key must go to whichever widget holds it now, not to
        // the field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);  // back in, all selected again
        QCOMPARE(auswahl(), (std::pair{QStringLiteral("20000"), 1}));
    }

    // A NUL cannot travel to a reader (AT-SPI's strings end at it): the field
    // and the error message give the text as the screen shows it.
    void ANulIsReadAsShown()
    {
        fenster->EditBis->setText(MitNul);
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(fenster->EditBis);
        QCOMPARE(feld->text(QAccessible::Value), QStringLiteral("1 2"));
        QCOMPARE(fenster->EditBis->displayText(), QStringLiteral("1 2"));  // as the field draws it
        // Has to exist before the click, since the click brings up the message it answers.
        test::Dialogantwort antwort("OK");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QVERIFY(antwort.Beantwortet());
        const QString meldung = QString::fromUtf8("'1 2' ist kein gültiger Integerwert.");
        // The text shown and the text read out are compared separately, and both must carry the
        // blank in place of the NUL.
        QCOMPARE(antwort.text, meldung);
        QCOMPARE(antwort.vorgelesen, meldung);
    }

    // The window is a frame, announced by its title.
    void TheWindowIsAFrame()
    {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(fenster.get());
        QCOMPARE(zugang->role(), QAccessible::Window);
        QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Kornalis 2001"));
        // Counts from the end, so the expected index shifts when a control is created or raised
        // after the list.
        QCOMPARE(zugang->indexOfChild(QAccessible::queryAccessibleInterface(fenster->ListBoxPrim)),
                 zugang->childCount() - 3);  // its controls are its children, in stacking order
        // A plain control stays what it is.
        QWidget ohneTitel(fenster.get());
        // This widget is created after the index check, as it becomes a child of the window too
        // and would shift the count. It leaves the scope before the window goes, which takes it
        // off the parent's children.
        QCOMPARE(QAccessible::queryAccessibleInterface(&ohneTitel)->role(), QAccessible::Client);
    }

    // Only the list with the focus has a focused row: with the focus in the
    // limit field, a screen reader must not announce the list's current row.
    void AFocusedRowOnlyWhileTheListHasTheFocus()
    {
        // Up to 1000 the list has enough rows for a row 3; up to 30 it would have only two.
        Suchen("1000", true);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(fenster->ListBoxPrim);
        // The click goes to the viewport, which receives a scroll area's mouse events.
        QTest::mouseClick(fenster->ListBoxPrim->viewport(), Qt::LeftButton, {},
                          fenster->ListBoxPrim->Zeilenrechteck(3).center());
        QAccessibleInterface* zeile = liste->child(3);
        QVERIFY(zeile->state().focused);
        // Compares pointers: the list must hand out the very interface that child(3) gave.
        QCOMPARE(liste->focusChild(), zeile);
        QTest::mouseClick(fenster->EditBis, Qt::LeftButton);
        QVERIFY(fenster->EditBis->hasFocus());
        // Losing the focus keeps the row selected, so the selection alone must not make it count
        // as focused.
        QVERIFY(zeile->state().selected);
        QVERIFY(!zeile->state().focused);
        QVERIFY(!liste->focusChild());
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(fenster->EditBis);
        QVERIFY(feld->state().focused);
    }
};

// The class has Q_OBJECT in a source file, so moc's output must be included below, after the full
// class definition.
PRIMZAHL_FENSTERTEST(ZugangTest)

#include "test_fenster_zugang.moc"
