// The main window, driven as a user would: through clicks, keys and the clipboard.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "prozessspeicher.h"
#include "referenz.h"
#include "plattform/qt/anwendung.h"
#include "primzahl.h"
#include "zeilenliste.h"
#include "zeilenspeicher.h"

namespace {

// Reads the rows through the model's DisplayRole, the same way the view gets its text, so a
// comparison covers what the user sees. It builds a string for each row, which suits listings of a
// few lines; the huge ones are sampled by index instead.
QStringList Zeilen(const TPrimZahl& fenster)
{
    QStringList zeilen;
    const auto& liste = fenster.Liste();
    for (int i = 0; i < liste.rowCount(); ++i)
        zeilen << liste.data(liste.index(i), Qt::DisplayRole).toString();
    return zeilen;
}

// Types `text` into `widget` key by key, characters outside ASCII included.
void Tippen(QWidget* widget, const QString& text)
{
    // ASCII characters go through QTest::keyClick, which finds the key for them. Others are sent
    // as hand-made press and release events with Key_unknown, so the field can judge them by their
    // text alone. sendEvent delivers at once, so the events may live on the stack.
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

// The colour painted at a point of a widget.
QColor Farbe(QWidget* widget, QPoint punkt)
{
    // The point is given in the widget's logical coordinates, but the grabbed image is in device
    // pixels. At a scale of 1.5 the point {2, 2} is read at pixel {3, 3}; without the factor the
    // wrong spot would be sampled on a scaled screen.
    return widget->grab().toImage().pixelColor(punkt * widget->devicePixelRatioF());
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so a test starts with a fresh window and may leave it in any state. Most tests
// set the field and the check box directly, click ButtonPrim and read the results as soon as the
// click returns: the search runs inside the click. Functions ending in _data supply the rows that
// the function of the same name fetches by column name.
class FensterTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fenster = std::make_unique<TPrimZahl>();
        fenster->show();
        // A failure here makes Qt Test skip the test function, so no test works on a window that
        // never appeared.
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void cleanup()
    {
        // The override cursor is global to the application, not part of the window, so one left
        // set would outlive reset() and show up in later tests. If the check fails, the macro
        // returns before the reset, and the next init() replaces the old window.
        QVERIFY(!QGuiApplication::overrideCursor());  // never left busy
        fenster.reset();
    }

    void WindowSettings()
    {
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Kornalis 2001"));
        // Size, minimum and maximum are equal, which is what keeps the user from resizing the
        // window.
        QCOMPARE(fenster->size(), QSize(635, 387));
        QCOMPARE(fenster->minimumSize(), QSize(635, 387));
        QCOMPARE(fenster->maximumSize(), QSize(635, 387));
        const Qt::WindowFlags flags = fenster->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!fenster->windowIcon().isNull());
        const QImage bild(QStringLiteral(":/primzahl/primzahl.png"));
        QCOMPARE(bild.size(), QSize(32, 32));
        // colorCount() is 0 for an image without a colour table, so the lower bound demands an
        // indexed image and the upper one a palette of at most 16 entries.
        QVERIFY(bild.colorCount() > 0 && bild.colorCount() <= 16);
        QCOMPARE(Farbe(fenster.get(), {2, 2}), QColor(0, 128, 0));
        const QRect schirm = fenster->screen()->availableGeometry();
        // The frame, title bar included, is what must be centred. QRect::center() rounds to whole
        // pixels, so the two centres may differ by a pixel in each direction; hence a distance of
        // up to 2.
        QVERIFY((fenster->frameGeometry().center() - schirm.center()).manhattanLength() <= 2);
    }

    void InitialState()
    {
        QCOMPARE(fenster->LabelGrenze->text(), QStringLiteral("2 - 999999999"));
        QCOMPARE(fenster->EditBis->text(), QStringLiteral("20000"));
        QCOMPARE(fenster->EditBis->maxLength(), 9);
        QVERIFY(!fenster->PrimAnzeige->isChecked());
        QCOMPARE(fenster->Liste().rowCount(), 0);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QString());
        QCOMPARE(fenster->LabelSek->text(), QStringLiteral(" "));
        // The single space shows as a small blue box.
        QCOMPARE(Farbe(fenster->LabelSek, {1, fenster->LabelSek->height() / 2}), QColor(0, 0, 255));
        // A default button can be set off by Return from another control. Neither button may have
        // that role; EnterDoesNothing checks the same from the keyboard's side.
        QVERIFY(!fenster->ButtonPrim->isDefault() && !fenster->ButtonPrim->autoDefault());
        QVERIFY(!fenster->Ende->isDefault() && !fenster->Ende->autoDefault());
    }

