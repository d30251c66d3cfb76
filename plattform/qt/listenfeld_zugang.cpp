// SPDX-License-Identifier: MIT
#include "listenfeld_zugang.h"

#include <algorithm>
#include <unordered_map>

#include <QAccessibleWidget>
#include <QPointer>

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

    // The QPointer turns null when the widget is destroyed, and the list may have shrunk since
    // this row was made: row 7 is valid with 8 rows and no longer with 7. A negative number is not
    // tested here, because ListenZugang::child() makes no such row.
    bool isValid() const override { return feld_ && zeile_ < feld_->Anzahl(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        // windowHandle() may itself be null as long as the top-level widget has no native window.
        return feld_ ? feld_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // Qt's cache hands back the one interface it holds for the widget, so indexOfChild() can
        // compare this pointer with its own.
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
        // The row's rectangle is in viewport coordinates; only its corner needs mapping to the
        // screen, the size stays. ListenZugang::childAt() maps the other way.
        return {feld_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        // The early return also keeps the lines below from dereferencing a null feld_.
        if (!isValid()) {
            zustand.invalid = true;
            return zustand;
        }
        zustand.selectable = true;
        zustand.focusable = true;
        // Selection and current row are tracked apart, so a row can be focused without being
        // selected and the reverse.
        zustand.selected = feld_->AusgewaehlteZeile() == zeile_;
        zustand.focused = feld_->hasFocus() && feld_->AktuelleZeile() == zeile_;
        // Scrolled out counts as invisible too: with a viewport 200 pixels high, covering y 0 to
        // 199, a row starting at y 200 no longer intersects it.
        if (!feld_->isVisible() ||
            !feld_->viewport()->rect().intersects(feld_->Zeilenrechteck(zeile_)))
            zustand.invisible = true;
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override
    {
        // Each interface base lies at its own address within the object, and void* loses the type;
        // without the cast to the exact base the caller would use the wrong address.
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
        // A toggle: on the selected row it clears the selection (-1 stands for none), on another
        // row it moves the selection there.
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

// The list: role list, its rows as children. Rows asked for are kept until
// the list is cleared, each registered with Qt's accessibility cache.
class ListenZugang : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListenZugang(Listenfeld* feld) : QAccessibleWidget(feld, QAccessible::List) {}
    // The rows belong to Qt's accessibility cache, not to the map, so they must be deleted by
    // their ids here or they would outlive the list's interface.
    ~ListenZugang() override { Vergessen(); }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    // Bounded: see ListenzugangHoechstensKinder. child() takes any row.
    int childCount() const override
    {
        // With 5000 rows this gives 1000, while rowCount() gives 5000 and child(4200) still
        // returns its row.
        return std::min(Feld()->Anzahl(), ListenzugangHoechstensKinder);
    }
    QAccessibleInterface* child(int zeile) const override
    {
        // Checked against the full row count, not childCount(). Callers rely on the null result
        // for negative numbers, such as the selected row when there is none.
        if (zeile < 0 || zeile >= Feld()->Anzahl())
            return nullptr;
        // A row asked for again yields the same object, so clients can compare pointers.
        if (const auto gefunden = zeilen_.find(zeile); gefunden != zeilen_.end())
            return QAccessible::accessibleInterface(gefunden->second);
        auto* zugang = new ZeilenZugang(Feld(), zeile);
        // Registering passes ownership to Qt's cache; only the id is kept, and Vergessen() deletes
        // by it.
        zeilen_.emplace(zeile, QAccessible::registerAccessibleInterface(zugang));
        return zugang;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        const auto* zeile = dynamic_cast<const ZeilenZugang*>(kind);
        // The cast gives null for a foreign interface, and the parent check turns away a row of
        // another Listenfeld. The result may lie beyond childCount(), as child() accepts such rows
        // too.
        return zeile && zeile->isValid() && zeile->parent() == this ? zeile->Zeile() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(Feld()->ZeileBei(Feld()->viewport()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override
    {
        return Feld()->hasFocus() ? child(Feld()->AktuelleZeile()) : nullptr;
    }

    // The list as a table of one column.
    QAccessibleInterface* cellAt(int zeile, int spalte) const override
    {
        // A cell and a child are the same object, so both views of the list share one cache of
        // rows.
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
        // Without a selection child() receives a negative row and returns null, which leads to the
        // empty list below.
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
        // Only a reset drops the rows. Appending leaves the numbers of the existing rows
        // unchanged, so their interfaces stay right.
        if (ereignis->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            Vergessen();
    }

private:
    // The cast holds because the constructor accepts nothing but a Listenfeld.
    Listenfeld* Feld() const { return static_cast<Listenfeld*>(widget()); }

    void Vergessen()
    {
        // This destroys the row objects, so pointers handed out earlier must not be used
        // afterwards. The map is emptied next, so that child() makes new rows instead of looking
        // up ids that are gone.
        for (const auto& [zeile, id] : zeilen_)
            QAccessible::deleteAccessibleInterface(id);
        zeilen_.clear();
    }

    // Row number to cache id; mutable because the const child() fills it on demand.
    mutable std::unordered_map<int, QAccessible::Id> zeilen_;
};

QAccessibleInterface* ZugangFuer(const QString& klasse, QObject* objekt)
{
    // Qt offers a factory the class names along the object's inheritance; null for the others lets
    // it go on looking elsewhere.
    if (klasse != QLatin1StringView(Listenfeld::staticMetaObject.className()))
        return nullptr;
    auto* feld = qobject_cast<Listenfeld*>(objekt);
    return feld ? new ListenZugang(feld) : nullptr;
}

void ModellMelden(Listenfeld* feld, QAccessibleTableModelChangeEvent::ModelChangeType art,
                  int erste, int letzte)
{
    // With no accessibility client active, the event is not even built, which keeps changes to the
    // list cheap.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent ereignis(feld, art);
    ereignis.setFirstRow(erste);
    ereignis.setLastRow(letzte);
    ereignis.setFirstColumn(0);
    ereignis.setLastColumn(0);
    // Qt passes a table model event to the list's modelChange() before it goes on to the platform,
    // so a reset also clears the cached rows.
    QAccessible::updateAccessibility(&ereignis);
}

}  // namespace

void ListenzugangEinrichten()
{
    // The comma expression gives the static a value to hold, as installFactory() returns none; its
    // initialiser runs on the first call only.
    static const bool eingerichtet = (QAccessible::installFactory(&ZugangFuer), true);
    (void)eingerichtet;
}

void ZeileMelden(Listenfeld* feld, QAccessible::Event art, int zeile)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent ereignis(feld, art);
    // The event names the list plus a child index; Qt resolves it through child(), which makes the
    // row if needed. The index may exceed childCount().
    ereignis.setChild(zeile);
    QAccessible::updateAccessibility(&ereignis);
}

void ZeilenGeleertMelden(Listenfeld* feld)
{
    // The row range carries no meaning for a reset: modelChange() looks at the type alone.
    ModellMelden(feld, QAccessibleTableModelChangeEvent::ModelReset, 0, 0);
}

void ZeilenAngefuegtMelden(Listenfeld* feld, int erste, int letzte)
{
    // Both ends are inclusive and count from 0: three rows added to a list of ten are 10 to 12.
    ModellMelden(feld, QAccessibleTableModelChangeEvent::RowsInserted, erste, letzte);
}

}  // namespace plattform
