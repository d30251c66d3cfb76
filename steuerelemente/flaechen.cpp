// SPDX-License-Identifier: MIT
#include "flaechen.h"

#include <QPalette>
#include <QWidget>

namespace steuerelemente {

namespace {

// Windows' COLOR_WINDOW and COLOR_BTNFACE.
constexpr QRgb Fenstergrund = qRgb(255, 255, 255);
constexpr QRgb Knopfflaeche = qRgb(240, 240, 240);

}  // namespace

void KlassischeFlaechen(QWidget* widget)
{
    // The bevel's shades as Qt derives them from a button colour.
    const QPalette schattierung{QColor(Knopfflaeche)};
    QPalette farben = widget->palette();
    for (const QPalette::ColorGroup gruppe :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        farben.setColor(gruppe, QPalette::Base, QColor(Fenstergrund));
        for (const QPalette::ColorRole rolle : {QPalette::Button, QPalette::Light, QPalette::Midlight,
                                                QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            farben.setColor(gruppe, rolle, schattierung.color(QPalette::Active, rolle));
    }
    widget->setPalette(farben);
}

}  // namespace steuerelemente
