// SPDX-License-Identifier: MIT
// The list box for millions of lines: it reads and paints only the rows in
// view, keeps nothing per row, and moves, selects, draws and speaks as a
// list box does.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "fensterpruefung.h"
#include "prozessspeicher.h"
#include "steuerelemente/listenfeld.h"
#include "steuerelemente/listenfeld_zugang.h"

namespace {

// As many lines as asked for, made from their number unless given, counting
// how many were read.
class Quelle : public steuerelemente::Zeilenquelle {
public:
    std::size_t anzahl = 0;
    std::vector<std::string> texte;
    std::size_t breite = 0;  // the longest line, as the source claims it
    mutable std::size_t gelesen = 0;

    std::size_t Anzahl() const override { return texte.empty() ? anzahl : texte.size(); }
    std::size_t Breite() const override { return breite; }
    std::string Zeile(std::size_t i) const override
    {
        ++gelesen;
        return texte.empty() ? "Zeile " + std::to_string(i) : texte[i];
    }
    // Whether it tells how far lines begin alike, as a listing's source does.
    bool anfaengeSagen = false;
    std::size_t GleicherAnfangBis(std::size_t i) const override
    {
        if (!anfaengeSagen)
            return i + 1;
        if (texte.empty())
            return anzahl;  // every line begins with "Z"
        std::size_t j = i + 1;
        while (j < texte.size() && texte[j].substr(0, 1) == texte[i].substr(0, 1))
            ++j;
        return j;
    }
};

// One scroll step, as a scroll bar takes it.
struct Rollschritt {
    const char* name;
    QScrollBar* leiste;
    QAbstractSlider::SliderAction wie;
};

// The bounds of the pixels darker than mid-grey in `bild` within `bereich`.
QRect Dunkles(const QImage& bild, QRect bereich)
{
    QRect gefunden;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                gefunden |= QRect(x, y, 1, 1);
    return gefunden;
}

}  // namespace

class ListenfeldTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The result list's size and font, behind a field that the focus can come from.
        rahmen = std::make_unique<QWidget>();
        vorher = new QLineEdit(rahmen.get());
        feld = new steuerelemente::Listenfeld(rahmen.get());
        feld->setFixedSize(410, 329);
        feld->setStyleSheet("font: bold 15px \"Courier New\"; color: rgb(0, 0, 0);");
        feld->setAccessibleName("Primzahlen");
        auto* anordnung = new QVBoxLayout(rahmen.get());
        anordnung->addWidget(vorher);
        anordnung->addWidget(feld);
        quelle = Quelle();
        feld->QuelleSetzen(&quelle);
        rahmen->show();
        rahmen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rahmen.get(), test::kFensterFrist));
    }
    void cleanup()
    {
        rahmen.reset();
    }

    void RowsOfThirteenPixels()
    {
        Fuellen(1000);
        QCOMPARE(feld->Zeilenhoehe(), 13);
        QCOMPARE(feld->SichtbareZeilen(), feld->viewport()->height() / 13);
        QCOMPARE(feld->Zeilenrechteck(0), QRect(0, 0, feld->viewport()->width(), 13));
        QCOMPARE(feld->Zeilenrechteck(7), QRect(0, 91, feld->viewport()->width(), 13));
        QCOMPARE(feld->ZeileBei({5, 12}), 0);
        QCOMPARE(feld->ZeileBei({5, 13}), 1);
        // Scrolled, rows move by whole rows; one scroll step is one row.
        feld->verticalScrollBar()->setValue(10);
        QCOMPARE(feld->ErsteSichtbareZeile(), 10);
        QCOMPARE(feld->Zeilenrechteck(11).top(), 13);
        QCOMPARE(feld->ZeileBei({5, 0}), 10);
        QCOMPARE(feld->verticalScrollBar()->maximum(), 1000 - feld->SichtbareZeilen());
        QCOMPARE(feld->verticalScrollBar()->pageStep(), feld->SichtbareZeilen());
        QCOMPARE(feld->verticalScrollBar()->singleStep(), 1);
    }

    // A resize takes the scroll range and the page along.
    void ResizeUpdatesTheScrollRange()
    {
        Fuellen(1000);
        QCOMPARE(feld->verticalScrollBar()->pageStep(), 25);
        feld->setFixedSize(410, 200);
        QCOMPARE(feld->SichtbareZeilen(), feld->viewport()->height() / 13);
        QVERIFY(feld->SichtbareZeilen() < 25);
        QCOMPARE(feld->verticalScrollBar()->pageStep(), feld->SichtbareZeilen());
        QCOMPARE(feld->verticalScrollBar()->maximum(), 1000 - feld->SichtbareZeilen());
        quelle.breite = 60;  // wider than the list: the horizontal page follows too
        Fuellen(1001);
        const int seite = feld->horizontalScrollBar()->pageStep();
        feld->setFixedSize(300, 200);
        QVERIFY(feld->horizontalScrollBar()->pageStep() < seite);
        QCOMPARE(feld->horizontalScrollBar()->pageStep(),
                 feld->viewport()->width() / feld->Zeichenbreite());
    }

    // Lines wider than the list get a horizontal scroll bar that steps by a
    // character and ends where the longest line ends; narrower ones none.
    void HorizontalScrollBarForWideLines_data()
    {
        QTest::addColumn<int>("zeichen");  // every line's length
        QTest::addColumn<bool>("leiste");
        // 394 pixels of row: 43 characters of 9 pixels fit, 2 pixels in and as many after.
        QTest::newRow("7 digits, 40 characters") << 40 << false;
        QTest::newRow("43 characters") << 43 << false;
        QTest::newRow("8 digits, 45 characters") << 45 << true;
        QTest::newRow("9 digits, 50 characters") << 50 << true;
        QTest::newRow("$7FFFFFFF, 55 characters") << 55 << true;
    }

    void HorizontalScrollBarForWideLines()
    {
        QFETCH(int, zeichen);
        QFETCH(bool, leiste);
        // Lines of bars, one in each character's cell.
        const std::string zeile(static_cast<std::size_t>(zeichen), '|');
        quelle.texte.assign(100, zeile);
        quelle.breite = zeile.size();
        feld->Angefuegt();
        QCoreApplication::processEvents();  // the scroll bars show or hide
        const int breite = feld->Zeichenbreite();
        QCOMPARE(breite, QFontMetrics(feld->font()).horizontalAdvance(QString(zeichen, 'W')) / zeichen);
        QCOMPARE(breite, 9);
        QCOMPARE(feld->viewport()->width(), 394);
        QScrollBar* quer = feld->horizontalScrollBar();
        QCOMPARE(quer->isVisible(), leiste);
        QCOMPARE(feld->SichtbareZeilen(), feld->viewport()->height() / 13);
        if (!leiste) {
            QCOMPARE(quer->maximum(), 0);
            QCOMPARE(feld->SichtbareZeilen(), 25);  // the layout's rows
            return;
        }
        QCOMPARE(quer->singleStep(), 1);
        QCOMPARE(quer->pageStep(), 394 / breite);
        const QRect zeile0 = feld->Zeilenrechteck(0);
        const QRect anfang = Dunkles(feld->viewport()->grab().toImage(), zeile0);
        QVERIFY2(anfang.left() >= 2 && anfang.left() < 2 + breite, qPrintable(QString::number(anfang.left())));
        // One step moves the text by one character.
        quer->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const QRect schritt = Dunkles(feld->viewport()->grab().toImage(), zeile0);
        QCOMPARE(schritt.left(), anfang.left());  // the second bar is where the first was
        QCOMPARE(feld->Versatz(), breite);
        // At the end, the bar of the last character stands 2 pixels and less
        // than a character before the right edge.
        quer->triggerAction(QAbstractSlider::SliderToMaximum);
        const QImage bild = feld->viewport()->grab().toImage();
        const QRect letztes = Dunkles(bild, zeile0.adjusted(394 - breite - 4, 0, 0, 0));
        QVERIFY2(!letztes.isNull() && letztes.right() <= 394 - 3, qPrintable(QString::number(letztes.right())));
        QCOMPARE(feld->Versatz(), 4 + zeichen * breite - 394);
        QVERIFY(quer->maximum() * breite >= feld->Versatz());
        QVERIFY((quer->maximum() - 1) * breite < feld->Versatz());
        // Up and down keep the place across; the selection spans the row.
        quelle.texte[50].clear();
        feld->Waehlen(50);
        QCOMPARE(feld->Versatz(), 4 + zeichen * breite - 394);
        const QImage gewaehlt = feld->viewport()->grab().toImage();
        for (const QPoint punkt : {feld->Zeilenrechteck(50).topLeft(), feld->Zeilenrechteck(50).bottomRight()})
            QCOMPARE(gewaehlt.pixelColor(punkt), feld->palette().color(QPalette::Active, QPalette::Highlight));
        // Cleared, the bar goes.
        quelle.texte.clear();
        quelle.anzahl = 0;
        quelle.breite = 0;
        feld->Geleert();
        QCoreApplication::processEvents();
        QVERIFY(!quer->isVisible());
        QCOMPARE(feld->Versatz(), 0);
    }

    // The largest listing's 10,169,507 lines: painting, scrolling to the end
    // and counting the rows read only those in view and take no memory per row.
    void ReadsAndPaintsOnlyTheRowsInView()
    {
        const std::size_t vorher = test::Speicherstand().resident;
        Fuellen(10169507);
        QCOMPARE(feld->Anzahl(), 10169507);
        const auto sichtbar = static_cast<std::size_t>(feld->SichtbareZeilen()) + 1;
        feld->grab();
        QVERIFY2(quelle.gelesen <= sichtbar, qPrintable(QString::number(quelle.gelesen)));
        quelle.gelesen = 0;
        feld->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        feld->grab();
        QVERIFY2(quelle.gelesen <= sichtbar, qPrintable(QString::number(quelle.gelesen)));
        QCOMPARE(feld->ErsteSichtbareZeile(), 10169507 - feld->SichtbareZeilen());
        QVERIFY(feld->viewport()->rect().contains(feld->Zeilenrechteck(10169506)));
        quelle.gelesen = 0;
        // A screen reader counts every line as a child; walking a hundred
        // thousand of them one by one keeps only a few made.
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
        QCOMPARE(zugang->tableInterface()->rowCount(), 10169507);
        QCOMPARE(zugang->childCount(), 10169507);
        QCOMPARE(quelle.gelesen, std::size_t{0});
        for (int zeile = 10169506; zeile > 10169506 - 100000; --zeile)
            QVERIFY(!zugang->child(zeile)->state().invisible);
        QCOMPARE(zugang->child(10169506)->text(QAccessible::Name), QStringLiteral("Zeile 10169506"));
        QVERIFY2(test::Speicherstand().resident <= vorher + (4u << 20),
                 qPrintable(QString("resident %1 MB before, %2 MB after")
                                .arg(vorher >> 20).arg(test::Speicherstand().resident >> 20)));
    }

    // A scroll bar counts in int: lines past that stay unseen, the rest work.
    void MoreLinesThanIntCounts()
    {
        quelle.anzahl = std::size_t{3} << 30;
        feld->Angefuegt();
        const int groesste = std::numeric_limits<int>::max();
        QCOMPARE(feld->Anzahl(), groesste);
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Down);
        QTest::keyClick(feld, Qt::Key_End);
        QCOMPARE(feld->AktuelleZeile(), groesste - 1);
        QCOMPARE(feld->ErsteSichtbareZeile(), groesste - feld->SichtbareZeilen());
        QVERIFY(feld->viewport()->rect().contains(feld->Zeilenrechteck(groesste - 1)));
        QCOMPARE(feld->Text(groesste - 1), QStringLiteral("Zeile 2147483646"));
        QVERIFY(feld->Zeilenrechteck(0).bottom() < 0);  // far above, yet within int
        QTest::keyClick(feld, Qt::Key_Home);
        QCOMPARE(feld->ErsteSichtbareZeile(), 0);
    }

    void Keys_data()
    {
        QTest::addColumn<QList<int>>("tasten");
        QTest::addColumn<int>("zeile");  // current and selected
        QTest::addColumn<int>("erste");  // the first row in view
        const int seite = 24;            // 25 rows in view; a page moves one less
        // Without a selected current row, the first key selects it (the first row if none).
        QTest::newRow("down from none") << QList<int>{Qt::Key_Down} << 0 << 0;
        QTest::newRow("end from none") << QList<int>{Qt::Key_End} << 0 << 0;
        QTest::newRow("page down from none") << QList<int>{Qt::Key_PageDown} << 0 << 0;
        QTest::newRow("down") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 1 << 0;
        // Right and left move as down and up do.
        QTest::newRow("right from none") << QList<int>{Qt::Key_Right} << 0 << 0;
        QTest::newRow("right") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 2 << 0;
        QTest::newRow("left")
            << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1 << 0;
        QTest::newRow("left stops at the top")
            << QList<int>{Qt::Key_Down, Qt::Key_Left, Qt::Key_Left} << 0 << 0;
        QTest::newRow("up stops at the top")
            << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << 0 << 0;
        QTest::newRow("page down")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown} << 1 + seite << 1;
        QTest::newRow("page down twice")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown}
            << 1 + 2 * seite << 1 + seite;
        QTest::newRow("page up")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown,
                          Qt::Key_PageUp}
            << 1 + seite << 1 + seite;
        QTest::newRow("page up stops at the top")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp} << 0 << 0;
        QTest::newRow("end") << QList<int>{Qt::Key_Down, Qt::Key_End} << 999 << 975;
        QTest::newRow("page down stops at the end")
            << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_PageDown} << 999 << 975;
        QTest::newRow("up from the end")
            << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Up} << 998 << 975;
        QTest::newRow("home") << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Home} << 0 << 0;
    }

    void Keys()
    {
        QFETCH(QList<int>, tasten);
        QFETCH(int, zeile);
        QFETCH(int, erste);
        Fuellen(1000);
        QCOMPARE(feld->SichtbareZeilen(), 25);
        feld->setFocus(Qt::MouseFocusReason);  // no row current yet
        QCOMPARE(feld->AktuelleZeile(), -1);
        for (const int taste : tasten)
            QTest::keyClick(feld, static_cast<Qt::Key>(taste));
        QCOMPARE(feld->AktuelleZeile(), zeile);
        QCOMPARE(feld->AusgewaehlteZeile(), zeile);
        QCOMPARE(feld->ErsteSichtbareZeile(), erste);
    }

    // Ctrl+Space deselects the current row and selects it again; the Select
    // key selects it. (A plain space is typed: see TypingFindsTheNextLine.)
    void ControlSpaceDeselectsAndSelects()
    {
        Fuellen(10);
        feld->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(feld, Qt::Key_Down);
        QTest::keyClick(feld, Qt::Key_Down);
        QTest::keyClick(feld, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
        QCOMPARE(feld->AktuelleZeile(), 1);
        QTest::keyClick(feld, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(feld->AusgewaehlteZeile(), 1);
        QTest::keyClick(feld, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Select);
        QCOMPARE(feld->AusgewaehlteZeile(), 1);
        // Deselected, the next movement key selects the current row again.
        QTest::keyClick(feld, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Down);
        QCOMPARE(feld->AusgewaehlteZeile(), 1);
        QCOMPARE(feld->AktuelleZeile(), 1);
        QTest::keyClick(feld, Qt::Key_Down);
        QCOMPARE(feld->AusgewaehlteZeile(), 2);
    }

    void Mouse()
    {
        Fuellen(1000);
        QWidget* flaeche = feld->viewport();
        const auto mitte = [&](int zeile) { return feld->Zeilenrechteck(zeile).center(); };
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, mitte(3));
        QCOMPARE(feld->AktuelleZeile(), 3);
        QCOMPARE(feld->AusgewaehlteZeile(), 3);
        QVERIFY(feld->hasFocus());
        // Ctrl-click on the selected row keeps it; other buttons change nothing.
        QTest::mouseClick(flaeche, Qt::LeftButton, Qt::ControlModifier, mitte(3));
        QCOMPARE(feld->AusgewaehlteZeile(), 3);
        QCOMPARE(feld->AktuelleZeile(), 3);
        QTest::mouseClick(flaeche, Qt::RightButton, {}, mitte(5));
        QTest::mouseClick(flaeche, Qt::MiddleButton, {}, mitte(6));
        QCOMPARE(feld->AusgewaehlteZeile(), 3);
        QCOMPARE(feld->AktuelleZeile(), 3);
        QTest::mouseClick(flaeche, Qt::LeftButton, Qt::ControlModifier, mitte(4));
        QCOMPARE(feld->AusgewaehlteZeile(), 4);

        // Dragging with the button held moves the selection.
        QTest::mousePress(flaeche, Qt::LeftButton, {}, mitte(2));
        QMouseEvent ziehen(QEvent::MouseMove, mitte(6), flaeche->mapToGlobal(mitte(6)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(flaeche, &ziehen);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, mitte(6));
        QCOMPARE(feld->AusgewaehlteZeile(), 6);

        // One notch of the wheel scrolls three rows.
        const QPoint punkt = mitte(1);
        QWheelEvent rad(punkt, flaeche->mapToGlobal(punkt), {}, {0, -120}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(flaeche, &rad);
        QCOMPARE(feld->ErsteSichtbareZeile(), 3);
        QCOMPARE(feld->AusgewaehlteZeile(), 6);
    }

    // Held below or above the list, a drag goes on scrolling and selecting
    // until the button is released or the pointer comes back over the rows.
    void DragHeldOutsideKeepsScrolling()
    {
        Fuellen(1000);
        QWidget* flaeche = feld->viewport();
        const auto ziehen = [&](QPoint punkt, Qt::MouseButtons knoepfe) {
            QMouseEvent ereignis(QEvent::MouseMove, punkt, flaeche->mapToGlobal(punkt), Qt::NoButton,
                                 knoepfe, Qt::NoModifier);
            QApplication::sendEvent(flaeche, &ereignis);
        };
        const QPoint unten(20, flaeche->height() + 10);
        QTest::mousePress(flaeche, Qt::LeftButton, {}, feld->Zeilenrechteck(2).center());
        ziehen(unten, Qt::LeftButton);
        QCOMPARE(feld->AusgewaehlteZeile(), 25);  // the row below the last in view
        QVERIFY(QTest::qWaitFor([&] { return feld->AusgewaehlteZeile() >= 30; }, 10000));
        QCOMPARE(feld->ErsteSichtbareZeile(), feld->AusgewaehlteZeile() - 24);
        // Back over the rows: it stops there.
        ziehen(feld->Zeilenrechteck(feld->ErsteSichtbareZeile() + 3).center(), Qt::LeftButton);
        const int zurueck = feld->AusgewaehlteZeile();
        QCOMPARE(zurueck, feld->ErsteSichtbareZeile() + 3);
        QTest::qWait(200);
        QCOMPARE(feld->AusgewaehlteZeile(), zurueck);
        // Above, upwards, until released.
        ziehen(QPoint(20, -10), Qt::LeftButton);
        const int oben = feld->AusgewaehlteZeile();
        QVERIFY(QTest::qWaitFor([&] { return feld->AusgewaehlteZeile() <= oben - 3; }, 10000));
        QCOMPARE(feld->ErsteSichtbareZeile(), feld->AusgewaehlteZeile());
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(20, -10));
        const int losgelassen = feld->AusgewaehlteZeile();
        QTest::qWait(200);
        QCOMPARE(feld->AusgewaehlteZeile(), losgelassen);
        // A move without the button held does nothing either.
        ziehen(unten, Qt::NoButton);
        QTest::qWait(200);
        QCOMPARE(feld->AusgewaehlteZeile(), losgelassen);
    }

    void ClickBelowTheLastRowChangesNothing()
    {
        Fuellen(5);
        QWidget* flaeche = feld->viewport();
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, feld->Zeilenrechteck(1).center());
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, feld->Zeilenrechteck(8).center());
        QCOMPARE(feld->AktuelleZeile(), 1);
        QCOMPARE(feld->AusgewaehlteZeile(), 1);
    }

    void ClearingStartsOver()
    {
        Fuellen(1000);
        feld->Waehlen(500);
        QVERIFY(feld->ErsteSichtbareZeile() > 0);
        quelle.anzahl = 0;
        feld->Geleert();
        QCOMPARE(feld->Anzahl(), 0);
        QCOMPARE(feld->AktuelleZeile(), -1);
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
        QCOMPARE(feld->ErsteSichtbareZeile(), 0);
        QCOMPARE(feld->verticalScrollBar()->maximum(), 0);
        quelle.anzahl = 3;
        feld->Angefuegt();
        QCOMPARE(feld->Anzahl(), 3);
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
        // A source emptied and refilled unannounced is taken as new lines too.
        feld->Waehlen(2);
        quelle.anzahl = 2;
        feld->Angefuegt();
        QCOMPARE(feld->Anzahl(), 2);
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
    }

    // Text 2 pixels in, vertically centred, clipped to the row; no prefix handling.
    void RowDrawing()
    {
        quelle.texte = {"xxxx", "||||", "&&", "&", "W"};
        feld->Angefuegt();
        const QImage bild = feld->viewport()->grab().toImage();
        const int breite = feld->viewport()->width();
        const QFontMetrics masse(feld->font());

        const QRect x = Dunkles(bild, feld->Zeilenrechteck(0));
        const int grundlinie = (13 - masse.height()) / 2 + masse.ascent();
        QVERIFY2(std::abs(x.bottom() + 1 - grundlinie) <= 1, qPrintable(QString::number(x.bottom())));

        const QRect striche = Dunkles(bild, feld->Zeilenrechteck(1));
        QCOMPARE(striche.top(), 13);     // cut at the row's top
        QCOMPARE(striche.bottom(), 25);  // and bottom: the font is higher than a row
        const QRect unten(0, 5 * 13, breite, feld->viewport()->height() - 5 * 13);
        QVERIFY(Dunkles(bild, unten).isNull());

        const QRect zwei = Dunkles(bild, feld->Zeilenrechteck(2));
        const QRect eins = Dunkles(bild, feld->Zeilenrechteck(3));
        QVERIFY(zwei.width() > eins.width() + masse.horizontalAdvance('&') / 2);

        const QRect w = Dunkles(bild, feld->Zeilenrechteck(4));
        QVERIFY2(w.left() >= 2 && w.left() <= 3, qPrintable(QString::number(w.left())));
    }

    // Every row looks as drawText draws its text: 2 pixels in, less what is
    // scrolled across, centred on the row and cut to it, in the row's
    // colours; at row heights that centre the line on a fraction of a pixel,
    // scrolled across by a character and to the far end, for lines of every
    // printable ASCII character and lines that are not ASCII.
    void RowsLookAsDrawTextDrawsThem_data()
    {
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("quer");  // scroll bar steps across; -1: to the far end
        for (const int hoehe : {13, 14, 17, 20, 6})
            for (const int quer : {0, 1, -1})
                QTest::addRow("%d pixels high, %d across", hoehe, quer) << hoehe << quer;
    }

    void RowsLookAsDrawTextDrawsThem()
    {
        QFETCH(int, hoehe);
        QFETCH(int, quer);
        std::string alle;
        for (char c = ' '; c <= '~'; ++c)
            alle += c;
        quelle.texte = {"    2     3     5     7    11", "  999999937   999999929   999999893",
                        alle, "Zähler ß €", "", "|||| ||| || |", alle.substr(40), "  0 \\ ~"};
        quelle.breite = alle.size();
        feld->ZeilenhoeheSetzen(hoehe);
        feld->Angefuegt();
        feld->AuswahlSetzen(2);
        QScrollBar* leiste = feld->horizontalScrollBar();
        if (quer < 0)
            leiste->triggerAction(QAbstractSlider::SliderToMaximum);
        else
            leiste->setValue(quer);
        QVERIFY(feld->Versatz() > 0 || quer == 0);
        const QImage bild = feld->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QPixmap bezug(feld->viewport()->size());
        {
            QPainter maler(&bezug);
            maler.setFont(feld->font());
            const QPalette farben = feld->palette();
            maler.fillRect(bezug.rect(), farben.brush(QPalette::Active, QPalette::Base));
            for (int zeile = 0; zeile < feld->Anzahl(); ++zeile) {
                const QRect rechteck = feld->Zeilenrechteck(zeile);
                const bool gewaehlt = zeile == 2;
                maler.setClipRect(rechteck);
                maler.fillRect(rechteck, farben.brush(QPalette::Active,
                                                      gewaehlt ? QPalette::Highlight : QPalette::Base));
                maler.setPen(farben.color(QPalette::Active,
                                          gewaehlt ? QPalette::HighlightedText : QPalette::Text));
                maler.drawText(rechteck.adjusted(2 - feld->Versatz(), 0, 0, 0),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, feld->Text(zeile));
            }
        }
        const QImage erwartet = bezug.toImage().convertToFormat(QImage::Format_RGB32);
        for (int zeile = 0; zeile < feld->Anzahl(); ++zeile) {
            const QRect rechteck = feld->Zeilenrechteck(zeile).intersected(bild.rect());
            QVERIFY2(bild.copy(rechteck) == erwartet.copy(rechteck),
                     qPrintable(QString("row %1: %2").arg(zeile).arg(feld->Text(zeile))));
        }
        QCOMPARE(bild, erwartet);
    }

    // A scroll moves what stays in view and paints what comes into it: what
    // the screen then shows is what a fresh paint of the list shows, after
    // each step down, up, by a page and across, with a row selected and the
    // focus rectangle on it.
    void ScrollingShowsWhatAFreshPaintShows()
    {
        quelle.texte.clear();
        for (int i = 0; i < 300; ++i) {
            std::string zeile;
            for (int spalte = 0; spalte < 6; ++spalte)
                zeile += std::string(spalte == 0 ? 1 : 3, ' ') + std::to_string(1000003 + 7919 * (i * 6 + spalte));
            quelle.texte.push_back(zeile);
        }
        quelle.breite = quelle.texte.back().size();
        feld->Angefuegt();
        feld->setFocus();
        feld->Waehlen(3);
        QCoreApplication::processEvents();
        QScrollBar* hoch = feld->verticalScrollBar();
        QScrollBar* quer = feld->horizontalScrollBar();
        QVERIFY(quer->maximum() > 3);
        const auto gezeigt = [&] {
            const QPoint ecke = feld->viewport()->mapTo(rahmen.get(), QPoint(0, 0));
            return rahmen->screen()
                ->grabWindow(rahmen->winId(), ecke.x(), ecke.y(), feld->viewport()->width(),
                             feld->viewport()->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const Rollschritt schritte[] = {
            {"a row down", hoch, QAbstractSlider::SliderSingleStepAdd},
            {"a character across", quer, QAbstractSlider::SliderSingleStepAdd},
            {"another row down", hoch, QAbstractSlider::SliderSingleStepAdd},
            {"a row up", hoch, QAbstractSlider::SliderSingleStepSub},
            {"to the far end across", quer, QAbstractSlider::SliderToMaximum},
            {"a character back", quer, QAbstractSlider::SliderSingleStepSub},
            {"a character back again", quer, QAbstractSlider::SliderSingleStepSub},
            {"a page down", hoch, QAbstractSlider::SliderPageStepAdd},
            {"a page up", hoch, QAbstractSlider::SliderPageStepSub},
            {"a page back across", quer, QAbstractSlider::SliderPageStepSub},
        };
        QCOMPARE(gezeigt(), feld->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
        for (const Rollschritt& schritt : schritte) {
            schritt.leiste->triggerAction(schritt.wie);
            QCoreApplication::processEvents();
            const QImage bild = gezeigt();
            const QImage frisch = feld->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(bild == frisch, schritt.name);
        }
        QVERIFY(Rand(3) > 0);  // the focus rectangle was in view all along
    }

    // At 10,169,507 rows most steps leave the thumb on its pixel: the scroll
    // bar is then not painted again, and after every step what the screen
    // shows of both bars is what a fresh paint of them shows, at the ends too.
    void ScrollBarsShowTheirValueAfterEveryStep()
    {
        quelle.breite = 60;
        Fuellen(10169507);
        QCoreApplication::processEvents();
        QScrollBar* hoch = feld->verticalScrollBar();
        QScrollBar* quer = feld->horizontalScrollBar();
        struct Maler : QObject {
            int gemalt = 0;
            bool eventFilter(QObject*, QEvent* ereignis) override
            {
                gemalt += ereignis->type() == QEvent::Paint;
                return false;
            }
        } maler;
        hoch->installEventFilter(&maler);
        const auto gleich = [&](QScrollBar* leiste) {
            const QPoint ecke = leiste->mapTo(rahmen.get(), QPoint(0, 0));
            const QImage bild = rahmen->screen()
                                    ->grabWindow(rahmen->winId(), ecke.x(), ecke.y(), leiste->width(),
                                                 leiste->height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            return bild == leiste->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        int ungemalt = 0;
        std::vector<Rollschritt> schritte(20, {"a page down", hoch, QAbstractSlider::SliderPageStepAdd});
        schritte.insert(schritte.end(), {
            {"to the end", hoch, QAbstractSlider::SliderToMaximum},
            {"a row up from the end", hoch, QAbstractSlider::SliderSingleStepSub},
            {"back to the end", hoch, QAbstractSlider::SliderSingleStepAdd},
            {"a page up", hoch, QAbstractSlider::SliderPageStepSub},
            {"a character across", quer, QAbstractSlider::SliderSingleStepAdd},
            {"another character across", quer, QAbstractSlider::SliderSingleStepAdd},
            {"to the far end across", quer, QAbstractSlider::SliderToMaximum},
            {"a character back", quer, QAbstractSlider::SliderSingleStepSub},
            {"another character back", quer, QAbstractSlider::SliderSingleStepSub},
            {"to the top", hoch, QAbstractSlider::SliderToMinimum},
            {"a row down from the top", hoch, QAbstractSlider::SliderSingleStepAdd},
            {"back to the top", hoch, QAbstractSlider::SliderSingleStepSub},
        });
        for (const Rollschritt& schritt : schritte) {
            const int vorher = maler.gemalt;
            schritt.leiste->triggerAction(schritt.wie);
            QCoreApplication::processEvents();
            ungemalt += schritt.leiste == hoch && maler.gemalt == vorher;
            QVERIFY2(gleich(hoch) && gleich(quer), schritt.name);
        }
        QVERIFY2(ungemalt >= 19, qPrintable(QString::number(ungemalt)));
    }

    // A repaint of one row's region alone draws that row's text, at every row in view.
    void RepaintingOneRowDrawsItsText()
    {
        Fuellen(1000);
        feld->verticalScrollBar()->setValue(100);
        for (int zeile = 100; zeile < 100 + feld->SichtbareZeilen(); ++zeile) {
            const QRect rechteck = feld->Zeilenrechteck(zeile);
            QImage bild(feld->viewport()->size(), QImage::Format_RGB32);
            bild.fill(Qt::white);
            feld->viewport()->render(&bild, rechteck.topLeft(), QRegion(rechteck),
                                     QWidget::DrawWindowBackground);
            QVERIFY2(!Dunkles(bild, rechteck).isNull(), qPrintable(QString::number(zeile)));
            QCOMPARE(Dunkles(bild, bild.rect()), Dunkles(bild, rechteck));  // nothing else
        }
    }

    void SelectedRowIsHighlightedFullWidth()
    {
        Fuellen(10);
        feld->Waehlen(2);
        const QImage bild = feld->viewport()->grab().toImage();
        const QColor licht = feld->palette().color(QPalette::Inactive, QPalette::Highlight);
        const QColor aktiv = feld->palette().color(QPalette::Active, QPalette::Highlight);
        const QRect zeile = feld->Zeilenrechteck(2);
        for (const QPoint punkt : {zeile.topLeft(), zeile.bottomRight(), zeile.topRight()}) {
            const QColor farbe = bild.pixelColor(punkt);
            QVERIFY2(farbe == licht || farbe == aktiv, qPrintable(farbe.name()));
        }
        const QColor grund = feld->palette().color(QPalette::Base);
        QCOMPARE(bild.pixelColor(feld->Zeilenrechteck(3).topRight()), grund);
        QCOMPARE(bild.pixelColor(feld->Zeilenrechteck(1).bottomLeft()), grund);
    }

    // Reached by Tab, the first row gets the focus rectangle (not the selection).
    void FocusRectangleOnTheCurrentRow()
    {
        quelle.texte.assign(10, "");  // the glyphs reach into a row's edges
        feld->Angefuegt();
        vorher->setFocus();
        QTest::keyClick(vorher, Qt::Key_Tab);
        QVERIFY(feld->hasFocus());
        QCOMPARE(feld->AktuelleZeile(), 0);
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
        QVERIFY(Rand(0) > 0);
        QCOMPARE(Rand(1), 0);
        // The first Down selects that row; the next moves on.
        QTest::keyClick(feld, Qt::Key_Down);
        QCOMPARE(feld->AusgewaehlteZeile(), 0);
        QVERIFY(Rand(0) > 0);
        QTest::keyClick(feld, Qt::Key_Down);
        QCOMPARE(Rand(0), 0);
        QVERIFY(Rand(1) > 0);
        vorher->setFocus(Qt::TabFocusReason);
        QCOMPARE(Rand(1), 0);  // still highlighted, without the rectangle
    }

    // The row with the focus carries a dotted rectangle, as the platform's
    // list box draws it, whether the focus came by Tab or by a click, on the
    // highlight as on the background: its edge differs from the list without
    // the focus, by a contrast of 2:1 at least, and nothing inside it does.
    void TheFocusRectangleShows_data()
    {
        QTest::addColumn<bool>("klick");
        QTest::newRow("after Tab, unselected") << false;
        QTest::newRow("after a click, selected") << true;
    }

    void TheFocusRectangleShows()
    {
        QFETCH(bool, klick);
        Fuellen(100);
        const int zeile = klick ? 3 : 0;
        vorher->setFocus();
        if (klick)
            QTest::mouseClick(feld->viewport(), Qt::LeftButton, {}, feld->Zeilenrechteck(3).center());
        else
            QTest::keyClick(vorher, Qt::Key_Tab);
        QVERIFY(feld->hasFocus());
        QCOMPARE(feld->AktuelleZeile(), zeile);
        QCOMPARE(feld->AusgewaehlteZeile(), klick ? 3 : -1);
        const QImage mit = feld->viewport()->grab().toImage();
        vorher->setFocus();
        const QImage ohne = feld->viewport()->grab().toImage();
        const QRect r = feld->Zeilenrechteck(zeile);
        int rand = 0;
        int deutlich = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const bool amRand = y == r.top() || y == r.bottom() || x == r.left() || x == r.right();
                const double abstand = Kontrast(mit.pixelColor(x, y), ohne.pixelColor(x, y));
                if (!amRand) {
                    QVERIFY2(abstand == 1.0, qPrintable(QString("inside at %1,%2").arg(x).arg(y)));
                    continue;
                }
                ++rand;
                deutlich += abstand >= 2.0;
            }
        }
        QVERIFY2(deutlich * 3 >= rand, qPrintable(QString("%1 of %2").arg(deutlich).arg(rand)));
        // The other rows are the same.
        const QRect andere = feld->Zeilenrechteck(zeile + 1).united(feld->Zeilenrechteck(zeile + 5));
        QCOMPARE(mit.copy(andere), ohne.copy(andere));
    }

    // A screen reader is told the row it lands on at each move as the focus,
    // and that row alone is focused, not the list too; reached by Tab with
    // nothing selected, the list is the focus until the first move, which
    // makes the first row the focus, and back with a row selected, that row.
    void EachMoveMakesTheRowTheFocus()
    {
        quelle.texte.assign(200, " 2 3 5 7");
        feld->Angefuegt();
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(feld);
        const auto pruefen = [&](int zeile, const char* wo) {
            const QString was = QString("%1: focus row %2, current %3")
                                    .arg(wo).arg(feld->FokusZeile()).arg(feld->AktuelleZeile());
            QVERIFY2(feld->FokusZeile() == zeile, qPrintable(was));
            QVERIFY2(liste->state().focused == (zeile < 0), qPrintable(was));
            if (zeile < 0) {
                QVERIFY2(!liste->focusChild(), qPrintable(was));
                return;
            }
            QVERIFY2(liste->focusChild() == liste->child(zeile), qPrintable(was));
            QVERIFY2(liste->child(zeile)->state().focused, qPrintable(was));
            QVERIFY2(!liste->child(zeile == 0 ? 1 : zeile - 1)->state().focused, qPrintable(was));
        };
        vorher->setFocus();
        QTest::keyClick(vorher, Qt::Key_Tab);
        QVERIFY(feld->hasFocus());
        pruefen(-1, "Tab");
        struct Schritt {
            Qt::Key taste;
            int zeile;
            const char* name;
        };
        const Schritt schritte[] = {
            {Qt::Key_Down, 0, "first Down"},  {Qt::Key_Down, 1, "Down"},
            {Qt::Key_PageDown, 25, "PgDn"},   {Qt::Key_PageUp, 1, "PgUp"},
            {Qt::Key_End, 199, "End"},        {Qt::Key_Up, 198, "Up"},
            {Qt::Key_Home, 0, "Home"},        {Qt::Key_Space, 1, "type-ahead"},
        };
        for (const Schritt& schritt : schritte) {
            QTest::keyClick(feld, schritt.taste);
            pruefen(schritt.zeile, schritt.name);
        }
        QTest::mouseClick(feld->viewport(), Qt::LeftButton, {}, feld->Zeilenrechteck(6).center());
        pruefen(6, "click");
        vorher->setFocus();
        QCOMPARE(feld->FokusZeile(), -1);
        QVERIFY(!liste->child(6)->state().focused);
        QVERIFY(!liste->state().focused);
        QTest::keyClick(vorher, Qt::Key_Tab);
        pruefen(6, "Tab back to the selected row");
    }

    // Typing moves to the next line that begins with the character, whatever
    // its case, round from the top; a character no line begins with moves
    // nothing. The listing's lines all begin with a space: Space moves down
    // one line and from the last to the first, and digits find nothing.
    void TypingFindsTheNextLine_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<int>("zeile");  // current and selected afterwards; -1: none
        const QStringList liste{" 2 3 5 7", " 11 13 17", " 19 23 29", " 31 37 41"};
        QTest::newRow("space from none") << liste << " " << 0;
        QTest::newRow("space moves down") << liste << "   " << 2;
        QTest::newRow("space wraps at the end") << liste << "     " << 0;
        QTest::newRow("a digit finds nothing") << liste << "1" << -1;
        QTest::newRow("a digit after a space") << liste << "  7" << 1;
        const QStringList woerter{"eins", "Zwei", "drei", "zehn", "Elf"};
        QTest::newRow("either case") << woerter << "z" << 1;
        QTest::newRow("next after the current") << woerter << "zz" << 3;
        QTest::newRow("round from the top") << woerter << "zzz" << 1;
        QTest::newRow("the current one last") << woerter << "dd" << 2;
        QTest::newRow("upper case typed") << woerter << "E" << 0;
        const QStringList gemischt{" 2", " 3", " 5", "x7", "X11", " 13", "x17"};
        QTest::newRow("into a run of alike lines") << gemischt << "x" << 3;
        QTest::newRow("on within the run") << gemischt << "xx" << 4;
        QTest::newRow("past the run to the next") << gemischt << "xxx" << 6;
        QTest::newRow("round into the run") << gemischt << "xxxx" << 3;
        QTest::newRow("from inside one run to another") << gemischt << "  x" << 3;
        QTest::newRow("a space after the run") << gemischt << "x " << 5;
        QTest::newRow("a space round from the end") << gemischt << "xxx " << 0;
        QTest::newRow("nothing in any run") << gemischt << "  7" << 1;
    }

    // The same whether the source tells how far lines begin alike or not.
    void TypingFindsTheNextLine()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, getippt);
        QFETCH(int, zeile);
        for (const bool sagen : {false, true}) {
            quelle.texte.clear();
            feld->Angefuegt();  // cleared: no row current
            quelle.anfaengeSagen = sagen;
            for (const QString& text : zeilen)
                quelle.texte.push_back(text.toStdString());
            feld->Angefuegt();
            feld->setFocus(Qt::MouseFocusReason);  // no row current yet
            QTest::keyClicks(feld, getippt);
            QCOMPARE(feld->AktuelleZeile(), zeile);
            QCOMPARE(feld->AusgewaehlteZeile(), zeile);
        }
    }

    // Over ten million lines that begin alike, as a listing's do, typing
    // reads a line of each run, not every line.
    void TypingOverMillionsOfAlikeLines()
    {
        quelle.anzahl = 10169507;
        quelle.anfaengeSagen = true;
        feld->Angefuegt();
        feld->setFocus(Qt::MouseFocusReason);
        quelle.gelesen = 0;
        QTest::keyClicks(feld, "q");
        QCOMPARE(feld->AktuelleZeile(), -1);
        QVERIFY2(quelle.gelesen <= 2, qPrintable(QString::number(quelle.gelesen)));
        QTest::keyClicks(feld, "zz");
        QCOMPARE(feld->AusgewaehlteZeile(), 1);
        feld->Waehlen(10169506);
        quelle.gelesen = 0;
        QTest::keyClicks(feld, "z");
        QCOMPARE(feld->AusgewaehlteZeile(), 0);
        QVERIFY2(quelle.gelesen <= 2 + 2 * static_cast<std::size_t>(feld->SichtbareZeilen()), qPrintable(QString::number(quelle.gelesen)));
    }

    // The list, its rows and the window give their places in Qt's scaled
    // coordinates on every platform, as Qt's own interfaces do: UI Automation
    // on Windows scales them itself, and on Linux the stand-in in front of
    // Qt's AT-SPI bridge does for all (zugang_atspi_*). Run at 1.25, 1.5 and
    // 2: each row is where it is drawn, within the list, and found there.
    void PlacesInQtCoordinates()
    {
        Fuellen(1000);
        feld->verticalScrollBar()->setValue(40);
        const auto aufDemSchirm = [&](const QWidget* widget, QRect r) {
            return QRect(widget->mapToGlobal(r.topLeft()), r.size());
        };
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(feld);
        QCOMPARE(liste->rect(), aufDemSchirm(feld, feld->rect()));
        QAccessibleInterface* fenster = QAccessible::queryAccessibleInterface(rahmen.get());
        QCOMPARE(fenster->role(), QAccessible::Window);
        QCOMPARE(fenster->rect(), aufDemSchirm(rahmen.get(), rahmen->rect()));
        for (const int zeile : {40, 41, 52, 40 + feld->SichtbareZeilen() - 1}) {
            QAccessibleInterface* kind = liste->child(zeile);
            const QRect erwartet = aufDemSchirm(feld->viewport(), feld->Zeilenrechteck(zeile));
            QCOMPARE(kind->rect(), erwartet);
            QVERIFY(liste->rect().contains(kind->rect()));
            // A point within the row finds it.
            QCOMPARE(liste->childAt(erwartet.center().x(), erwartet.center().y()), kind);
            QCOMPARE(liste->childAt(erwartet.left() + 2, erwartet.bottom() - 2), kind);
        }
    }

    // Tab into a list scrolled with the wheel keeps the view; the first Down
    // selects the first row, as none was current.
    void TabIntoAScrolledListKeepsTheView()
    {
        Fuellen(1000);
        const QPoint punkt = feld->Zeilenrechteck(1).center();
        QWheelEvent rad(punkt, feld->viewport()->mapToGlobal(punkt), {}, {0, -5 * 120},
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(feld->viewport(), &rad);
        QCOMPARE(feld->ErsteSichtbareZeile(), 15);
        vorher->setFocus();
        QTest::keyClick(vorher, Qt::Key_Tab);
        QVERIFY(feld->hasFocus());
        QCOMPARE(feld->ErsteSichtbareZeile(), 15);
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
        QTest::keyClick(feld, Qt::Key_Down);
        QCOMPARE(feld->AusgewaehlteZeile(), 0);
        QCOMPARE(feld->ErsteSichtbareZeile(), 0);
    }

    void Accessibility()
    {
        Fuellen(1000);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(feld);
        QCOMPARE(liste->role(), QAccessible::List);
        QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Primzahlen"));
        QCOMPARE(liste->childCount(), 1000);
        QAccessibleInterface* zeile = liste->child(2);
        QVERIFY(zeile && zeile->isValid());
        QCOMPARE(zeile->role(), QAccessible::ListItem);
        QCOMPARE(zeile->text(QAccessible::Name), QStringLiteral("Zeile 2"));
        QCOMPARE(zeile->parent(), liste);
        QCOMPARE(liste->indexOfChild(zeile), 2);
        QCOMPARE(liste->child(2), zeile);  // made once
        QVERIFY(!liste->child(-1));
        QVERIFY(!liste->child(1000));
        const QRect rechteck = feld->Zeilenrechteck(2);
        QCOMPARE(zeile->rect(), QRect(feld->viewport()->mapToGlobal(rechteck.topLeft()),
                                      rechteck.size()));
        const QPoint mitte = zeile->rect().center();
        QCOMPARE(liste->childAt(mitte.x(), mitte.y()), zeile);
        QVERIFY(!zeile->state().invisible && !zeile->state().offscreen);
        QVERIFY(liste->child(500)->state().offscreen);  // out of view, not invisible
        QVERIFY(!liste->child(500)->state().invisible);
        QVERIFY(zeile->state().selectable);

        QVERIFY(!zeile->state().selected);
        feld->setFocus();
        feld->Waehlen(2);
        QVERIFY(zeile->state().selected);
        QVERIFY(zeile->state().focused);
        QCOMPARE(liste->focusChild(), zeile);
        QAccessibleTableInterface* tabelle = liste->tableInterface();
        QVERIFY(tabelle);
        QCOMPARE(tabelle->rowCount(), 1000);
        QCOMPARE(tabelle->columnCount(), 1);
        QCOMPARE(tabelle->cellAt(2, 0), zeile);
        QCOMPARE(tabelle->selectedRows(), QList<int>{2});
        QCOMPARE(zeile->tableCellInterface()->rowIndex(), 2);
        // The toggle action selects a row, and deselects a selected one.
        QAccessibleInterface* sieben = liste->child(7);
        sieben->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(feld->AusgewaehlteZeile(), 7);
        QVERIFY(sieben->state().selected);
        QVERIFY(!zeile->state().selected);
        sieben->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(feld->AusgewaehlteZeile(), -1);
        QVERIFY(!sieben->state().selected);
        QVERIFY(tabelle->selectedRows().isEmpty());

        quelle.anzahl = 0;
        feld->Geleert();
        QCOMPARE(liste->childCount(), 0);
        QVERIFY(!liste->child(2));
    }

    // A row made before the list shrank is no row any more from the new end on.
    void AccessibleRowsPastTheEndAreInvalid()
    {
        Fuellen(10);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(feld);
        const QAccessible::Id letzte = QAccessible::uniqueId(liste->child(9));
        const QAccessible::Id mitte = QAccessible::uniqueId(liste->child(7));
        const QAccessible::Id davor = QAccessible::uniqueId(liste->child(6));
        quelle.anzahl = 7;
        feld->Angefuegt();  // fewer lines than shown: taken as a new list
        QCOMPARE(liste->childCount(), 7);
        for (const QAccessible::Id id : {letzte, mitte}) {
            QAccessibleInterface* zeile = QAccessible::accessibleInterface(id);
            QVERIFY(!zeile || (!zeile->isValid() && zeile->state().invalid &&
                               zeile->text(QAccessible::Name).isEmpty() && zeile->rect().isNull()));
        }
        QVERIFY(!liste->child(7));
        QAccessibleInterface* zeile = QAccessible::accessibleInterface(davor);
        QVERIFY(!zeile || zeile->isValid());
        QVERIFY(liste->child(6)->isValid());
    }

    // Every line is a child; of the rows made, the last few asked for are
    // kept with their ids, and the current and the selected one always, as
    // events name them; the others are dropped and made anew.
    void EveryLineIsAChildAndFewRowsAreKept()
    {
        Fuellen(5000000);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(feld);
        QCOMPARE(liste->childCount(), 5000000);
        QCOMPARE(liste->child(4999999)->text(QAccessible::Name), QStringLiteral("Zeile 4999999"));
        QCOMPARE(liste->indexOfChild(liste->child(4999999)), 4999999);
        QCOMPARE(liste->tableInterface()->cellAt(3000000, 0)->text(QAccessible::Name),
                 QStringLiteral("Zeile 3000000"));
        QVERIFY(!liste->child(5000000));

        feld->setFocus();
        feld->Waehlen(4000000);
        QTest::keyClick(feld, Qt::Key_Space, Qt::ControlModifier);  // current, not selected
        feld->AuswahlSetzen(2500000);
        const QAccessible::Id aktuell = QAccessible::uniqueId(liste->child(4000000));
        const QAccessible::Id gewaehlt = QAccessible::uniqueId(liste->child(2500000));
        const QAccessible::Id frueh = QAccessible::uniqueId(liste->child(7));
        const int behalten = steuerelemente::ListenzugangBehalteneZeilen;
        for (int zeile = 100; zeile < 100 + behalten - 3; ++zeile)
            liste->child(zeile);
        QCOMPARE(QAccessible::uniqueId(liste->child(7)), frueh);  // still among the kept
        for (int zeile = 1000; zeile < 1000 + 10 * behalten; ++zeile)
            liste->child(zeile);
        QVERIFY(!QAccessible::accessibleInterface(frueh));  // dropped
        QVERIFY(QAccessible::uniqueId(liste->child(7)) != frueh);
        QCOMPARE(QAccessible::uniqueId(liste->child(4000000)), aktuell);
        QCOMPARE(QAccessible::uniqueId(liste->child(2500000)), gewaehlt);
        QCOMPARE(QAccessible::accessibleInterface(gewaehlt)->text(QAccessible::Name),
                 QStringLiteral("Zeile 2500000"));
    }

    // What Qt 6.4's UI Automation provider on Windows does with the list,
    // through the same calls: it walks the children up to childCount(),
    // skipping invisible ones, reports as selected the children below
    // childCount() whose state says so, and gives the list, a list and no
    // table, no grid. Every line must be reached and its selection reported.
    void WindowsUiAutomationReachesEveryLine()
    {
        Fuellen(200000);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(feld);
        QCOMPARE(liste->role(), QAccessible::List);  // the Selection pattern, no Grid
        // NavigateDirection_FirstChild, _NextSibling, _LastChild, _PreviousSibling.
        const auto naechstes = [&](int ab, int schritt) -> QAccessibleInterface* {
            for (int i = ab, anzahl = liste->childCount(); i >= 0 && i < anzahl; i += schritt)
                if (QAccessibleInterface* kind = liste->child(i))
                    if (kind->isValid() && !kind->state().invisible)
                        return kind;
            return nullptr;
        };
        QAccessibleInterface* kind = naechstes(0, 1);
        QVERIFY(kind);
        QCOMPARE(liste->indexOfChild(kind), 0);
        for (int zeile = 1; zeile <= 3000; ++zeile) {  // well past the rows in view
            kind = naechstes(liste->indexOfChild(kind) + 1, 1);
            QVERIFY2(kind && liste->indexOfChild(kind) == zeile, qPrintable(QString::number(zeile)));
        }
        QAccessibleInterface* letztes = naechstes(liste->childCount() - 1, -1);
        QVERIFY(letztes);
        QCOMPARE(letztes->text(QAccessible::Name), QStringLiteral("Zeile 199999"));
        QCOMPARE(liste->indexOfChild(naechstes(liste->indexOfChild(letztes) - 1, -1)), 199998);
        // ISelectionProvider::GetSelection.
        feld->Waehlen(150000);
        QList<int> ausgewaehlt;
        for (int i = 0; i < liste->childCount(); ++i)
            if (QAccessibleInterface* zeile = liste->child(i); zeile && zeile->state().selected)
                ausgewaehlt.append(liste->indexOfChild(zeile));
        QCOMPARE(ausgewaehlt, QList<int>{150000});
    }

    // The window's result list is this list box with its layout settings.
    void TheWindowsListIsOne()
    {
        TPrimZahl fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster, test::kFensterFrist));
        steuerelemente::Listenfeld* liste = fenster.ListBoxPrim;
        QCOMPARE(liste->Zeilenhoehe(), 13);
        QCOMPARE(liste->SichtbareZeilen(), 25);
        QVERIFY(QFontInfo(liste->font()).fixedPitch());
        QCOMPARE(liste->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(liste->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        fenster.EditBis->setText("30");
        fenster.PrimAnzeige->setChecked(true);
        QTest::mouseClick(fenster.ButtonPrim, Qt::LeftButton);
        QCOMPARE(liste->Anzahl(), 2);
        QCOMPARE(liste->Text(1), QStringLiteral(" 13 17 19 23 29"));
        QVERIFY(!liste->horizontalScrollBar()->isVisible());
        fenster.EditBis->setText("2");
        QTest::mouseClick(fenster.ButtonPrim, Qt::LeftButton);
        QCOMPARE(liste->Anzahl(), 1);
        QCOMPARE(liste->Text(0), QStringLiteral(" 2"));
    }

private:
    void Fuellen(std::size_t anzahl)
    {
        quelle.anzahl = anzahl;
        feld->Angefuegt();
    }

    // The contrast ratio of two colours (1: the same, 21: black and white).
    static double Kontrast(QColor a, QColor b)
    {
        const auto hell = [](QColor farbe) {
            const auto kanal = [](double c) {
                return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * kanal(farbe.redF()) + 0.7152 * kanal(farbe.greenF()) +
                   0.0722 * kanal(farbe.blueF());
        };
        const double x = hell(a) + 0.05;
        const double y = hell(b) + 0.05;
        return std::max(x, y) / std::min(x, y);
    }

    // How many pixels on the border of a row differ from the list's background.
    int Rand(int zeile)
    {
        const QImage bild = feld->viewport()->grab().toImage();
        const QRect r = feld->Zeilenrechteck(zeile);
        const QColor grund = bild.pixelColor(r.center().x(), r.top() + 1);
        int anders = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            anders += (bild.pixelColor(x, r.top()) != grund) + (bild.pixelColor(x, r.bottom()) != grund);
        return anders;
    }

    std::unique_ptr<QWidget> rahmen;
    QLineEdit* vorher = nullptr;
    steuerelemente::Listenfeld* feld = nullptr;
    Quelle quelle;
};

PRIMZAHL_FENSTERTEST(ListenfeldTest)

#include "test_listenfeld.moc"
