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
};

PRIMZAHL_FENSTERTEST(ZugangTest)

#include "test_fenster_zugang.moc"