    void FirstFocusAndTabOrder()
    {
        fenster->activateWindow();
        // focusWidget() gives a null pointer while no window of the application is active, so the
        // focus can be asked for only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
        QCOMPARE(QApplication::focusWidget(), fenster->EditBis);
        // Starts with the control after EditBis and ends with EditBis itself, so the five Tabs
        // prove that the order closes into a circle. Each Tab goes to whichever control has the
        // focus at that moment.
        const QList<QWidget*> reihenfolge{fenster->ButtonPrim, fenster->ListBoxPrim, fenster->Ende,
                                          fenster->PrimAnzeige, fenster->EditBis};
        for (QWidget* naechstes : reihenfolge) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), naechstes);
        }
    }

    void Layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QRect>("rahmen");       // labels: left and top only
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<QColor>("farbe");       // invalid: the system's window text
        QTest::addColumn<QColor>("hintergrund");  // invalid: not a label of its own colour

        // keine is a default-constructed QColor and therefore invalid; Layout() tests isValid()
        // and skips the colour check for it.
        const QColor schwarz(0, 0, 0), blau(0, 0, 255), gelb(255, 255, 0), gruen(0, 128, 0),
            rot(255, 0, 0), hellgruen(0, 255, 0), keine;
        // Adds one row. The name serves twice: as the tag in the test's output and as the object
        // name by which Layout() finds the control.
        const auto zeile = [&](const char* name, const char* klasse, QRect rahmen, const char* text,
                               const char* schrift, int pixel, QColor farbe, QColor hintergrund) {
            QTest::newRow(name) << QString(name) << QString(klasse) << rahmen
                                << QString::fromUtf8(text) << QString(schrift) << pixel << farbe
                                << hintergrund;
        };
        zeile("LabelBis", "QLabel", {16, 73, 24, 20}, "bis", "MS Sans Serif", 16, schwarz, gruen);
        zeile("LabelUeberschrift", "QLabel", {255, 8, 312, 24}, "Primzahlensieb des Eratosthenes",
              "MS Sans Serif", 19, blau, gelb);
        zeile("LabelAnzahl", "QLabel", {16, 224, 65, 24}, "Anzahl", "MS Sans Serif", 19, schwarz,
              gruen);
        // The background is left out here, while the label is still empty. LabelsFitTheirCaption
        // looks for its blue once a number stands in it.
        zeile("ErgebnisAnzahl", "QLabel", {96, 224, 7, 24}, "", "MS Sans Serif", 19, gelb, keine);
        zeile("LabelZeit", "QLabel", {16, 264, 106, 24}, "Rechenzeit", "MS Sans Serif", 19,
              schwarz, gruen);
        zeile("LabelSek", "QLabel", {48, 296, 7, 24}, " ", "MS Sans Serif", 19, gelb, blau);
        zeile("LabelGrenze", "QLabel", {55, 32, 17, 20}, "2 - 999999999", "Kids", 16, gelb, blau);
        zeile("EditBis", "QLineEdit", {53, 65, 132, 32}, "20000", "MS Sans Serif", 19, hellgruen,
              keine);
        zeile("ButtonPrim", "QPushButton", {27, 162, 128, 25}, "suche Primzahlen",
              "MS Sans Serif", 15, schwarz, keine);
        zeile("ListBoxPrim", "QListView", {208, 40, 410, 329}, "", "Courier New", 15, schwarz,
              keine);
        zeile("Ende", "QPushButton", {41, 333, 89, 30}, "Ende", "President", 21, rot, keine);
        zeile("PrimAnzeige", "QCheckBox", {20, 130, 137, 14}, "Primzahlen anzeigen",
              "MS Sans Serif", 11, keine, keine);
    }

    void Layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, klasse);
        QFETCH(QRect, rahmen);
        QFETCH(QString, text);
        QFETCH(QString, schrift);
        QFETCH(int, pixel);
        QFETCH(QColor, farbe);
        QFETCH(QColor, hintergrund);

        // The lookup goes by objectName, so renaming an object in the window breaks its row here
        // even if the member keeps its name.
        auto* widget = fenster->findChild<QWidget*>(name);
        QVERIFY(widget);
        // The exact class name is compared, so a subclass with its own Q_OBJECT would fail,
        // although qobject_cast below would still accept it.
        QCOMPARE(widget->metaObject()->className(), klasse.toLatin1());
        // Being a direct child makes pos() a position in the window. The check of the background
        // further down relies on that when it uses label->pos() as a point in the window's
        // picture.
        QCOMPARE(widget->parentWidget(), fenster.get());
        QCOMPARE(widget->pos(), rahmen.topLeft());
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label)
            QCOMPARE(widget->size(), rahmen.size());

        // The list view matches none of the three branches, so the empty text in its row is not
        // compared with anything.
        if (label)
            QCOMPARE(label->text(), text);
        else if (auto* feld = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(feld->text(), text);
        else if (auto* knopf = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(knopf->text(), text);

        QCOMPARE(widget->font().family(), schrift);
        QCOMPARE(widget->font().pixelSize(), pixel);
        QVERIFY(widget->font().bold());
        // The palette role that colours the text depends on the kind of control: WindowText for
        // labels, ButtonText for push buttons and the check box, Text for the edit field and the
        // list.
        const QPalette::ColorRole rolle = label ? QPalette::WindowText
                                        : qobject_cast<QAbstractButton*>(widget) ? QPalette::ButtonText
                                                                                 : QPalette::Text;
        if (farbe.isValid())
            QCOMPARE(widget->palette().color(rolle), farbe);
        if (hintergrund.isValid() && label)  // as painted in the window, behind the text
            QCOMPARE(Farbe(fenster.get(), label->pos()), hintergrund);
        // Labels and buttons can take their accessible name from their caption. The edit field and
        // the list have no caption, so they must have been given a name explicitly.
        QVERIFY(!widget->accessibleName().isEmpty() || label || qobject_cast<QAbstractButton*>(widget));
    }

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
            // Qt keeps the interface in its own cache and owns it; the test must not delete it.
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(fall.widget);
            QVERIFY(zugang);
            QCOMPARE(zugang->text(QAccessible::Name), fall.name);
            QCOMPARE(zugang->role(), fall.rolle);
        }
        fenster->EditBis->setText("30");
        fenster->PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(fenster->ListBoxPrim);
        // The ten primes up to 30 stand five to a line, which makes two lines, and those are the
        // list's only children. child(1) is the second line.
        QCOMPARE(liste->childCount(), 2);
        QCOMPARE(liste->child(1)->text(QAccessible::Name), QStringLiteral(" 13 17 19 23 29"));
    }

    void LabelsFitTheirCaption()
    {
        fenster->PrimAnzeige->setChecked(false);
        fenster->EditBis->setText("999999");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("78498"));
        QLabel* anzahl = fenster->ErgebnisAnzahl;
        // The label starts out empty, so it must have been widened for the five digits by the
        // search. With its old width the number would be cut off.
        QVERIFY(anzahl->width() >= anzahl->fontMetrics().horizontalAdvance(anzahl->text()));
        // Samples the label's last column near the top edge: its own blue background has to reach
        // as far as the widened label does.
        QCOMPARE(Farbe(anzahl, {anzahl->width() - 1, 1}), QColor(0, 0, 255));
    }

    void TypedCharactersAreFiltered_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("digits") << "0123456789" << "012345678";  // the tenth is refused
        QTest::newRow("letters") << "12ab3" << "123";
        // Signs, spaces, the separators and the hexadecimal prefixes are dropped one by one, and
        // the digits between them stay: 1, 2, 3 and 4.
        QTest::newRow("signs and spaces") << "-1 +2.3,4$x" << "1234";
        QTest::newRow("umlaut") << QString::fromUtf8("7ä8ß") << "78";
    }

    void TypedCharactersAreFiltered()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, ergebnis);
        // The field opens with 20000. Those five characters would count towards the limit of nine
        // and leave room for only four typed ones.
        fenster->EditBis->clear();
        fenster->EditBis->setFocus();
        Tippen(fenster->EditBis, getippt);
        QCOMPARE(fenster->EditBis->text(), ergebnis);
    }

    void EditingKeysStillWork()
    {
        // The filter for typed characters must let editing keys and shortcuts through, though none
        // of them is a digit. setText() leaves the cursor at the end, so Backspace turns 12345
        // into 1234, Home and Delete make it 234, and typing over the selection leaves 9.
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
        // Return and the keypad's Enter are two different keys to Qt, so both are tried. A count
        // that is still empty shows that no search was started.
        QTest::keyClick(fenster->EditBis, Qt::Key_Return);
        QTest::keyClick(fenster->EditBis, Qt::Key_Enter);
        QCOMPARE(fenster->EditBis->text(), QStringLiteral("20000"));
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QString());
        QCOMPARE(fenster->Liste().rowCount(), 0);
    }

    void PastedTextIsNotFilteredButCut()
    {
        QLineEdit* feld = fenster->EditBis;
        feld->clear();
        QApplication::clipboard()->setText("-x1F abc 1234567890");
        // paste() bypasses the key events and with them the filter; only the maximum length still
        // applies. The first nine characters, up to and including the second space, remain. The
        // field is cleared before each paste because text already there would use up part of the
        // nine.
        feld->paste();
        QCOMPARE(feld->text(), QStringLiteral("-x1F abc "));
        feld->clear();
        QApplication::clipboard()->setText("$1E");
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);  // the shortcut is no typed character
        QCOMPARE(feld->text(), QStringLiteral("$1E"));
    }

    void SearchByClick()
    {
        fenster->EditBis->setText("30");
        QTest::mouseClick(fenster->PrimAnzeige, Qt::LeftButton);
        QVERIFY(fenster->PrimAnzeige->isChecked());
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        // Numbers are right-aligned in columns one character wider than the limit's digits: 30 has
        // two digits, so each number takes three characters. Five numbers make a line.
        QCOMPARE(Zeilen(*fenster), (QStringList{"  2  3  5  7 11", " 13 17 19 23 29"}));
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        const QString zeit = fenster->LabelSek->text();
        // The time is written with the system's decimal sign, so a fixed comma would fail on a
        // system set to a point.
        const QString komma = QLocale::system().decimalPoint();
        // A search this small takes next to no time, but it may straddle a step of the clock, so
        // one hundredth is accepted too.
        QVERIFY2(zeit == "0" + komma + "00 sek." || zeit == "0" + komma + "01 sek.", qPrintable(zeit));

        // Listing off: the list is emptied and stays empty; the count is the same.
        QTest::mouseClick(fenster->PrimAnzeige, Qt::LeftButton);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->Liste().rowCount(), 0);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
    }

    void LongListingScrollsToItsLastLine()
    {
        fenster->EditBis->setText("10000000");
        fenster->PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("664579"));
        const auto& liste = fenster->Liste();
        // 664579 primes at five to a line fill 132915 lines and leave four over for one more. The
        // last index is therefore 132915, and that line holds only four numbers.
        QCOMPARE(liste.rowCount(), 132916);
        QCOMPARE(liste.data(liste.index(132915), Qt::DisplayRole).toString(),
                 QStringLiteral("  9999943  9999971  9999973  9999991"));
        fenster->ListBoxPrim->scrollToBottom();
        // A row must keep its height of 13 even this far down, where the list is over 1.7 million
        // pixels tall. The check after it asks only that the row is at least partly in view.
        QCOMPARE(fenster->ListBoxPrim->visualRect(liste.index(132915)).height(), 13);
        QVERIFY(fenster->ListBoxPrim->viewport()->rect().intersects(
            fenster->ListBoxPrim->visualRect(liste.index(132915))));
    }

    void EmptyFieldShowsTheErrorDialogAndChangesNothing()
    {
        // A finished search first puts known values into list, count and time, so that the checks
        // at the end can tell untouched from emptied.
        fenster->EditBis->setText("30");
        fenster->PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        const QString zeit = fenster->LabelSek->text();

        fenster->EditBis->clear();
        // Set up before the click, since the click returns only when the dialog has been answered;
        // what the helper saw is read right after.
        test::Dialogantwort antwort("OK");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QVERIFY(antwort.gesehen);
        QCOMPARE(antwort.titel, QStringLiteral("Fehler"));
        QCOMPARE(antwort.text, QString::fromUtf8("Der Wert für BIS fehlt!"));
        QCOMPARE(antwort.symbol, QMessageBox::Critical);
        QCOMPARE(antwort.knoepfe, QStringList{"OK"});
        QCOMPARE(antwort.standardknopf, QStringLiteral("OK"));
        QCOMPARE(antwort.escapeknopf, QStringLiteral("OK"));
        QVERIFY(antwort.zentriert);
        // An empty field is refused before anything is touched: both lines, the count and the time
        // are still those of the search up to 30.
        QCOMPARE(fenster->Liste().rowCount(), 2);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(fenster->LabelSek->text(), zeit);
    }

    void PastedGarbageGivesTheErrorReportAndTheProgramGoesOn()
    {
        fenster->EditBis->setText("30");
        fenster->PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        const QString zeit = fenster->LabelSek->text();

        fenster->EditBis->clear();
        QApplication::clipboard()->setText("abc");
        fenster->EditBis->paste();
        test::Dialogantwort antwort("<Return>");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QVERIFY(antwort.gesehen);
        // The title is the application's name here, not "Fehler": text that is no number is
        // reported by another route than a missing value.
        QCOMPARE(antwort.titel, QCoreApplication::applicationName());
        QCOMPARE(antwort.text, QString::fromUtf8("'abc' ist kein gültiger Integerwert."));
        QCOMPARE(antwort.symbol, QMessageBox::Critical);
        QCOMPARE(antwort.knoepfe, QStringList{"OK"});
        // Unlike with an empty field, the list is already cleared when the conversion fails, while
        // count and time keep the values of the search before. This fixes the order of steps in
        // the search: first clear the list, then convert, then write the results.
        QCOMPARE(fenster->Liste().rowCount(), 0);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
        QCOMPARE(fenster->LabelSek->text(), zeit);

        // A further search must work normally after the error. The primes up to 11 are exactly
        // five, so they give a single full line.
        fenster->EditBis->setText("11");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(Zeilen(*fenster), QStringList{"  2  3  5  7 11"});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("5"));
    }

    void Closing_data()
    {
        QTest::addColumn<bool>("ueberEnde");  // else a close request (title bar, Alt+F4)
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("geschlossen");
        // Return has to act as the default button "&Ja" and Escape as "&Nein"; the checks on the
        // dialog's two special buttons in Closing() state the same rule.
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
        fenster->EditBis->setText("30");
        fenster->PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);

        test::Dialogantwort dialog(antwort);
        // Both ways of closing must lead to the same question, so the checks that follow are
        // shared.
        if (ueberEnde)
            QTest::mouseClick(fenster->Ende, Qt::LeftButton);
        else
            fenster->close();
        QVERIFY(dialog.gesehen);
        QCOMPARE(dialog.titel, QString::fromUtf8("Bestätigung"));
        QCOMPARE(dialog.text, QStringLiteral("Willst du wirklich beenden?"));
        QCOMPARE(dialog.symbol, QMessageBox::Question);
        QCOMPARE(dialog.knoepfe, (QStringList{"&Ja", "&Nein"}));
        QCOMPARE(dialog.standardknopf, QStringLiteral("&Ja"));
        QCOMPARE(dialog.escapeknopf, QStringLiteral("&Nein"));
        QVERIFY(dialog.zentriert);
        // Closing may only hide the window. The unique_ptr still owns it until cleanup(), and the
        // window is used here after it was closed, so it must not delete itself on closing.
        QCOMPARE(fenster->isVisible(), !geschlossen);
        if (!geschlossen) {
            QCOMPARE(Zeilen(*fenster).size(), 2);
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("10"));
            QCOMPARE(fenster->EditBis->text(), QStringLiteral("30"));
        }
    }

    // Pasted text is not filtered: whatever the field holds is a count or the conversion error.
    void PastedTexts_data()
    {
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("anzahl");  // empty: the conversion error
        const auto zeile = [](const char* name, const char* text, const char* anzahl) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString(anzahl);
        };
        // "0" and an empty string differ here: "-5" is a valid number below the first prime and
        // gives the count 0, while "abc" gives the error.
        zeile("letters", "abc", "");
        zeile("minus", "-5", "0");
        zeile("plus", "+7", "4");
        // Spaces are accepted in front of the number but not behind it: " 42" counts the 13 primes
        // up to 42, "42 " is an error.
        zeile("space before", " 42", "13");
        zeile("space after", "42 ", "");
        zeile("spaces around", "  42  ", "");
        // The three hexadecimal prefixes 0x, x and $ are understood in either case of the digits.
        // 0x1F and x1f are both 31, with 11 primes up to it; $1e is 30, with 10.
        zeile("0x", "0x1F", "11");
        zeile("x", "x1f", "11");
        zeile("dollar", "$1e", "10");
        // The largest signed 32-bit number, 2147483647. With the one-character prefix it just fits
        // into nine characters, which lets a pasted text go beyond the 999999999 that can be
        // typed.
        zeile("largest", "$7FFFFFFF", "105097565");
        zeile("beyond", "$FFFFFFFF", "");
        zeile("minus zero", "-0", "0");
        zeile("sign alone", "+", "");
        zeile("prefix alone", "$", "");
        zeile("tab", "1\t2", "");
        zeile("control character", "\x01", "");
        zeile("umlaut", "ä", "");
        // Without a prefix the e is neither a hexadecimal digit nor an exponent, so this is an
        // error, not 1000.
        zeile("exponent", "1e3", "");
        zeile("cut to nine", "  999999999", "664579");  // "  9999999"
    }

    void PastedTexts()
    {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, anzahl);
        // A marker no search would write. If it is still there after an error, the count was left
        // alone.
        fenster->ErgebnisAnzahl->setText("alt");
        fenster->EditBis->clear();
        QApplication::clipboard()->setText(eingefuegt);
        fenster->EditBis->paste();
        // Read back after pasting, because the error message must quote what the field holds,
        // which may be shorter than the text pasted.
        const QString feld = fenster->EditBis->text();
        QVERIFY(feld.size() <= 9);
        // Also set up for the rows that expect a count, where it has to report that no dialog
        // appeared.
        test::Dialogantwort antwort("OK");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        if (anzahl.isEmpty()) {
            QVERIFY(antwort.gesehen);
            QCOMPARE(antwort.titel, QCoreApplication::applicationName());
            QCOMPARE(antwort.text, "'" + feld + QString::fromUtf8("' ist kein gültiger Integerwert."));
            QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("alt"));
        } else {
            QVERIFY(!antwort.gesehen);
            QCOMPARE(fenster->ErgebnisAnzahl->text(), anzahl);
        }
    }

    // The largest listing, a "&Nein" to the close question, and the same search again.
    void LargestListingSurvivesNeinAndARepeat()
    {
        fenster->EditBis->setText("999999999");
        fenster->PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("50847534"));
        const auto& liste = fenster->Liste();
        // 50847534 primes make 10169506 full lines and a last one with four numbers.
        QCOMPARE(liste.rowCount(), 10169507);
        std::vector<std::uint32_t> groesste;  // the four largest primes, the last line
        // Starts at an odd number and steps by two, so even numbers are never tried. The primes
        // are found from the largest down; inserting each at the front leaves them in ascending
        // order, as the line shows them.
        for (std::uint32_t n = 999999999; groesste.size() < 4; n -= 2)
            if (test::IstPrimzahl(n))
                groesste.insert(groesste.begin(), n);
        QString letzte;
        // The limit has nine digits, so each number takes ten characters, in the last line as in
        // the others.
        for (const std::uint32_t n : groesste)
            letzte += QString::number(n).rightJustified(10, ' ');
        // Looks at the first two lines, the middle one and the last two. Fetching all ten million
        // as strings, as Zeilen() would, would cost far more time and memory than the listing
        // itself.
        const auto stichprobe = [&] {
            QStringList zeilen;
            for (const int i : {0, 1, 5084753, 10169505, 10169506})
                zeilen << liste.data(liste.index(i), Qt::DisplayRole).toString();
            return zeilen;
        };
        const QStringList vorher = stichprobe();
        QCOMPARE(vorher.front(), QStringLiteral("         2         3         5         7        11"));
        QCOMPARE(vorher.back(), letzte);

        test::Dialogantwort nein("&Nein");
        QTest::mouseClick(fenster->Ende, Qt::LeftButton);
        QVERIFY(nein.gesehen);
        QVERIFY(fenster->isVisible());
        QCOMPARE(stichprobe(), vorher);
        QCOMPARE(liste.rowCount(), 10169507);

        // Field and check box are unchanged, so this is the same search again, started while the
        // full listing is still held.
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("50847534"));
        QCOMPARE(stichprobe(), vorher);
    }

    // Thousands of searches that grow and shrink the array and the list: the
    // memory afterwards is that of the last search, nothing accumulates.
    void LongRunKeepsNothing()
    {
        const auto suche = [&](int L, bool anzeigen) {
            fenster->EditBis->setText(QString::number(L));
            fenster->PrimAnzeige->setChecked(anzeigen);
            QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        };
        // The same small search runs before both measurements, so the two figures compare equal
        // states and memory needed only once for the first search is not counted as growth.
        suche(1000, true);
        const std::size_t vorher = test::Speicherstand().resident;
        // The fixed seed gives the same searches in each run. The numbers are reduced with %
        // because the results of the standard distributions may differ between libraries, whereas
        // those of mt19937 are laid down.
        std::mt19937 zufall(5);
        for (int n = 0; n < 3000; ++n) {
            const unsigned wurf = zufall() % 100;
            // Three of the 3000 rounds, n = 500, 1500 and 2500, search up to 100 million. Of the
            // others about nine in ten stay below 20000 and the rest below two million, so the
            // storage keeps growing and shrinking. Limits of 0 and 1 can occur as well.
            const int L = n % 1000 == 500 ? 100000000
                          : wurf < 90     ? static_cast<int>(zufall() % 20000)
                                          : static_cast<int>(zufall() % 2000000);
            suche(L, zufall() % 2 == 0);
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        suche(1000, true);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("168"));
        // 168 primes make 33 full lines and one with three numbers.
        QCOMPARE(fenster->Liste().rowCount(), 34);
        const std::size_t nachher = test::Speicherstand().resident;
        // Allows 24 MB of growth for what the allocator and Qt keep for themselves; a leak
        // repeated over thousands of searches should add up to more.
        QVERIFY2(nachher <= vorher + (24u << 20),
                 qPrintable(QString("resident %1 MB before, %2 MB after")
                                .arg(vorher >> 20).arg(nachher >> 20)));
    }

    void LineStorage()
    {
        Zeilenspeicher speicher;
        // Longer than a whole block, so the storage must cope with a line that no ordinary block
        // can hold.
        const std::string lang(Zeilenspeicher::Blockgroesse + 10, 'x');
        std::vector<std::string> erwartet;
        // The numbers run from 1000000 to 1099999, so these lines all have nine characters. The
        // letters keep them from being packed, and "kurz" is the first line to break the uniform
        // length.
        for (int i = 0; i < 100000; ++i)
            erwartet.push_back(std::to_string(1000000 + i) + "ab");  // uniform, across blocks
        erwartet.push_back("kurz");
        erwartet.push_back("");
        erwartet.push_back(lang);
        erwartet.push_back("12345678ab");
        // Nine characters at two to a byte leave half a byte over; the line must come back without
        // an extra character at its end.
        erwartet.push_back("  2  3  5");        // packed, of odd length
        erwartet.push_back(" 13 17 19 23 29");  // packed, after unpacked ones
        erwartet.push_back("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 ");  // packed, 40 characters
        for (int runde = 0; runde < 2; ++runde) {  // again after clearing
            for (const auto& zeile : erwartet)
                speicher.Anfuegen(zeile);
            QCOMPARE(speicher.Anzahl(), erwartet.size());
            // Lines are read back only after all have been added, so a later line that disturbs an
            // earlier one is noticed. The message names the index that failed.
            for (std::size_t i = 0; i < erwartet.size(); ++i)
                QVERIFY2(speicher.Zeile(i) == erwartet[i], qPrintable(QString::number(i)));
            speicher.Leeren();
            QCOMPARE(speicher.Anzahl(), std::size_t{0});
        }
        // In the list above the empty line follows many others; here it opens a storage that has
        // just been cleared, and the next line must still be told apart from it.
        speicher.Anfuegen("");  // an empty first line
        speicher.Anfuegen("a");
        QCOMPARE(speicher.Zeile(0), std::string());
        QCOMPARE(speicher.Zeile(1), std::string("a"));

        // A listing's lines take half their characters.
        Zeilenspeicher liste;
        for (int i = 0; i < 100000; ++i)
            liste.Anfuegen("         2         3         5         7        11");
        // A line has 50 characters, five numbers of ten each, and may take 25 bytes. For 100000
        // lines that is 2500000 bytes, with one block on top for the last one not being full.
        QVERIFY(liste.Belegt() <= 100000 * 25 + Zeilenspeicher::Blockgroesse);
        QCOMPARE(liste.Zeile(99999), std::string("         2         3         5         7        11"));
    }

private:
    // Holds a window only between init() and cleanup(). The controls reached through it belong to
    // the window, so pointers to them must not be kept beyond a test.
    std::unique_ptr<TPrimZahl> fenster;
};

// Written out because the tests need the program's own application object. It must exist before
// the first widget, which is made in init() during qExec(). The result of qExec() becomes the exit
// code, so a failed test makes the process report failure.
int main(int argc, char* argv[])
{
    plattform::Anwendung anwendung(argc, argv);
    FensterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fenster.moc"
