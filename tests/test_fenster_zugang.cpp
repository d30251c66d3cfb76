// SPDX-License-Identifier: MIT
// What a screen reader meets: the controls' names and roles, and the list's lines.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>

#include <random>
#include <vector>

#include "dialogantwort.h"
#include "fensterpruefung.h"
#include "prozessspeicher.h"
#include "referenz.h"

class ZugangTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    // Screen readers see every control's name and role, and the list's lines.
    void ControlsAreAccessible()
    {
        struct Fall {
            QWidget* widget;
            QString name;
            QAccessible::Role rolle;
        };
        const Fall faelle[] = {
            {fenster->EditBis, "bis", QAccessible::EditableText},
            {fenster->ButtonPrim, "suche Primzahlen", QAccessible::Button},
            {fenster->Ende, "Ende", QAccessible::Button},
            {fenster->PrimAnzeige, "Primzahlen anzeigen", QAccessible::CheckBox},
            {fenster->ListBoxPrim, "Primzahlen", QAccessible::List},
            {fenster->LabelGrenze, "2 - 999999999", QAccessible::StaticText},
            {fenster->LabelUeberschrift, "Primzahlensieb des Eratosthenes", QAccessible::StaticText},
        };
        for (const Fall& fall : faelle) {
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(fall.widget);
            QVERIFY(zugang);
            QCOMPARE(zugang->text(QAccessible::Name), fall.name);
            QCOMPARE(zugang->role(), fall.rolle);
        }
        Suchen("30", true);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(fenster->ListBoxPrim);
        QCOMPARE(liste->childCount(), 2);
        QCOMPARE(liste->child(1)->text(QAccessible::Name), QStringLiteral(" 13 17 19 23 29"));
    }

    // The window is a frame, announced by its title.
    void TheWindowIsAFrame()
    {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(fenster.get());
        QCOMPARE(zugang->role(), QAccessible::Window);
        QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Kornalis 2001"));
        QCOMPARE(zugang->indexOfChild(QAccessible::queryAccessibleInterface(fenster->ListBoxPrim)),
                 zugang->childCount() - 3);  // its controls are its children, in stacking order
        // A plain control stays what it is.
        QWidget ohneTitel(fenster.get());
        QCOMPARE(QAccessible::queryAccessibleInterface(&ohneTitel)->role(), QAccessible::Client);
    }

    // Only the list with the focus has a focused row: with the focus in the
    // limit field, a screen reader must not announce the list's current row.
    void AFocusedRowOnlyWhileTheListHasTheFocus()
    {
        Suchen("1000", true);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(fenster->ListBoxPrim);
        QTest::mouseClick(fenster->ListBoxPrim->viewport(), Qt::LeftButton, {},
                          fenster->ListBoxPrim->Zeilenrechteck(3).center());
        QAccessibleInterface* zeile = liste->child(3);
        QVERIFY(zeile->state().focused);
        QCOMPARE(liste->focusChild(), zeile);
        QTest::mouseClick(fenster->EditBis, Qt::LeftButton);
        QVERIFY(fenster->EditBis->hasFocus());
        QVERIFY(zeile->state().selected);
        QVERIFY(!zeile->state().focused);
        QVERIFY(!liste->focusChild());
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(fenster->EditBis);
        QVERIFY(feld->state().focused);
    }
};

PRIMZAHL_FENSTERTEST(ZugangTest)

#include "test_fenster_zugang.moc"
