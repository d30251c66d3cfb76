// SPDX-License-Identifier: MIT
// The program's modal dialogs on Qt (the default error report, which shows
// one of them, is fehlerbericht.h).
#pragma once

#include <QString>

class QWidget;

namespace plattform {

// Error kind: caption "Fehler", error symbol, the single button "OK" (default
// and escape button at once), centred on the screen. Returns once closed.
void Fehlerdialog(QWidget* eltern, const QString& text);

// Confirmation kind: caption "Bestätigung", question symbol, "&Ja" (default)
// and "&Nein" (escape). True only for "&Ja".
bool Bestaetigung(QWidget* eltern, const QString& frage);

// A critical message headed `titel` whose single "OK" is default and escape
// button at once, centred on the screen: the error kind and the default error
// report. Returns once closed.
void Fehlermeldung(QWidget* eltern, const QString& titel, const QString& text);

}  // namespace plattform
