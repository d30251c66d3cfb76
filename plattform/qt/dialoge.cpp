// SPDX-License-Identifier: MIT
#include "dialoge.h"

#include <new>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "feldzugang.h"
#include "plattform/fehler.h"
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

// A critical message whose single "OK" is default and escape button at once.
void MitOkZeigen(QWidget* eltern, const QString& titel, const QString& text)
{
    Meldung box(eltern, QMessageBox::Critical, titel, text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void Fehlerdialog(QWidget* eltern, const QString& text)
{
    MitOkZeigen(eltern, QStringLiteral("Fehler"), text);
}

bool Bestaetigung(QWidget* eltern, const QString& frage)
{
    Meldung box(eltern, QMessageBox::Question, QStringLiteral("Bestätigung"), frage);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

void Fehlerbericht(const QString& text)
{
    MitOkZeigen(QApplication::activeWindow(), QCoreApplication::applicationName(),
                QString::fromStdString(MitSchlusspunkt(text.toStdString())));
}

QString Fehlertext(const std::exception_ptr& fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const Fehler& f) {
        return QString::fromUtf8(f.Text().data(), static_cast<qsizetype>(f.Text().size()));
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8(Fehlervorlage(Fehlerart::Speichermangel));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void Zentrieren(QWidget* fenster)
{
    const QScreen* bildschirm =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    // Before the first show Qt does not know the frame yet; the window
    // manager may tell it, so that the window appears in its place at once.
    const QRect innen = fenster->geometry();
    const QRect bekannt = fenster->frameGeometry();
    const QMargins rand = AngekuendigterRahmen(fenster).value_or(
        QMargins(innen.left() - bekannt.left(), innen.top() - bekannt.top(),
                 bekannt.right() - innen.right(), bekannt.bottom() - innen.bottom()));
    QRect rahmen = innen.marginsAdded(rand);
    rahmen.moveCenter(bildschirm->availableGeometry().center());
    fenster->setGeometry(rahmen.marginsRemoved(rand));
}

void AnwendungsCursor(Mauszeiger zeiger)
{
    const bool beschaeftigt = QGuiApplication::overrideCursor() != nullptr;
    if (zeiger == Mauszeiger::crHourGlass && !beschaeftigt)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (zeiger == Mauszeiger::crDefault && beschaeftigt)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace plattform
