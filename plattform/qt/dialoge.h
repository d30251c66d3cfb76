// SPDX-License-Identifier: MIT
// The program's modal dialogs, its application-wide cursor and the default
// error report, on Qt.
#pragma once

#include <exception>

#include <QString>

#include "plattform/mauszeiger.h"

class QWidget;

namespace plattform {

// Error kind: caption "Fehler", error symbol, the single button "OK" (default
// and escape button at once), centred on the screen. Returns once closed.
void Fehlerdialog(QWidget* eltern, const QString& text);

// Confirmation kind: caption "Bestätigung", question symbol, "&Ja" (default)
// and "&Nein" (escape). True only for "&Ja".
bool Bestaetigung(QWidget* eltern, const QString& frage);

// The default error report: headed by the application's name, stop symbol,
// the error's text with the full-stop rule, OK.
void Fehlerbericht(const QString& text);
// The text the report shows for an exception.
QString Fehlertext(const std::exception_ptr& fehler);

// Moves a top-level widget so that its frame is centred on its screen.
void Zentrieren(QWidget* fenster);

// Busy or default; setting the shape it already has does nothing.
void AnwendungsCursor(Mauszeiger zeiger);

}  // namespace plattform
