// SPDX-License-Identifier: MIT
#include "dialoge.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include "anwendung.h"
#include "anzeigetext.h"
#include "rahmen.h"

namespace plattform {

namespace {

// A message box that centres itself on the screen once it knows its size.
// Control characters in its text (from the limit field) are shown as the
// field shows them, so that the screen and a screen reader, which cannot be
// given a NUL, read the same.
class Meldung : public QMessageBox {
public:
    Meldung(QWidget* eltern, Icon symbol, const QString& titel, const QString& text)
        : QMessageBox(symbol, titel, WieAngezeigt(text), NoButton, eltern)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent* ereignis) override
    {
        QMessageBox::showEvent(ereignis);
        Zentrieren(this);
    }
};

}  // namespace

void Fehlermeldung(QWidget* eltern, const QString& titel, const QString& text)
{
    NachrichtenschriftSichern();
    Meldung box(eltern, QMessageBox::Critical, titel, text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void Fehlerdialog(QWidget* eltern, const QString& text)
{
    Fehlermeldung(eltern, QStringLiteral("Fehler"), text);
}

bool Bestaetigung(QWidget* eltern, const QString& frage)
{
    NachrichtenschriftSichern();
    Meldung box(eltern, QMessageBox::Question, QStringLiteral("Bestätigung"), frage);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

}  // namespace plattform
