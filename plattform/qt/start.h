// SPDX-License-Identifier: MIT
// What Qt reads before the first window is shown: its scale settings from
// the environment, bounded to what a desktop offers, and a start without a
// usable display, which Qt ends with an abort, ended with a German message
// and status 1 instead.
#pragma once

#include <QByteArray>

namespace plattform {

// The scale a desktop offers, from half size to 500 % (Windows' largest
// setting, where the window still fits a 4K screen): Qt's scale settings are
// held to it.
inline constexpr double kKleinsterMassstab = 0.5;
inline constexpr double kGroessterMassstab = 5.0;

// A scale setting as Qt reads it (a number, or a list of them) bounded so that
// with `global` (QT_SCALE_FACTOR's own bounded value, 1 without it) the scale
// lies within the bounds above. Empty where the value is no positive number:
// Qt then takes the screen's own scale, as without the setting.
QByteArray GlobalerMassstab(const QByteArray& wert);
QByteArray BildschirmMassstaebe(const QByteArray& liste, double global);  // QT_SCREEN_SCALE_FACTORS
QByteArray SchriftDpi(const QByteArray& wert, double global);             // QT_FONT_DPI, 96 = scale 1

// Rewrites QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI in the
// process's environment with the values above; before the application exists.
void MassstabBegrenzen();

// While it lives (the application's construction), a failure to open any
// window (no platform plugin could be started: no display, an unknown
// QT_QPA_PLATFORM) ends the program with the German message on standard
// error and status 1, not with Qt's abort.
class Startwache {
public:
    Startwache();
    ~Startwache();
    Startwache(const Startwache&) = delete;
    Startwache& operator=(const Startwache&) = delete;
};

}  // namespace plattform
