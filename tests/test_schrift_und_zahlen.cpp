// What the window takes from the system it runs on: the faces its fonts
// resolve to, and the decimal separator of the user's locale.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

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

    // The time is shown with the separator the user's locale asks for; the
    // expected one is given by the test's caller, who set the locale.
    void Dezimaltrenner()
    {
        const QString erwartet = qEnvironmentVariable("PRIMZAHL_ERWARTETER_TRENNER");
        if (erwartet.isEmpty())
            QSKIP("no locale given");
        Suchen(QStringLiteral("100"), false);
        QCOMPARE(fenster->ErgebnisAnzahl->text(), QStringLiteral("25"));
        const QString zeit = fenster->LabelSek->text();
        QVERIFY2(zeit.size() == 9 && zeit.mid(1, 1) == erwartet && zeit.endsWith(" sek."),
                 qPrintable(zeit));
    }
};

PRIMZAHL_FENSTERTEST(SchriftUndZahlenTest)

#include "test_schrift_und_zahlen.moc"
