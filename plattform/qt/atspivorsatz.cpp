// SPDX-License-Identifier: MIT
#include "atspivorsatz.h"

#ifdef PRIMZAHL_ATSPI
#include <algorithm>
#include <cmath>
#include <optional>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#endif

namespace plattform {

namespace {

#ifdef PRIMZAHL_ATSPI
// Qt 6.4's AT-SPI bridge answers GetChildren with every child, so a list of
// ten million lines would make ten million rows in one call, and a reply of
// hundreds of megabytes; it names the list's role as Qt's, a list, which
// Orca 43 counts child by child (Tabellenrolle); and it gives every place in
// Qt's scaled coordinates, as the interfaces report them, while AT-SPI's
// clients (magnifiers, mouse review) take them in the screen's pixels. This
// stands in front of Qt's handler on the accessibility bus: it answers
// GetChildren of a long list (LangeListe) with the rows in view and its role as a
// table's, and every object's places (Component's, and a text's characters)
// scaled, in one place for all. Everything else, the list's ChildCount and
// each row by its index included, Qt answers as before. Windows' UI
// Automation scales Qt's coordinates itself, and keeps the list's role.
constexpr auto AtspiPfad = "/org/a11y/atspi/accessible";
constexpr auto AtspiNichts = "/org/a11y/atspi/null";

// AT-SPI's coordinate types: from the screen's, the window's or the parent's corner.
enum Bezugsart : uint { AufDemSchirm = 0, ImFenster = 1, ImEltern = 2 };

// How many of the screen's pixels one of Qt's scaled pixels is, and the
// corner Qt scales from: each screen's top left stays where it is.
qreal Massstab(const QAccessibleInterface* zugang, QPoint& ursprung)
{
    const QWindow* fenster = zugang ? zugang->window() : nullptr;
    const QScreen* schirm = fenster ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return 1.0;
    ursprung = schirm->geometry().topLeft();
    return schirm->devicePixelRatio();
}

int Gerundet(qreal wert)
{
    return static_cast<int>(std::lround(wert));
}

// A place on the screen as an interface gives it, in the screen's pixels.
QRect Bildschirmrechteck(const QAccessibleInterface* zugang, QRect rechteck)
{
    QPoint ursprung;
    const qreal faktor = Massstab(zugang, ursprung);
    if (faktor == 1.0 || rechteck.isNull())
        return rechteck;
    const QPoint oben = rechteck.topLeft() - ursprung;
    return {Gerundet(oben.x() * faktor) + ursprung.x(), Gerundet(oben.y() * faktor) + ursprung.y(),
            Gerundet(rechteck.width() * faktor), Gerundet(rechteck.height() * faktor)};
}

// The other way round: a point on the screen in Qt's scaled coordinates.
QPoint AusBildschirmpunkt(const QAccessibleInterface* zugang, QPoint punkt)
{
    QPoint ursprung;
    const qreal faktor = Massstab(zugang, ursprung);
    if (faktor == 1.0)
        return punkt;
    const QPoint ab = punkt - ursprung;
    return QPoint(static_cast<int>(std::floor(ab.x() / faktor)),
                  static_cast<int>(std::floor(ab.y() / faktor))) + ursprung;
}

// Where a coordinate type's coordinates begin, in the screen's pixels.
QPoint Bezugsecke(const QAccessibleInterface* zugang, uint art)
{
    if (art == ImFenster) {
        if (const QWindow* fenster = zugang->window())
            return Bildschirmrechteck(zugang, QRect(fenster->geometry().topLeft(), QSize(1, 1)))
                .topLeft();
    } else if (art == ImEltern) {
        if (const QAccessibleInterface* eltern = zugang->parent())
            return Bildschirmrechteck(eltern, eltern->rect()).topLeft();
    }
    return {};
}

// A rectangle of the interface's in the screen's pixels, from the type's corner.
QRect Ort(const QAccessibleInterface* zugang, const QRect& rechteck, uint art)
{
    if (rechteck.isNull())
        return rechteck;
    return Bildschirmrechteck(zugang, rechteck).translated(-Bezugsecke(zugang, art));
}

// A point a client gives in the type's coordinates, in Qt's on the screen.
QPoint Punkt(const QAccessibleInterface* zugang, int x, int y, uint art)
{
    return AusBildschirmpunkt(zugang, QPoint(x, y) + Bezugsecke(zugang, art));
}

class AtspiVorsatz : public QDBusVirtualObject {
public:
    AtspiVorsatz(QDBusVirtualObject* qt, QObject* eltern) : QDBusVirtualObject(eltern), qt_(qt) {}

