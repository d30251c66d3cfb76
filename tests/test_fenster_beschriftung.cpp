// SPDX-License-Identifier: MIT
// Every caption fits its control, with the faces this system gives the
// layout's fonts, at the scale the screen asks for (QT_SCALE_FACTOR, or the
// screen's pixels per inch on Windows): the caption's ink is found in the
// control as it paints itself, in device pixels, and must lie whole inside
// the room the style leaves there.
#include <cmath>

#include <QApplication>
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

void TextSetzen(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* feld = qobject_cast<QLineEdit*>(widget))
        feld->setText(text);
    else
        qobject_cast<QAbstractButton*>(widget)->setText(text);
}

// The columns the caption's ink covers in the control as it paints itself,
// `breiter` pixels wider than it is, in device pixels from its left edge:
// where the control painted with its caption differs from the same control
// painted without one. [links, rechts); empty where nothing differs.
std::pair<int, int> Tintenspalten(QWidget* widget, int breiter = 0)
{
    const QSize groesse = widget->size();
    const QString text = Text(widget);
    widget->resize(groesse.width() + breiter, groesse.height());
    const qreal massstab = widget->devicePixelRatioF();
    const auto malen = [&] {
        QImage bild(widget->size() * massstab, QImage::Format_ARGB32);
        bild.setDevicePixelRatio(massstab);
        bild.fill(Qt::magenta);
        widget->render(&bild);
        return bild;
    };
    const QImage mit = malen();
    TextSetzen(widget, QString());
    const QImage ohne = malen();
    TextSetzen(widget, text);
    widget->resize(groesse);
    int links = mit.width(), rechts = 0;
    for (int y = 0; y < mit.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(mit.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(ohne.constScanLine(y));
        for (int x = 0; x < mit.width(); ++x) {
            if (a[x] != b[x]) {
                links = std::min(links, x);
                rechts = std::max(rechts, x + 1);
            }
        }
    }
    return {links, std::max(links, rechts)};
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

        // The caption as the control paints it, at the screen's scale, with
        // the face this system gives the font; no focus frame around it, which
        // a check box draws around its caption. The same control made wide
        // enough for any caption shows how wide all of its ink is.
        QWidget* fokus = QApplication::focusWidget();
        if (fokus)
            fokus->clearFocus();
        const auto [links, rechts] = Tintenspalten(widget);
        const auto [weitLinks, weitRechts] = Tintenspalten(widget, 1000);
        if (fokus)
            fokus->setFocus();
        const qreal massstab = widget->devicePixelRatioF();
        QVERIFY2(rechts > links || text.trimmed().isEmpty(), qPrintable(name));
        const qreal anfang = links, ende = rechts;
        const qreal tinte = rechts - links, alleTinte = weitRechts - weitLinks;

        const QRectF raum = Textraum(widget);
        const qreal raumLinks = raum.left() * massstab, raumRechts = raum.right() * massstab;
        const QString befund =
            QStringLiteral("%1: \"%2\" in %3 %4 px, width %10 %, at scale %5: ink %6 device px "
                           "(%7 to %8; %11 in a control wide enough), room %12 to %9")
                .arg(name, text, QFontInfo(widget->font()).family())
                .arg(widget->font().pixelSize())
                .arg(massstab)
                .arg(tinte)
                .arg(anfang)
                .arg(ende)
                .arg(raumRechts)
                .arg(widget->font().stretch())
                .arg(alleTinte)
                .arg(raumLinks);
        qInfo().noquote() << befund;
        // None of it cut off by the control's edge.
        QVERIFY2(tinte == alleTinte, qPrintable(befund));
        // All of its ink inside the room: in the device pixels the room's
        // edges fall into, where the scale puts them between two.
        QVERIFY2(anfang >= std::floor(raumLinks) && ende <= std::ceil(raumRechts), qPrintable(befund));
        // A button's or check box's caption with a pixel to spare on either side.
        if (qobject_cast<QAbstractButton*>(widget))
            QVERIFY2(tinte + 2 <= raumRechts - raumLinks, qPrintable(befund));
    }

    // A caption made narrower is made only as narrow as it must be: the next
    // wider cut of its face (after 99 % the full width) would not fit.
    void NarrowedOnlyAsFarAsNeeded_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"ButtonPrim", "Ende", "PrimAnzeige"})
            QTest::newRow(name) << QString(name);
    }

    void NarrowedOnlyAsFarAsNeeded()
    {
        QFETCH(QString, name);
        auto* knopf = fenster->findChild<QAbstractButton*>(name);
        QVERIFY(knopf);
        const QFont schrift = knopf->font();
        const int breite = schrift.stretch();
        // At 75 % the caption may have been made smaller as well.
        if (breite == QFont::AnyStretch || breite >= 100 || breite <= 75)
            QSKIP("not narrowed with this system's face, or to the narrowest cut");
        QFont weiter = schrift;
        weiter.setStretch(breite + 1);
        knopf->setFont(weiter);
        QWidget* fokus = QApplication::focusWidget();
        if (fokus)
            fokus->clearFocus();
        const auto [links, rechts] = Tintenspalten(knopf);
        if (fokus)
            fokus->setFocus();
        knopf->setFont(schrift);
        const QRectF raum = Textraum(knopf);
        const qreal massstab = knopf->devicePixelRatioF();
        const qreal platz = (raum.right() - raum.left()) * massstab;
        const QString befund = QStringLiteral("%1 at %2 %: ink %3 device px, room %4")
                                   .arg(name)
                                   .arg(breite + 1)
                                   .arg(rechts - links)
                                   .arg(platz);
        qInfo().noquote() << befund;
        // The control paints its caption a fraction of a pixel off where the
        // fitting measured it, which may cost its ink a column: one spared.
        QVERIFY2(rechts - links + 2 > platz - 1, qPrintable(befund));
    }
};

PRIMZAHL_FENSTERTEST(BeschriftungTest)

#include "test_fenster_beschriftung.moc"
