// SPDX-License-Identifier: MIT
#include "einpassen.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace steuerelemente {

namespace {

// The room for the caption, in the control's coordinates.
QRectF Textraum(QAbstractButton* knopf)
{
    QStyleOptionButton option;
    option.initFrom(knopf);
    option.text = knopf->text();
    QStyle* stil = knopf->style();
    if (qobject_cast<QCheckBox*>(knopf))
        return stil->subElementRect(QStyle::SE_CheckBoxContents, &option, knopf);
    // Inside the bevel, less the space the style keeps between bevel and text.
    const int abstand = stil->pixelMetric(QStyle::PM_ButtonMargin, &option, knopf) / 2;
    return stil->subElementRect(QStyle::SE_PushButtonContents, &option, knopf)
        .adjusted(abstand, 0, -abstand, 0);
}

// The width of the caption's ink in device pixels, painted as the screen
// paints it: at its scale, by the font engine the system uses, whose
// rounding and hinting differ from one system to the next.
qreal Geraetebreite(const QFont& schrift, const QString& text, qreal massstab)
{
    const QFontMetricsF masse(schrift);
    const int rand = 8;
    QImage bild(QSizeF(masse.horizontalAdvance(text) * 1.5 + 2 * rand, masse.height() + 2 * rand)
                    .toSize() * massstab,
                QImage::Format_RGB32);
    bild.setDevicePixelRatio(massstab);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    maler.drawText(QPointF(rand, rand + masse.ascent()), text);
    maler.end();
    int links = bild.width(), rechts = 0;
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            if (zeile[x] != qRgb(255, 255, 255)) {
                links = std::min(links, x);
                rechts = std::max(rechts, x + 1);
            }
        }
    }
    return rechts > links ? rechts - links : 0;
}

}  // namespace

void BeschriftungEinpassen(QAbstractButton* knopf)
{
    knopf->ensurePolished();  // the style sheet's font first
    const QString text = knopf->text().remove(QLatin1Char('&'));
    const qreal massstab = knopf->devicePixelRatioF();
    const qreal platz = Textraum(knopf).width() * massstab - 2 * massstab;
    QFont schrift = knopf->font();
    if (schrift.pixelSize() <= 0)
        return;
    const qreal voll = Geraetebreite(schrift, text, massstab);
    if (voll <= platz)
        return;
    // A narrower cut of the same face keeps the caption's height; only where
    // even a quarter narrower is not enough does it get smaller. The widest
    // cut that fits, found from the one the ink's width in proportion gives
    // (each cut tried is a font loaded, before the window shows), rounded up:
    // the ink narrows at least in proportion, so that cut fits and the next
    // one, which shows it is the widest, mostly does not.
    const auto passt = [&](int breite) {
        schrift.setStretch(breite);
        return Geraetebreite(schrift, text, massstab) <= platz;
    };
    int breite = std::clamp(static_cast<int>(std::ceil(100 * platz / voll)), 75, 99);
    if (passt(breite)) {
        while (breite < 99 && passt(breite + 1))
            ++breite;
        schrift.setStretch(breite);
        knopf->setFont(schrift);
        return;
    }
    while (--breite >= 75) {
        if (passt(breite)) {
            knopf->setFont(schrift);
            return;
        }
    }
    while (schrift.pixelSize() > 6 && Geraetebreite(schrift, text, massstab) > platz)
        schrift.setPixelSize(schrift.pixelSize() - 1);
    knopf->setFont(schrift);
}

void LabelEinpassen(QLabel* label)
{
    if (!label->text().isEmpty()) {
        label->adjustSize();
        return;
    }
    // Measured with the label's own font, style and margins.
    label->setText(QStringLiteral(" "));
    label->adjustSize();
    label->setText(QString());
}

}  // namespace steuerelemente