    QString introspect(const QString& pfad) const override
    {
        return qt_ ? qt_->introspect(pfad) : QString();
    }
    bool handleMessage(const QDBusMessage& nachricht, const QDBusConnection& verbindung) override
    {
        if (QAccessibleInterface* zugang = Zugang(nachricht.path()); zugang && zugang->isValid()) {
            const QString schnittstelle = nachricht.interface();
            const QString methode = nachricht.member();
            if (schnittstelle == QLatin1StringView("org.a11y.atspi.Accessible"))
                if (const auto* liste = dynamic_cast<const LangeListe*>(zugang)) {
                    if (methode == QLatin1StringView("GetChildren"))
                        return KinderSenden(*liste, nachricht, verbindung);
                    if (const auto antwort = Tabellenrolle(methode))
                        return verbindung.send(nachricht.createReply(*antwort));
                }
            if (schnittstelle == QLatin1StringView("org.a11y.atspi.Component"))
                if (const auto antwort = Komponente(zugang, methode, nachricht.arguments(), verbindung))
                    return verbindung.send(nachricht.createReply(*antwort));
            if (schnittstelle == QLatin1StringView("org.a11y.atspi.Text") && zugang->textInterface())
                if (const auto antwort = Text(zugang, methode, nachricht.arguments()))
                    return verbindung.send(nachricht.createReply(*antwort));
        }
        return qt_ && qt_->handleMessage(nachricht, verbindung);
    }

private:
    static QAccessibleInterface* Zugang(const QString& pfad)
    {
        const QString vorne = QLatin1StringView(AtspiPfad) + QLatin1Char('/');
        if (!pfad.startsWith(vorne))
            return nullptr;
        bool zahl = false;
        const QAccessible::Id id = pfad.mid(vorne.size()).toUInt(&zahl);
        return zahl ? QAccessible::accessibleInterface(id) : nullptr;
    }

    // An object reference as Qt's bridge registered its type: (bus name, path).
    static void Bezug(QDBusArgument& ziel, const QDBusConnection& verbindung,
                      QAccessibleInterface* zugang)
    {
        ziel.beginStructure();
        ziel << verbindung.baseService()
             << QDBusObjectPath(zugang ? QLatin1StringView(AtspiPfad) + QLatin1Char('/') +
                                             QString::number(QAccessible::uniqueId(zugang))
                                       : QString::fromLatin1(AtspiNichts));
        ziel.endStructure();
    }

    static QVariant Struktur(const QRect& r)
    {
        QDBusArgument ort;
        ort.beginStructure();
        ort << r.x() << r.y() << r.width() << r.height();
        ort.endStructure();
        return QVariant::fromValue(ort);
    }

    // The list's role on this bus: a table (of one column). Orca 43 counts
    // the items of a list (or list box) it enters by asking each child for
    // its role, one request after another: minutes at a million lines, hours
    // at ten million, with the screen reader mute all the while. A table's
    // rows it takes from Table's NRows, one request, as for GTK's list views,
    // which are tables here too. None for other calls.
    static std::optional<QList<QVariant>> Tabellenrolle(const QString& methode)
    {
        constexpr uint Tabelle = 55;  // ATSPI_ROLE_TABLE
        if (methode == QLatin1StringView("GetRole"))
            return QList<QVariant>{Tabelle};
        if (methode == QLatin1StringView("GetRoleName"))
            return QList<QVariant>{QStringLiteral("table")};
        if (methode == QLatin1StringView("GetLocalizedRoleName"))  // as Qt's bridge names it
            return QList<QVariant>{QCoreApplication::translate("QSpiAccessibleBridge", "table")};
        return std::nullopt;
    }

    // Component's calls with the places in the screen's pixels; none for a
    // call with other arguments, which Qt then answers.
    static std::optional<QList<QVariant>> Komponente(QAccessibleInterface* zugang,
                                                     const QString& methode,
                                                     const QList<QVariant>& a,
                                                     const QDBusConnection& verbindung)
    {
        if (methode == QLatin1StringView("GetExtents") && a.size() == 1)
            return QList<QVariant>{Struktur(Ort(zugang, zugang->rect(), a[0].toUInt()))};
        if (methode == QLatin1StringView("GetPosition") && a.size() == 1) {
            const QRect ort = Ort(zugang, zugang->rect(), a[0].toUInt());
            return QList<QVariant>{ort.x(), ort.y()};
        }
        if (methode == QLatin1StringView("GetSize") && a.isEmpty()) {
            const QRect ort = Ort(zugang, zugang->rect(), AufDemSchirm);
            return QList<QVariant>{ort.width(), ort.height()};
        }
        if (a.size() != 3)
            return std::nullopt;
        const uint art = a[2].toUInt();
        if (methode == QLatin1StringView("Contains")) {
            const QPoint punkt = QPoint(a[0].toInt(), a[1].toInt()) + Bezugsecke(zugang, art);
            return QList<QVariant>{Bildschirmrechteck(zugang, zugang->rect()).contains(punkt)};
        }
        if (methode == QLatin1StringView("GetAccessibleAtPoint")) {
            // The innermost descendant there, as Qt's bridge walks it.
            const QPoint punkt = Punkt(zugang, a[0].toInt(), a[1].toInt(), art);
            QAccessibleInterface* gefunden = nullptr;
            QAccessibleInterface* kind = zugang->childAt(punkt.x(), punkt.y());
            for (int tiefe = 0; kind && kind != gefunden && tiefe < 64; ++tiefe) {
                gefunden = kind;
                kind = kind->childAt(punkt.x(), punkt.y());
            }
            QDBusArgument bezug;
            Bezug(bezug, verbindung, gefunden);
            return QList<QVariant>{QVariant::fromValue(bezug)};
        }
        return std::nullopt;
    }

