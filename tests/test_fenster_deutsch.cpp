// SPDX-License-Identifier: MIT
// Qt's own texts in the window are German whatever the system's language:
// the limit field's context menu with its key names, and Qt's standard
// buttons. CTest runs this under several languages (LANG, LC_ALL).
#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequence>
#include <QMenu>

#include "fensterpruefung.h"

class DeutschTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInfo("LANG=%s LC_ALL=%s, system locale %s", qgetenv("LANG").constData(),
              qgetenv("LC_ALL").constData(), qPrintable(QLocale::system().name()));
        // The translation travels inside the program, not beside it.
        QVERIFY(QFile::exists(QStringLiteral(":/uebersetzungen/qtbase_de.qm")));
    }

    void ContextMenuOfTheLimitField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("taste");  // a QKeySequence::StandardKey, or 0 for none
        QTest::addColumn<QString>("tastenname");  // as shown, where it is the same everywhere
        QTest::newRow("undo") << "&Rückgängig" << int(QKeySequence::Undo) << "Strg+Z";
        QTest::newRow("redo") << "Wieder&herstellen" << int(QKeySequence::Redo) << "";
        QTest::newRow("cut") << "&Ausschneiden" << int(QKeySequence::Cut) << "Strg+X";
        QTest::newRow("copy") << "&Kopieren" << int(QKeySequence::Copy) << "Strg+C";
        QTest::newRow("paste") << "Einf&ügen" << int(QKeySequence::Paste) << "Strg+V";
        QTest::newRow("delete") << "Löschen" << 0 << "";
        QTest::newRow("select all") << "Alles auswählen" << int(QKeySequence::SelectAll)
                                    << "Strg+A";
    }

    // The menu a right click opens on the window's limit field.
    void ContextMenuOfTheLimitField()
    {
        QFETCH(QString, name);
        QFETCH(int, taste);
        QFETCH(QString, tastenname);

        QLineEdit* feld = fenster->EditBis;
        feld->selectAll();  // so that every action applies
        const QPoint mitte = feld->rect().center();
        QContextMenuEvent klick(QContextMenuEvent::Mouse, mitte, feld->mapToGlobal(mitte));
        QApplication::sendEvent(feld, &klick);
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menue);

        QStringList namen;
        QString gefunden;
        for (const QAction* eintrag : menue->actions()) {
            if (eintrag->isSeparator())
                continue;
            const QString text = eintrag->text();
            namen << text.section(u'\t', 0, 0);
            if (text.section(u'\t', 0, 0) == name)
                gefunden = text;
        }
        menue->close();
        QVERIFY2(!gefunden.isEmpty(), qPrintable(namen.join(u", ")));

        // The key's name follows the tab, in German ("Strg", never "Ctrl").
        const QString tasten = gefunden.section(u'\t', 1);
        if (taste == 0) {
            QCOMPARE(tasten, QString());
            return;
        }
        const QKeySequence bindung(static_cast<QKeySequence::StandardKey>(taste));
        QCOMPARE(tasten, bindung.toString(QKeySequence::NativeText));
        QVERIFY2(tasten.startsWith(QStringLiteral("Strg+")), qPrintable(tasten));
        QVERIFY(!tasten.contains(QStringLiteral("Ctrl")) && !tasten.contains(QStringLiteral("Shift")));
        if (!tastenname.isEmpty())
            QCOMPARE(tasten, tastenname);
    }

    void KeyNames_data()
    {
        QTest::addColumn<QKeySequence>("tasten");
        QTest::addColumn<QString>("name");
        QTest::newRow("shift") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << "Umschalt+Entf";
        QTest::newRow("ctrl, backspace") << QKeySequence(Qt::CTRL | Qt::Key_Backspace)
                                         << "Strg+Rücktaste";
        QTest::newRow("insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << "Umschalt+Einfg";
        QTest::newRow("page down") << QKeySequence(Qt::Key_PageDown) << "Bild abwärts";
    }

    void KeyNames()
    {
        QFETCH(QKeySequence, tasten);
        QFETCH(QString, name);
        QCOMPARE(tasten.toString(QKeySequence::NativeText), name);
    }

    void StandardButtons_data()
    {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("text");
        QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "&Ja";
        QTest::newRow("no") << int(QDialogButtonBox::No) << "&Nein";
        QTest::newRow("ok") << int(QDialogButtonBox::Ok) << "OK";
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "Abbrechen";
        QTest::newRow("close") << int(QDialogButtonBox::Close) << "Schließen";
        QTest::newRow("help") << int(QDialogButtonBox::Help) << "Hilfe";
    }

    // The texts Qt supplies for its standard buttons (message boxes, dialogs).
    void StandardButtons()
    {
        QFETCH(int, knopf);
        QFETCH(QString, text);
        const auto art = static_cast<QDialogButtonBox::StandardButton>(knopf);
        QDialogButtonBox leiste(art);
        QCOMPARE(leiste.button(art)->text(), text);
    }
};

PRIMZAHL_FENSTERTEST(DeutschTest)

#include "test_fenster_deutsch.moc"
