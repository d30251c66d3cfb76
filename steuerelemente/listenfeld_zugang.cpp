// SPDX-License-Identifier: MIT
#include "listenfeld_zugang.h"

#include <algorithm>
#include <list>
#include <unordered_map>
#include <utility>

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "listenfeld.h"
#include "plattform/qt/atspivorsatz.h"

namespace steuerelemente {

namespace {

// One row as screen readers see it: made when asked for, it refers to the
// list and its row number only.
class ZeilenZugang : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface {
public:
    // The row number is not checked here: ListenZugang::child() makes rows only within the list's
    // range.
    ZeilenZugang(Listenfeld* feld, int zeile) : feld_(feld), zeile_(zeile) {}

    // False once the list is destroyed, because the QPointer is then null, or once it has too few
    // lines: row 7 becomes invalid when only 5 lines are left. The other methods that read the
    // line or its place test this first.
    bool isValid() const override { return feld_ && zeile_ < feld_->Anzahl(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return feld_ ? feld_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // Qt returns the list's cached interface here, the same object each time, which
        // indexOfChild() relies on when it compares parent() with itself.
        return QAccessible::queryAccessibleInterface(feld_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text art) const override
    {
        // The text is fetched from the list at each call and not stored, so a kept row costs no
        // memory for its line.
        return art == QAccessible::Name && isValid() ? feld_->Text(zeile_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = feld_->Zeilenrechteck(zeile_);
        // Zeilenrechteck() counts from the viewport's corner, while accessibility clients expect
        // screen coordinates.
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
        // FokusZeile() is -1 while the list itself is the focus or has none, so then no row
        // reports the focus.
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
        // The casts must name the base class: with several bases each one lies at its own address,
        // and the void pointer returned carries no type to correct it later.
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
        // The action toggles. On the selected row it clears the selection but leaves the row
        // current; on another row it selects, makes current and scrolls into view.
        if (feld_->AusgewaehlteZeile() == zeile_)
            feld_->AuswahlSetzen(-1);
        else
            feld_->Waehlen(zeile_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Zeile() const noexcept { return zeile_; }

private:
    // A client may still hold a row when the widget goes away; the QPointer turns null then, where
    // a plain pointer would dangle.
    QPointer<Listenfeld> feld_;
    int zeile_;
};

// The list: role list, each of its lines a child. Of the rows asked for, the
// most recently asked ListenzugangBehalteneZeilen are kept (and the current
// and the selected one, which events name), each registered with Qt's
// accessibility cache; the others are dropped, and made anew when asked again.
class ListenZugang : public QAccessibleWidget,
                     public QAccessibleTableInterface,
                     public plattform::LangeListe {
public:
    explicit ListenZugang(Listenfeld* feld) : QAccessibleWidget(feld, QAccessible::List)
    {
        plattform::AtspiVorsatzEinrichten();
    }
    // The rows are registered under their own ids and do not belong to the list's interface, so
    // they must be dropped here or they would stay in Qt's cache.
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
        // Callers pass -1 for "no row" (focusChild(), childAt(), selectedCells()) and rely on
        // getting null for it.
        if (zeile < 0 || zeile >= Feld()->Anzahl())
            return nullptr;
        if (const auto gefunden = zeilen_.find(zeile); gefunden != zeilen_.end()) {
            // Moves the row to the front as the most recently asked for. Splicing keeps list
            // iterators valid, so the one stored in zeilen_ still points to its node.
            reihe_.splice(reihe_.begin(), reihe_, gefunden->second.second);
            return QAccessible::accessibleInterface(gefunden->second.first);
        }
        auto* zugang = new ZeilenZugang(Feld(), zeile);
        // The number must be in front before the map entry is made, since that entry stores
        // reihe_.begin() as its place.
        reihe_.push_front(zeile);
        zeilen_.emplace(zeile, std::pair(QAccessible::registerAccessibleInterface(zugang),
                                         reihe_.begin()));
        // The new row survives this: it stands at the front, dropping starts at the back, and at
        // most two rows are passed over there.
        Aufraeumen();
        return zugang;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        const auto* zeile = dynamic_cast<const ZeilenZugang*>(kind);
        // Checks that the row belongs to this very list, as a row of another Listenfeld passes the
        // cast too.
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
        // A reset deletes the rows handed out so far. Other changes, such as inserted rows, leave
        // them in place, each with its number.
        if (ereignis->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            Vergessen();
    }

    // The rows in view, for a client that asks for all children at once.
    QList<QAccessibleInterface*> ZeilenImBlick() const override
    {
        QList<QAccessibleInterface*> zeilen;
        const int erste = Feld()->ErsteSichtbareZeile();
        // Runs one row past those that fit completely, to include one cut off at the bottom: with
        // first row 10 and 20 fitting, it asks for 10 to 30. Past the last line child() gives
        // null, which is skipped.
        for (int zeile = erste; zeile <= erste + Feld()->SichtbareZeilen(); ++zeile)
            if (QAccessibleInterface* zugang = child(zeile))
                zeilen.append(zugang);
        return zeilen;
    }

private:
    // The cast holds because the constructor accepts nothing but a Listenfeld.
    Listenfeld* Feld() const { return static_cast<Listenfeld*>(widget()); }

    // Drops the rows asked for longest ago, but the current and the selected one.
    void Aufraeumen() const
    {
        // Walks from the oldest row to the newest until the limit is met. With 257 kept, one drop
        // suffices; if the oldest is the current row, the next oldest goes instead.
        auto zeile = reihe_.end();
        while (zeilen_.size() > ListenzugangBehalteneZeilen && zeile != reihe_.begin()) {
            --zeile;
            if (*zeile == Feld()->AktuelleZeile() || *zeile == Feld()->AusgewaehlteZeile())
                continue;
            const auto eintrag = zeilen_.find(*zeile);
            QAccessible::deleteAccessibleInterface(eintrag->second.first);
            zeilen_.erase(eintrag);
            // erase() returns the node behind the removed one, so the decrement at the top of the
            // loop reaches the next newer row.
            zeile = reihe_.erase(zeile);
        }
    }

    // Deleting through the id also destroys the interface object, so both containers are emptied
    // with it.
    void Vergessen()
    {
        for (const auto& [zeile, eintrag] : zeilen_)
            QAccessible::deleteAccessibleInterface(eintrag.first);
        zeilen_.clear();
        reihe_.clear();
    }

    // Mutable, because the const child() reorders and fills both containers. Each row number
    // stands once in each, and they must change together.
    mutable std::list<int> reihe_;  // most recently asked for first
    mutable std::unordered_map<int, std::pair<QAccessible::Id, std::list<int>::iterator>> zeilen_;
};

// Qt's factory callback: null means the class is not handled here. The interface returned passes
// into the ownership of Qt's cache.
QAccessibleInterface* ZugangFuer(const QString& klasse, QObject* objekt)
{
    if (klasse != QLatin1StringView(Listenfeld::staticMetaObject.className()))
        return nullptr;
    auto* feld = qobject_cast<Listenfeld*>(objekt);
    return feld ? new ListenZugang(feld) : nullptr;
}

}  // namespace

void ListenzugangEinrichten()
{
    // The static's initialiser runs at the first call only, so further calls install nothing.
    static const bool eingerichtet = (QAccessible::installFactory(&ZugangFuer), true);
    (void)eingerichtet;
}

}  // namespace steuerelemente
