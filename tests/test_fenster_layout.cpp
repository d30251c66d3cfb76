// SPDX-License-Identifier: MIT
// The main window's layout: its settings, controls, fonts, colours and first state.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>

#include <algorithm>
#include <random>
#include <vector>

#include "dialogantwort.h"
#include "steuerelemente/einpassen.h"
#include "fensterpruefung.h"
#include "prozessspeicher.h"
#include "referenz.h"

// Holds the main window against fixed expectations: a table gives the controls' places, texts,
// fonts and colours, and further tests cover the window's own settings, the stacking and the focus
// order. Labels are treated apart, since their size follows their caption; they are compared with
// size hints and with painted pixels, before and after a search. A change to the layout has to be
// repeated in Layout_data, and a new control also in StackingOrder.
class LayoutTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void WindowSettings()
    {
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Kornalis 2001"));
        QCOMPARE(fenster->size(), QSize(635, 387));
        QCOMPARE(fenster->minimumSize(), QSize(635, 387));
        QCOMPARE(fenster->maximumSize(), QSize(635, 387));
        const Qt::WindowFlags flags = fenster->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Set just after the first paint.
        QTRY_VERIFY(!fenster->windowIcon().isNull());
        const QImage bild(QStringLiteral(":/primzahl/primzahl.png"));
        QCOMPARE(bild.size(), QSize(32, 32));
        // colorCount is 0 for an image without a colour table, so the lower bound demands an
        // indexed picture and the upper one a table of at most 16 colours.
        QVERIFY(bild.colorCount() > 0 && bild.colorCount() <= 16);
        // Drawn for each size a desktop asks for, not scaled from the 32.
        QList<QSize> groessen = fenster->windowIcon().availableSizes();
        std::sort(groessen.begin(), groessen.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(groessen, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {256, 256}}));
        QCOMPARE(test::Farbe(fenster.get(), {2, 2}), QColor(0, 128, 0));
        const QRect schirm = fenster->screen()->availableGeometry();
        // The centre of a rectangle is rounded to whole pixels, hence the slack of two pixels,
        // counted over both axes together.
        QVERIFY((fenster->frameGeometry().center() - schirm.center()).manhattanLength() <= 2);
    }

    void InitialState()
    {
        QCOMPARE(fenster->LabelGrenze->text(), QStringLiteral("2 - 999999999"));
        QCOMPARE(fenster->EditBis->text(), QStringLiteral("20000"));
        // Nine characters are just enough for the upper limit 999999999 that LabelGrenze names.
        QCOMPARE(fenster->EditBis->maxLength(), 9);
        QVERIFY(!fenster->PrimAnzeige->isChecked());
        QCOMPARE(fenster->Liste().Anzahl(), std::size_t{0});
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QString());
        QCOMPARE(fenster->LabelSek->text(), QStringLiteral(" "));
        // The single space shows as a small blue box.
        QCOMPARE(test::Farbe(fenster->LabelSek, {1, fenster->LabelSek->height() / 2}), QColor(0, 0, 255));
        // In a Qt dialog either property can let Enter press a button while another control has
        // the focus, so both have to be off.
        QVERIFY(!fenster->ButtonPrim->isDefault() && !fenster->ButtonPrim->autoDefault());
        QVERIFY(!fenster->Ende->isDefault() && !fenster->Ende->autoDefault());
    }

    // The controls lie in their creation order, the first at the bottom.
    void StackingOrder()
    {
        QStringList stapel;
        // Qt keeps child widgets in this list in stacking order, so a raise or lower would change
        // it; children that are no widgets are skipped.
        for (QObject* kind : fenster->children())  // bottom to top
            if (kind->isWidgetType())
                stapel << kind->objectName();
        QCOMPARE(stapel, (QStringList{"LabelBis", "LabelUeberschrift", "LabelAnzahl",
                                      "ErgebnisAnzahl", "LabelZeit", "LabelSek", "LabelGrenze",
                                      "EditBis", "ButtonPrim", "ListBoxPrim", "Ende",
                                      "PrimAnzeige"}));
    }

    void FirstFocusAndTabOrder()
    {
        // No widget has the application's focus until the window is active, so the wait has to
        // come before the first check.
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster.get(), test::kFensterFrist));
        QCOMPARE(QApplication::focusWidget(), fenster->EditBis);
        // EditBis comes last because the round starts from it: five Tabs lead through the other
        // four and back.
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

        // "keine" is a default-constructed QColor, which is invalid; Layout() then skips the
        // comparison.
        const QColor schwarz(0, 0, 0), blau(0, 0, 255), gelb(255, 255, 0), gruen(0, 128, 0),
            rot(255, 0, 0), hellgruen(0, 255, 0), keine;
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
        // The width of 7 is not checked: for labels Layout() compares the position only, since
        // their size depends on the measured font.
        zeile("ErgebnisAnzahl", "QLabel", {96, 224, 7, 24}, "", "MS Sans Serif", 19, gelb, blau);
        zeile("LabelZeit", "QLabel", {16, 264, 106, 24}, "Rechenzeit", "MS Sans Serif", 19,
              schwarz, gruen);
        zeile("LabelSek", "QLabel", {48, 296, 7, 24}, " ", "MS Sans Serif", 19, gelb, blau);
        zeile("LabelGrenze", "QLabel", {55, 32, 17, 20}, "2 - 999999999", "Kids", 16, gelb, blau);
        zeile("EditBis", "QLineEdit", {53, 65, 132, 32}, "20000", "MS Sans Serif", 19, hellgruen,
              keine);
        zeile("ButtonPrim", "QPushButton", {27, 162, 128, 25}, "suche Primzahlen",
              "MS Sans Serif", 15, schwarz, keine);
        zeile("ListBoxPrim", "steuerelemente::Listenfeld", {208, 40, 410, 329}, "", "Courier New", 15, schwarz,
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

        auto* widget = fenster->findChild<QWidget*>(name);
        QVERIFY(widget);
        // The name is that of the most derived class with its own Q_OBJECT, so replacing a control
        // by such a subclass fails here.
        QCOMPARE(widget->metaObject()->className(), klasse.toLatin1());
        QCOMPARE(widget->parentWidget(), fenster.get());
        QCOMPARE(widget->pos(), rahmen.topLeft());
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label)
            QCOMPARE(widget->size(), rahmen.size());

        if (label)
            QCOMPARE(label->text(), text);
        else if (auto* feld = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(feld->text(), text);
        else if (auto* knopf = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(knopf->text(), text);

        // family() gives back the name that was asked for, even where the font is not installed
        // and another one is drawn.
        QCOMPARE(widget->font().family(), schrift);
        QCOMPARE(widget->font().pixelSize(), pixel);
        QVERIFY(widget->font().bold());
        // Labels, buttons and the remaining controls take their text colour from different palette
        // roles; with the wrong role the comparison would read a colour that is not the text's.
        const QPalette::ColorRole rolle = label ? QPalette::WindowText
                                        : qobject_cast<QAbstractButton*>(widget) ? QPalette::ButtonText
                                                                                 : QPalette::Text;
        if (farbe.isValid())
            QCOMPARE(widget->palette().color(rolle), farbe);
        if (hintergrund.isValid() && label)  // as painted in the window, behind the text
            QCOMPARE(test::Farbe(fenster.get(), label->pos()), hintergrund);
        // Labels and buttons offer their caption to screen readers; the field and the list have
        // none and need a name of their own.
        QVERIFY(!widget->accessibleName().isEmpty() || label || qobject_cast<QAbstractButton*>(widget));
    }

    // Labels size themselves to their caption as the platform measures it,
    // an empty one as a single space: the empty count is the same small blue
    // box as the one-space time, before the first search, after a failed one
    // (which keeps both), and when a caption is emptied again.
    void LabelsSizedToTheirCaption()
    {
        QLabel* anzahl = fenster->ErgebnisAnzahl;
        QLabel* sek = fenster->LabelSek;
        // Taken from LabelSek, whose caption is one space; it is the measure for the empty label
        // in the rest of the test.
        const QSize leer = sek->size();
        QCOMPARE(anzahl->size(), leer);
        QVERIFY2(leer.width() > 0 && leer.width() <= sek->fontMetrics().horizontalAdvance(u' ') + 2,
                 qPrintable(QString::number(leer.width())));
        for (QLabel* label : fenster->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                QVERIFY2(label->size() == label->sizeHint(), qPrintable(label->objectName()));
        // Checks the box from both sides of its right edge: the last column inside is blue, the
        // next one, at x + width, already the window's green.
        const auto kasten = [&] {
            const int mitte = anzahl->height() / 2;
            QCOMPARE(test::Farbe(anzahl, {anzahl->width() - 1, mitte}), QColor(0, 0, 255));
            QCOMPARE(test::Farbe(fenster.get(), {anzahl->x() + anzahl->width(), anzahl->y() + mitte}),
                     QColor(0, 128, 0));
        };
        kasten();

        {
            test::Dialogantwort antwort("OK");  // no whole number: the conversion fails
            Suchen(QStringLiteral("abc"), false);
            QVERIFY(antwort.Beantwortet());
        }
        QCOMPARE(anzahl->text(), QString());
        QCOMPARE(anzahl->size(), leer);
        QCOMPARE(sek->size(), leer);

        Suchen(QStringLiteral("100"), false);
        QCOMPARE(anzahl->text(), QStringLiteral("25"));
        for (QLabel* label : {anzahl, sek}) {
            // Both labels had the size of one space before, so a search that set the text without
            // fitting them again would fail both checks.
            QVERIFY2(label->size() == label->sizeHint(), qPrintable(label->objectName()));
            QVERIFY(label->width() > leer.width());
        }

        anzahl->setText(QString());
        // A QLabel outside a layout keeps its size when its text changes, so the fit has to be
        // asked for after setText.
        steuerelemente::LabelEinpassen(anzahl);
        QCOMPARE(anzahl->size(), leer);
        kasten();
    }

    void LabelsFitTheirCaption()
    {
        fenster->PrimAnzeige->setChecked(false);
        // 999999 gives a five-digit count, 78498, far wider than the one-space box the label
        // starts with.
        fenster->EditBis->setText("999999");
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("78498"));
        QLabel* anzahl = fenster->ErgebnisAnzahl;
        QVERIFY(anzahl->width() >= anzahl->fontMetrics().horizontalAdvance(anzahl->text()));
        // Row 1 lies above the digits and the column is the label's last, so the pixel shows the
        // ground and not the caption.
        QCOMPARE(test::Farbe(anzahl, {anzahl->width() - 1, 1}), QColor(0, 0, 255));
    }
};

// A class with Q_OBJECT in a source file needs its moc output included in the same file, after the
// class; the include below does that.
PRIMZAHL_FENSTERTEST(LayoutTest)

#include "test_fenster_layout.moc"
