// SPDX-License-Identifier: MIT
// The grounds behind the text colours the layout fixes: the classic light ones
// whatever the desktop's colour scheme, as painted in the real window. Run
// offscreen with the desktop's palette and with a dark one put in; run again
// with GTK's dark Adwaita (PRIMZAHL_DUNKLES_THEMA=1), where the theme's
// palette must be dark for the test to mean anything.
#include <cmath>

#include <QLabel>
#include <QScopeGuard>

#include "fensterpruefung.h"

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double Leuchtdichte(const QColor& farbe)
{
    const auto kanal = [](double wert) {
        return wert <= 0.04045 ? wert / 12.92 : std::pow((wert + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(farbe.redF()) + 0.7152 * kanal(farbe.greenF()) +
           0.0722 * kanal(farbe.blueF());
}

double Kontrast(const QColor& a, const QColor& b)
{
    const double hell = std::max(Leuchtdichte(a), Leuchtdichte(b));
    const double dunkel = std::min(Leuchtdichte(a), Leuchtdichte(b));
    return (hell + 0.05) / (dunkel + 0.05);
}

// A desktop's dark scheme as GTK's Adwaita gives it to Qt.
QPalette DunklePalette()
{
    QPalette dunkel(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));
    for (const QPalette::ColorGroup gruppe :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dunkel.setColor(gruppe, QPalette::Base, QColor(0x24, 0x24, 0x24));
        for (const QPalette::ColorRole rolle :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
            dunkel.setColor(gruppe, rolle, QColor(0xf0, 0xf0, 0xf0));
    }
    return dunkel;
}

bool IstDunkel(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ||
           palette.color(QPalette::Button).lightness() < 128;
}

// Whether a pixel of exactly `farbe` lies in `bereich` of the picture.
bool HatFarbe(const QImage& bild, const QRect& bereich, const QColor& farbe)
{
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (bild.pixelColor(x, y) == farbe)
                return true;
    return false;
}

}  // namespace

class FarbenTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIntValue("PRIMZAHL_DUNKLES_THEMA"))
            QVERIFY2(IstDunkel(QApplication::palette()),
                     "the desktop's dark theme did not reach Qt (qt6-gtk-platformtheme missing?)");
    }

    void Grounds_data()
    {
        QTest::addColumn<bool>("dunkel");  // a dark palette put in by the test
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<double>("mindestens");  // the contrast it needs
        for (const bool dunkel : {false, true}) {
            const QString palette = dunkel ? QStringLiteral("dark palette, ") : QStringLiteral("desktop's palette, ");
            const auto zeile = [&](const char* name, QColor text, double mindestens) {
                QTest::newRow(qPrintable(palette + name)) << dunkel << QString(name) << text << mindestens;
            };
            zeile("EditBis", QColor(0, 255, 0), 1.0);
            zeile("ButtonPrim", Qt::black, 4.5);
            zeile("Ende", Qt::red, 3.0);
            zeile("ListBoxPrim", Qt::black, 4.5);
        }
    }

    // Every text whose colour the layout fixes stands on a light ground, with
    // its contrast; the lime limit on white is the layout's own choice, and
    // "Ende"'s bold 21 px red is large text, for which 3:1 is the minimum.
    void Grounds()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, name);
        QFETCH(QColor, text);
        QFETCH(double, mindestens);
        const QPalette vorher = QApplication::palette();
        const auto zurueck = qScopeGuard([&] {
            if (dunkel) {
                fenster.reset();
                QApplication::setPalette(vorher);
            }
        });
        if (dunkel) {
            QApplication::setPalette(DunklePalette());
            fenster = std::make_unique<TPrimZahl>();
            fenster->show();
            QVERIFY(QTest::qWaitForWindowExposed(fenster.get(), test::kFensterFrist));
        }

        fenster->PrimAnzeige->setChecked(true);
        fenster->EditBis->setText(QStringLiteral("30"));
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
        QCOMPARE(test::Zeilen(*fenster).size(), 2);
        fenster->EditBis->setCursorPosition(0);  // drawn unselected

        // Where the ground shows clear of the text (once near the top, once
        // near the bottom: a button's face is shaded), and where the text is.
        QWidget* widget = fenster->findChild<QWidget*>(name);
        QVERIFY(widget);
        QPoint grund(widget->width() / 2, 3);
        QRect schrift = widget->rect().adjusted(3, 3, -3, -3);
        if (name == "EditBis") {
            grund = {widget->width() - 6, widget->height() / 2};
        } else if (name == "ListBoxPrim") {
            widget = widget->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
            QVERIFY(widget);
            grund = {widget->width() - 6, 13 + 6};  // the second row, behind its text
            schrift = {0, 13, widget->width(), 13};
        }
        const QImage bild = widget->grab().toImage();
        const qreal dpr = widget->devicePixelRatioF();
        const QColor oben = bild.pixelColor(grund * dpr);
        const QColor unten = bild.pixelColor(QPoint(grund.x(), widget->height() - 1 - grund.y()) * dpr);
        QVERIFY2(oben.lightness() >= 200 && unten.lightness() >= 200,
                 qPrintable("ground " + oben.name() + ", " + unten.name()));
        QVERIFY2(HatFarbe(bild, QRect(schrift.topLeft() * dpr, schrift.size() * dpr), text),
                 qPrintable("no text in " + text.name()));
        const double kontrast = std::min(Kontrast(text, oben), Kontrast(text, unten));
        qInfo("%s: %.2f:1 on %s", qPrintable(name), kontrast, qPrintable(oben.name()));
        QVERIFY2(kontrast >= mindestens,
                 qPrintable(QString::number(kontrast, 'f', 2) + ":1 on " + oben.name()));
        if (name == "EditBis" || name == "ListBoxPrim")  // white, as the layout has it
            QCOMPARE(oben, QColor(Qt::white));
    }

    // The check box's text is the desktop's: where the theme is dark, it is
    // light and readable on the window's green.
    void CheckBoxText()
    {
        const QColor text = fenster->PrimAnzeige->palette().color(QPalette::WindowText);
        if (!IstDunkel(QApplication::palette()))
            QSKIP("the desktop's palette is light; black on green is the layout's own choice");
        qInfo("PrimAnzeige: %.2f:1", Kontrast(text, QColor(0, 128, 0)));
        QVERIFY2(Kontrast(text, QColor(0, 128, 0)) >= 4.5, qPrintable(text.name()));
    }
};

PRIMZAHL_FENSTERTEST(FarbenTest)

#include "test_fenster_farben.moc"
