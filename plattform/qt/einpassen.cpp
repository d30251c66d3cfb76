// SPDX-License-Identifier: MIT
#include "einpassen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace plattform {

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

// The caption's width in device pixels, with the font at the size it is
// painted: Windows' font engine rounds that to whole pixels, FreeType does not.
qreal Geraetebreite(const QFont& schrift, const QString& text, qreal massstab)
{
#ifdef Q_OS_WIN
    const qreal pixel = qRound(schrift.pixelSize() * massstab);
#else
    const qreal pixel = schrift.pixelSize() * massstab;
#endif
    QFont geraet = schrift;
    geraet.setPointSizeF(pixel * 72 / 96);
    static const QImage flaeche = [] {  // 96 dpi: 72 points make 96 pixels
        QImage bild(1, 1, QImage::Format_RGB32);
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
        return bild;
    }();
    const QFontMetricsF masse(geraet, &flaeche);
    const QRectF tinte = masse.tightBoundingRect(text);
    return std::max(masse.horizontalAdvance(text), tinte.right()) - std::min<qreal>(0, tinte.left());
}

}  // namespace

void BeschriftungEinpassen(QAbstractButton* knopf)
{
    knopf->ensurePolished();  // the style sheet's font first
    const QString text = knopf->text().remove(QLatin1Char('&'));
    const qreal massstab = knopf->devicePixelRatioF();
    const qreal platz = Textraum(knopf).width() * massstab - 2 * massstab;
    QFont schrift = knopf->font();
    if (schrift.pixelSize() <= 0 || Geraetebreite(schrift, text, massstab) <= platz)
        return;
    // A narrower cut of the same face keeps the caption's height; only where
    // even a quarter narrower is not enough does it get smaller.
    for (int breite = 99; breite >= 75; --breite) {
        schrift.setStretch(breite);
        if (Geraetebreite(schrift, text, massstab) <= platz) {
            knopf->setFont(schrift);
            return;
        }
    }
    while (schrift.pixelSize() > 6 && Geraetebreite(schrift, text, massstab) > platz)
        schrift.setPixelSize(schrift.pixelSize() - 1);
    knopf->setFont(schrift);
}

}  // namespace plattform
