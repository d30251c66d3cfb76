// SPDX-License-Identifier: MIT
// What the window takes from the system it runs on: the faces its fonts and
// Qt's dialogs and menus resolve to, and the decimal separator of the user's locale.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

#ifndef _WIN32
#include <locale.h>
#endif

#include "dialogantwort.h"
#include "fensterpruefung.h"

class SchriftUndZahlenTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:

    // A face the layout names is used where the system has it as an outline
    // font; otherwise its first substitute that the system has.
    void Schriften_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("familie");
        QTest::newRow("EditBis") << "EditBis" << "MS Sans Serif";
        QTest::newRow("ButtonPrim") << "ButtonPrim" << "MS Sans Serif";
        QTest::newRow("ListBoxPrim") << "ListBoxPrim" << "Courier New";
    }

    void Schriften()
    {
        QFETCH(QString, name);
        QFETCH(QString, familie);
        auto* widget = fenster->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->font().family(), familie);

        QString erwartet;
        for (const QString& kandidat : QStringList{familie} + QFont::substitutes(familie)) {
            if (QFontDatabase::hasFamily(kandidat) && QFontDatabase::isSmoothlyScalable(kandidat)) {
                erwartet = kandidat;
                break;
            }
        }
        if (erwartet.isEmpty())
            QSKIP(qPrintable("none of the faces for " + familie + " is installed"));
        const QFontInfo info(widget->font());
        QCOMPARE(info.family().toLower(), erwartet.toLower());  // substitutes are kept lower-case
        QVERIFY(info.bold());
    }

    void DialogsAndMenus_data()
    {
        QTest::addColumn<QString>("was");
        QTest::newRow("Bestätigung") << "Bestätigung";
        QTest::newRow("Fehler") << "Fehler";
        QTest::newRow("default error report") << "Bericht";
        QTest::newRow("the field's context menu") << "Menü";
    }

    // Qt's own dialogs and menus are drawn in the application's default font:
    // a proportional face, whatever faces the system has (the run with only
    // the scripts' fonts shows it).
    void DialogsAndMenus()
    {
        QFETCH(QString, was);
        QFont schrift;
        if (was == QString::fromUtf8("Menü")) {
            QLineEdit* feld = fenster->EditBis;
            QContextMenuEvent ereignis(QContextMenuEvent::Keyboard, feld->rect().center(),
                                       feld->mapToGlobal(feld->rect().center()));
            QApplication::sendEvent(feld, &ereignis);
            QWidget* menue = QApplication::activePopupWidget();
            QVERIFY(menue);
            schrift = menue->font();
            menue->close();
        } else {
            test::Dialogantwort antwort(was == QString::fromUtf8("Bestätigung") ? "&Nein" : "OK");
            if (was == QString::fromUtf8("Bestätigung"))
                fenster->close();
            else
                Suchen(was == "Fehler" ? QString() : QStringLiteral("abc"), false);
            QVERIFY(antwort.Beantwortet());
            schrift = antwort.schrift;
        }
        const QFontInfo info(schrift);
        const QFontMetrics masse(schrift);
        QVERIFY2(!info.fixedPitch(), qPrintable(info.family()));
        QVERIFY2(masse.horizontalAdvance(QStringLiteral("iiii")) <
                     masse.horizontalAdvance(QStringLiteral("MMMM")),
                 qPrintable(info.family()));
        qInfo("%s", qPrintable(info.family()));
    }

    // The window is made with the application's font set to its edit's face
    // for a moment; it leaves that font, which Qt's dialogs and menus take,
    // with the size and weight it had (only a proportional face may come in).
    void ApplicationFontStays()
    {
        const TPrimZahl weiteres;
        const QFont schrift = QGuiApplication::font();
        QCOMPARE(schrift.pixelSize(), anwendungsschrift_.pixelSize());
        QCOMPARE(schrift.pointSizeF(), anwendungsschrift_.pointSizeF());
        QCOMPARE(schrift.weight(), anwendungsschrift_.weight());
    }

    // The time is shown with the separator of the user's regional settings;
    // the expected one is given by the test's caller, who set the locale.
    void Dezimaltrenner()
    {
        const QString erwartet = qEnvironmentVariable("PRIMZAHL_ERWARTETER_TRENNER");
        if (erwartet.isEmpty())
            QSKIP("no locale given");
#ifndef _WIN32
        // A locale the tests could not build (no package locales) is not this
        // program's fault; the case of a missing one needs it missing.
        const locale_t zahlen = newlocale(LC_NUMERIC_MASK, "", nullptr);
        const bool fehlen = qEnvironmentVariableIsSet("PRIMZAHL_GEBIETSSCHEMA_FEHLT");
        const QByteArray name = qgetenv("LC_ALL") + qgetenv("LC_NUMERIC");
        if (zahlen != locale_t{})
            freelocale(zahlen);
        if ((zahlen == locale_t{}) != fehlen)
            QSKIP(qPrintable("the locale " + name + (fehlen ? " is installed" : " could not be built")));
#endif
        Suchen(QStringLiteral("100"), false);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("25"));
        const QString zeit = fenster->LabelSek->text();
        const QRegularExpression form("^0" + QRegularExpression::escape(erwartet) + "\\d\\d sek\\.$");
        QVERIFY2(form.match(zeit).hasMatch(), qPrintable(zeit));
    }

private:
    const QFont anwendungsschrift_ = QGuiApplication::font();  // before any window is made
};

PRIMZAHL_FENSTERTEST(SchriftUndZahlenTest)

#include "test_schrift_und_zahlen.moc"
