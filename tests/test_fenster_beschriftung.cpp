// SPDX-License-Identifier: MIT
// Every caption fits its control, with the faces this system gives the
// layout's fonts, at the scale the screen asks for (QT_SCALE_FACTOR, or the
// screen's pixels per inch on Windows): the text is measured at the size it
// is painted in device pixels, against the room the style leaves inside the
// control.
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include "fensterpruefung.h"

namespace {

// The room for the text, in the widget's own coordinates.
QRect Textraum(QWidget* widget)
{
    QStyle* stil = widget->style();
    if (auto* feld = qobject_cast<QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(feld);
        option.rect = feld->rect();
        option.lineWidth = stil->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, feld);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        return stil->subElementRect(QStyle::SE_LineEditContents, &option, feld);
    }
    if (auto* ankreuz = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(ankreuz);
        option.text = ankreuz->text();
        return stil->subElementRect(QStyle::SE_CheckBoxContents, &option, ankreuz);
    }
    if (auto* knopf = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(knopf);
        option.text = knopf->text();
        // The room inside the bevel, less the space the style keeps between
        // bevel and text.
        const int abstand = stil->pixelMetric(QStyle::PM_ButtonMargin, &option, knopf) / 2;
        return stil->subElementRect(QStyle::SE_PushButtonContents, &option, knopf)
            .adjusted(abstand, 0, -abstand, 0);
    }
    return widget->contentsRect();
}

QString Text(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* feld = qobject_cast<QLineEdit*>(widget))
        return feld->text();
    return qobject_cast<QAbstractButton*>(widget)->text();
}

}  // namespace

class BeschriftungTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void CaptionsFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");  // empty: the layout's own
        for (const char* name : {"ButtonPrim", "Ende", "PrimAnzeige", "LabelBis",
                                 "LabelUeberschrift", "LabelAnzahl", "LabelZeit", "LabelGrenze"})
            QTest::newRow(name) << QString(name) << QString();
        // The widest texts a search puts there.
        QTest::newRow("EditBis 999999999") << "EditBis" << "999999999";
        QTest::newRow("ErgebnisAnzahl") << "ErgebnisAnzahl" << "50847534";
        QTest::newRow("LabelSek") << "LabelSek" << "99,99 sek.";
    }

    void CaptionsFit()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* widget = fenster->findChild<QWidget*>(name);
        QVERIFY(widget);
        if (!text.isEmpty()) {
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setText(text);
                label->adjustSize();  // as the window does with what it shows
            } else {
                qobject_cast<QLineEdit*>(widget)->setText(text);
            }
        }
        text = Text(widget);

        // The text as it is painted, at the screen's scale, with the face
        // this system gives the font, on a surface wide enough to hold all
        // of it: the columns its ink covers, in device pixels from the pen.
        const qreal massstab = widget->devicePixelRatioF();
        const int ursprung = 100;
        QImage bild(QSize(1200, 200) * massstab, QImage::Format_RGB32);
        bild.setDevicePixelRatio(massstab);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        maler.setFont(widget->font());
        maler.setPen(Qt::black);
        maler.drawText(QPointF(ursprung, 100), text);
        maler.end();
        int links = bild.width(), rechts = -1;
        for (int y = 0; y < bild.height(); ++y) {
            const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
            for (int x = 0; x < bild.width(); ++x) {
                if (zeile[x] != qRgb(255, 255, 255)) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x + 1);
                }
            }
        }
        QVERIFY2(rechts > links || text.trimmed().isEmpty(), qPrintable(name));
        const qreal anfang = links - ursprung * massstab, ende = rechts - ursprung * massstab;
        const qreal tinte = rechts - links;

        const QRectF raum = Textraum(widget);
        const qreal platz = raum.width() * massstab;
        const QString befund =
            QStringLiteral("%1: \"%2\" in %3 %4 px, width %10 %, at scale %5: ink %6 device px (%7 to %8), room %9")
                .arg(name, text, QFontInfo(widget->font()).family())
                .arg(widget->font().pixelSize())
                .arg(massstab)
                .arg(tinte)
                .arg(anfang)
                .arg(ende)
                .arg(platz)
                .arg(widget->font().stretch());
        qInfo().noquote() << befund;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)) {
            // Drawn from the room's left edge: all of its ink inside the room.
            QVERIFY2(anfang >= 0 && ende <= platz, qPrintable(befund));
        } else {
            // Centred: the ink narrower than the room, a pixel left on each side.
            QVERIFY2(tinte + 2 <= platz, qPrintable(befund));
        }
    }
};

PRIMZAHL_FENSTERTEST(BeschriftungTest)

#include "test_fenster_beschriftung.moc"