    // Text's calls that give or take a place on the screen.
    static std::optional<QList<QVariant>> Text(QAccessibleInterface* zugang, const QString& methode,
                                               const QList<QVariant>& a)
    {
        QAccessibleTextInterface* text = zugang->textInterface();
        if (methode == QLatin1StringView("GetCharacterExtents") && a.size() == 2) {
            const QRect ort = Ort(zugang, text->characterRect(a[0].toInt()), a[1].toUInt());
            return QList<QVariant>{ort.x(), ort.y(), ort.width(), ort.height()};
        }
        if (methode == QLatin1StringView("GetRangeExtents") && a.size() == 3) {
            const int ende = std::min(a[1].toInt(), text->characterCount());
            QRect alle;
            for (int offset = std::max(a[0].toInt(), 0); offset < ende; ++offset)
                alle |= text->characterRect(offset);
            const QRect ort = Ort(zugang, alle, a[2].toUInt());
            return QList<QVariant>{ort.x(), ort.y(), ort.width(), ort.height()};
        }
        if (methode == QLatin1StringView("GetOffsetAtPoint") && a.size() == 3) {
            const QPoint punkt = Punkt(zugang, a[0].toInt(), a[1].toInt(), a[2].toUInt());
            return QList<QVariant>{text->offsetAtPoint(punkt)};
        }
        return std::nullopt;
    }

    static bool KinderSenden(const LangeListe& liste, const QDBusMessage& nachricht,
                             const QDBusConnection& verbindung)
    {
        // The reply's type as Qt's bridge registered it: an array of references.
        const QMetaType bezug = QMetaType::fromName("QSpiObjectReference");
        if (!bezug.isValid())
            return false;
        QDBusArgument kinder;
        kinder.beginArray(bezug);
        for (QAccessibleInterface* zeile : liste.ZeilenImBlick())
            Bezug(kinder, verbindung, zeile);
        kinder.endArray();
        return verbindung.send(nachricht.createReply(QVariant::fromValue(kinder)));
    }

    QPointer<QDBusVirtualObject> qt_;
};

// Puts AtspiVorsatz in front of Qt's bridge, once that is on the
// accessibility bus; false until then.
bool VorsatzEinsetzen()
{
    QDBusConnection bus(QStringLiteral("a11y"));  // the name Qt's bridge gives it
    if (!bus.isConnected())
        return false;
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(QLatin1StringView(AtspiPfad)));
    if (!qt)
        return false;
    bus.unregisterObject(QLatin1StringView(AtspiPfad));
    auto* vorne = new AtspiVorsatz(qt, qApp);
    if (!bus.registerVirtualObject(QLatin1StringView(AtspiPfad), vorne, QDBusConnection::SubPath)) {
        delete vorne;
        bus.registerVirtualObject(QLatin1StringView(AtspiPfad), qt, QDBusConnection::SubPath);
        return false;
    }
    return true;
}

// Puts AtspiVorsatz in front of Qt's bridge outside the handling of a
// message; while the bridge is not on the bus yet, tried again each time the
// event loop is about to wait: Qt's bridge registers itself in the handling
// of one event, and a client's first request comes as another after it, so
// that no client ever sees the list's role as Qt's (a list, which a reader
// would then keep and count child by child).
void VorsatzEinrichten()
{
    static bool eingerichtet = false;
    static bool angestossen = false;
    if (eingerichtet || angestossen || !qApp)
        return;
    angestossen = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if ((eingerichtet = VorsatzEinsetzen()))
                return;
            auto* schleife = QAbstractEventDispatcher::instance(qApp->thread());
            if (!schleife)
                return;
            static QMetaObject::Connection warten;
            warten = QObject::connect(schleife, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
                if ((eingerichtet = VorsatzEinsetzen()))
                    QObject::disconnect(warten);
            });
        },
        Qt::QueuedConnection);
}
#else
void VorsatzEinrichten() {}
#endif

}  // namespace

void AtspiVorsatzEinrichten()
{
    VorsatzEinrichten();
}

}  // namespace plattform
