// SPDX-License-Identifier: MIT
#include "start.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace plattform {

namespace {

// The number as Qt reads it; 0 (no scale) where it is none, or not positive.
double PositiveZahl(const QByteArray& wert)
{
    bool ok = false;
    const double zahl = wert.toDouble(&ok);  // as Qt: blanks around it allowed, "inf" a number
    return ok && zahl > 0 ? zahl : 0;
}

QByteArray Text(double zahl)
{
    return QByteArray::number(zahl, 'g', 17);
}

// `zahl` (> 0, maybe infinite) held so that `global` times it is a scale within the bounds.
double Begrenzt(double zahl, double global)
{
    return std::clamp(zahl, kKleinsterMassstab / global, kGroessterMassstab / global);
}

void Setzen(const char* name, const QByteArray& wert)
{
    if (wert.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, wert);
}

}  // namespace

QByteArray GlobalerMassstab(const QByteArray& wert)
{
    const double zahl = PositiveZahl(wert);
    return zahl > 0 ? Text(Begrenzt(zahl, 1)) : QByteArray();
}

QByteArray BildschirmMassstaebe(const QByteArray& liste, double global)
{
    // "1.5;2" by the screens' order, or "NAME=1.5;…" by their names. An entry
    // that Qt passes over stays as it is, so that the others keep their screens.
    QList<QByteArray> eintraege = liste.split(';');
    for (QByteArray& eintrag : eintraege) {
        const qsizetype gleich = eintrag.lastIndexOf('=');
        const double zahl = PositiveZahl(eintrag.mid(gleich + 1));
        if (zahl > 0)
            eintrag = eintrag.left(gleich + 1) + Text(Begrenzt(zahl, global));
    }
    return eintraege.join(';');
}

QByteArray SchriftDpi(const QByteArray& wert, double global)
{
    bool ok = false;
    const int dpi = wert.trimmed().toInt(&ok, 0);  // as Qt reads it: 0x… and 0… too
    if (!ok || dpi <= 0)
        return {};
    return QByteArray::number(std::lround(96 * Begrenzt(dpi / 96.0, global)));
}

void MassstabBegrenzen()
{
    double global = 1;
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const QByteArray wert = GlobalerMassstab(qgetenv("QT_SCALE_FACTOR"));
        Setzen("QT_SCALE_FACTOR", wert);
        if (!wert.isEmpty())
            global = wert.toDouble();
    }
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        Setzen("QT_SCREEN_SCALE_FACTORS",
               BildschirmMassstaebe(qgetenv("QT_SCREEN_SCALE_FACTORS"), global));
    if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
        Setzen("QT_FONT_DPI", SchriftDpi(qgetenv("QT_FONT_DPI"), global));
}

namespace {

QtMessageHandler vorherigeAusgabe = nullptr;

// What decides which display Qt looks for, as the user set it.
QString Anzeigeangaben()
{
    QStringList angaben;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (qEnvironmentVariableIsSet(name))
            angaben << QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name);
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        angaben << QStringLiteral("weder DISPLAY noch WAYLAND_DISPLAY gesetzt");
    return angaben.join(QStringLiteral(", "));
}

// Qt ends a start without a platform plugin with qFatal; its other messages
// pass on as they came.
void StartAusgabe(QtMsgType art, const QMessageLogContext& kontext, const QString& text)
{
    if (art != QtFatalMsg) {
        if (vorherigeAusgabe)
            vorherigeAusgabe(art, kontext, text);
        return;
    }
    const QString meldung =
        QStringLiteral("Primzahlensieb kann kein Fenster öffnen: keine Anzeige erreichbar (%1).\n")
            .arg(Anzeigeangaben());
    std::fputs(meldung.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Nothing is built yet that needs to be taken down.
    std::_Exit(1);
}

}  // namespace

Startwache::Startwache()
{
    vorherigeAusgabe = qInstallMessageHandler(StartAusgabe);
}

Startwache::~Startwache()
{
    qInstallMessageHandler(vorherigeAusgabe);
}

}  // namespace plattform
