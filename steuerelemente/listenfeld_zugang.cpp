// SPDX-License-Identifier: MIT
#include "listenfeld_zugang.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef PRIMZAHL_ATSPI
#include <QAbstractEventDispatcher>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#endif

#include "listenfeld.h"

namespace plattform {

namespace {

// One row as screen readers see it: made when asked for, it refers to the
// list and its row number only.
class ZeilenZugang : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface {
public:
    ZeilenZugang(Listenfeld* feld, int zeile) : feld_(feld), zeile_(zeile) {}

    bool isValid() const override { return feld_ && zeile_ < feld_->Anzahl(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return feld_ ? feld_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(feld_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text art) const override
    {
        return art == QAccessible::Name && isValid() ? feld_->Text(zeile_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = feld_->Zeilenrechteck(zeile_);
        return {feld_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        if (!isValid()) {
            zustand.invalid = true;
            return zustand;
        }
        zustand.selectable = true;
        zustand.focusable = true;
        zustand.selected = feld_->AusgewaehlteZeile() == zeile_;
        zustand.focused = feld_->FokusZeile() == zeile_;
        // A row scrolled out of view is offscreen, not invisible: clients
        // that skip invisible children (UI Automation's) still reach it.
        if (!feld_->isVisible())
            zustand.invisible = true;
        else if (!feld_->viewport()->rect().intersects(feld_->Zeilenrechteck(zeile_)))
            zustand.offscreen = true;
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (art == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A one-column table's cell.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return zeile_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Selecting the row, as a click on it does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& aktion) override
    {
        if (aktion != toggleAction() || !isValid())
            return;
        if (feld_->AusgewaehlteZeile() == zeile_)
            feld_->AuswahlSetzen(-1);
        else
            feld_->Waehlen(zeile_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Zeile() const noexcept { return zeile_; }

private:
    QPointer<Listenfeld> feld_;
    int zeile_;
};

// The list: role list, each of its lines a child. Of the rows asked for, the
// most recently asked ListenzugangBehalteneZeilen are kept (and the current
// and the selected one, which events name), each registered with Qt's
// accessibility cache; the others are dropped, and made anew when asked again.
class ListenZugang : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListenZugang(Listenfeld* feld) : QAccessibleWidget(feld, QAccessible::List)
    {
        AtspiVorsatzEinrichten();
    }
    ~ListenZugang() override { Vergessen(); }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    // While a row is the focus, it alone is focused, as in the platform's list box.
    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        if (Feld()->FokusZeile() >= 0)
            zustand.focused = false;
        return zustand;
    }

    int childCount() const override { return Feld()->Anzahl(); }
    QAccessibleInterface* child(int zeile) const override
    {
        if (zeile < 0 || zeile >= Feld()->Anzahl())
            return nullptr;
        if (const auto gefunden = zeilen_.find(zeile); gefunden != zeilen_.end()) {
            reihe_.splice(reihe_.begin(), reihe_, gefunden->second.second);
            return QAccessible::accessibleInterface(gefunden->second.first);
        }
        auto* zugang = new ZeilenZugang(Feld(), zeile);
        reihe_.push_front(zeile);
        zeilen_.emplace(zeile, std::pair(QAccessible::registerAccessibleInterface(zugang),
                                         reihe_.begin()));
        Aufraeumen();
        return zugang;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        const auto* zeile = dynamic_cast<const ZeilenZugang*>(kind);
        return zeile && zeile->isValid() && zeile->parent() == this ? zeile->Zeile() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(Feld()->ZeileBei(Feld()->viewport()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override { return child(Feld()->FokusZeile()); }

    // The list as a table of one column.
    QAccessibleInterface* cellAt(int zeile, int spalte) const override
    {
        return spalte == 0 ? child(zeile) : nullptr;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return Feld()->Anzahl(); }
    int selectedCellCount() const override { return Feld()->AusgewaehlteZeile() < 0 ? 0 : 1; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (QAccessibleInterface* zeile = child(Feld()->AusgewaehlteZeile()))
            return {zeile};
        return {};
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        if (Feld()->AusgewaehlteZeile() < 0)
            return {};
        return {Feld()->AusgewaehlteZeile()};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int zeile) const override { return zeile == Feld()->AusgewaehlteZeile(); }
    bool selectRow(int zeile) override
    {
        if (zeile < 0 || zeile >= Feld()->Anzahl())
            return false;
        Feld()->Waehlen(zeile);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int zeile) override
    {
        if (zeile != Feld()->AusgewaehlteZeile())
            return false;
        Feld()->AuswahlSetzen(-1);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* ereignis) override
    {
        if (ereignis->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            Vergessen();
    }

    // The rows in view, for a client that asks for all children at once.
    QList<QAccessibleInterface*> ZeilenImBlick() const
    {
        QList<QAccessibleInterface*> zeilen;
        const int erste = Feld()->ErsteSichtbareZeile();
        for (int zeile = erste; zeile <= erste + Feld()->SichtbareZeilen(); ++zeile)
            if (QAccessibleInterface* zugang = child(zeile))
                zeilen.append(zugang);
        return zeilen;
    }

private:
    Listenfeld* Feld() const { return static_cast<Listenfeld*>(widget()); }

    // Drops the rows asked for longest ago, but the current and the selected one.
    void Aufraeumen() const
    {
        auto zeile = reihe_.end();
        while (zeilen_.size() > ListenzugangBehalteneZeilen && zeile != reihe_.begin()) {
            --zeile;
            if (*zeile == Feld()->AktuelleZeile() || *zeile == Feld()->AusgewaehlteZeile())
                continue;
            const auto eintrag = zeilen_.find(*zeile);
            QAccessible::deleteAccessibleInterface(eintrag->second.first);
            zeilen_.erase(eintrag);
            zeile = reihe_.erase(zeile);
        }
    }

    void Vergessen()
    {
        for (const auto& [zeile, eintrag] : zeilen_)
            QAccessible::deleteAccessibleInterface(eintrag.first);
        zeilen_.clear();
        reihe_.clear();
    }

    mutable std::list<int> reihe_;  // most recently asked for first
    mutable std::unordered_map<int, std::pair<QAccessible::Id, std::list<int>::iterator>> zeilen_;
};

#ifdef PRIMZAHL_ATSPI
// Qt 6.4's AT-SPI bridge answers GetChildren with every child, so a list of
// ten million lines would make ten million rows in one call, and a reply of
// hundreds of megabytes; it names the list's role as Qt's, a list, which
// Orca 43 counts child by child (Tabellenrolle); and it gives every place in
// Qt's scaled coordinates, as the interfaces report them, while AT-SPI's
// clients (magnifiers, mouse review) take them in the screen's pixels. This
// stands in front of Qt's handler on the accessibility bus: it answers
// GetChildren of a Listenfeld with the rows in view and its role as a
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
                if (const auto* liste = dynamic_cast<ListenZugang*>(zugang)) {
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

    static bool KinderSenden(const ListenZugang& liste, const QDBusMessage& nachricht,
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

QAccessibleInterface* ZugangFuer(const QString& klasse, QObject* objekt)
{
    if (klasse != QLatin1StringView(Listenfeld::staticMetaObject.className()))
        return nullptr;
    auto* feld = qobject_cast<Listenfeld*>(objekt);
    return feld ? new ListenZugang(feld) : nullptr;
}

void ModellMelden(Listenfeld* feld, QAccessibleTableModelChangeEvent::ModelChangeType art,
                  int erste, int letzte)
{
    if (!QAccessible::isActive())
        return;
    AtspiVorsatzEinrichten();
    QAccessibleTableModelChangeEvent ereignis(feld, art);
    ereignis.setFirstRow(erste);
    ereignis.setLastRow(letzte);
    ereignis.setFirstColumn(0);
    ereignis.setLastColumn(0);
    QAccessible::updateAccessibility(&ereignis);
}

}  // namespace

void AtspiVorsatzEinrichten()
{
    VorsatzEinrichten();
}

void ListenzugangEinrichten()
{
    static const bool eingerichtet = (QAccessible::installFactory(&ZugangFuer), true);
    (void)eingerichtet;
}

void ZeileMelden(Listenfeld* feld, QAccessible::Event art, int zeile)
{
    if (!QAccessible::isActive())
        return;
    AtspiVorsatzEinrichten();  // the bridge may have come after the list's interface
    QAccessibleEvent ereignis(feld, art);
    ereignis.setChild(zeile);
    QAccessible::updateAccessibility(&ereignis);
}

void ZeilenGeleertMelden(Listenfeld* feld)
{
    ModellMelden(feld, QAccessibleTableModelChangeEvent::ModelReset, 0, 0);
}

void ZeilenAngefuegtMelden(Listenfeld* feld, int erste, int letzte)
{
    ModellMelden(feld, QAccessibleTableModelChangeEvent::RowsInserted, erste, letzte);
}

}  // namespace plattform
