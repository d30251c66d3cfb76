// SPDX-License-Identifier: MIT
// What every test of the main window shares: a fresh window for each test,
// shown and never left with a busy cursor, and the steps a user takes.
#pragma once

#include <memory>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "plattform/qt/anwendung.h"
#include "primzahl.h"
#include "steuerelemente/zugang.h"
#include "zeilenliste.h"

namespace test {

// How long a window may take to be shown or activated, in milliseconds: a
// bound for a loaded machine with 2 cores, under Xvfb or Wine, not a time
// the tests expect.
inline constexpr int kFensterFrist = 60000;

// The result list's lines as the list holds them.
inline QStringList Zeilen(const TPrimZahl& fenster)
{
    QStringList zeilen;
    const auto& liste = fenster.Liste();
    for (std::size_t i = 0; i < liste.Anzahl(); ++i)
        zeilen << QString::fromStdString(liste.Zeile(i));
    return zeilen;
}

// The colour painted at a point of a widget.
inline QColor Farbe(QWidget* widget, QPoint punkt)
{
    return widget->grab().toImage().pixelColor(punkt * widget->devicePixelRatioF());
}

class Fensterpruefung : public QObject {
    Q_OBJECT

protected slots:
    void init()
    {
        fenster = std::make_unique<TPrimZahl>();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get(), kFensterFrist));
    }
    void cleanup()
    {
        QVERIFY(!QGuiApplication::overrideCursor());  // never left busy
        fenster.reset();
    }

protected:
    // A search as a user starts it: the limit into the field, the listing
    // ticked or not, a click on "suche Primzahlen".
    void Suchen(const QString& grenze, bool anzeigen)
    {
        fenster->EditBis->setText(grenze);
        fenster->PrimAnzeige->setChecked(anzeigen);
        QTest::mouseClick(fenster->ButtonPrim, Qt::LeftButton);
    }

    std::unique_ptr<TPrimZahl> fenster;
};

}  // namespace test

// The test program's entry: the application object the program itself uses,
// with the controls' accessibility as the program sets it up.
#define PRIMZAHL_FENSTERTEST(Klasse)                               \
    int main(int argc, char* argv[])                               \
    {                                                              \
        plattform::Anwendung anwendung(argv[0]);                   \
        steuerelemente::SteuerelementzugangEinrichten();                \
        Klasse test;                                               \
        return QTest::qExec(&test, argc, argv);                    \
    }
