/*
 * Shows a scrollable list with at most one selected row, whose texts stay in a `Zeilenquelle` and
 * are fetched row by row when painted or asked for. The widget itself keeps a row count, a current
 * row and a selected row, the last two -1 when there is none. The scroll bar's value is the first
 * visible row, and row geometry, hit testing and painting are all worked out from it. Changes in
 * the source take effect through `Geleert` and `Angefuegt`, which adjust count, scroll range and
 * display and then tell accessibility clients. Keys, mouse and accessibility actions meet in
 * `Waehlen` and `AuswahlSetzen`, and the accessible objects read their state back from the widget.
 */
#include "listenfeld.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace plattform {

namespace {

// One row as screen readers see it: made when asked for, it refers to the
// list and its row number only.
class ZeilenZugang : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface {
public:
    ZeilenZugang(Listenfeld* feld, int zeile) : feld_(feld), zeile_(zeile) {}

    // A client may hold a row longer than the row exists. Once the list is destroyed or has fewer
    // rows this turns false, so methods that use the row's data ask it first. There is no test for
    // negative numbers because `ListenZugang::child` makes no such row.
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
        // Only the name carries the row's text; other kinds of text, and rows that no longer
        // exist, give an empty string.
        return art == QAccessible::Name && isValid() ? feld_->Text(zeile_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The row's rectangle is relative to the viewport, so it is the viewport, not the list
        // with its frame, that maps it to the screen. It is not clipped: a row scrolled out of
        // view reports a place outside the list.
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
        // Selected and focused are separate: after a deselection the current row can still have
        // the focus while no row is selected.
        zustand.selected = feld_->AusgewaehlteZeile() == zeile_;
        zustand.focused = feld_->hasFocus() && feld_->AktuelleZeile() == zeile_;
        // A row showing even partly still counts as visible.
        if (!feld_->isVisible() ||
            !feld_->viewport()->rect().intersects(feld_->Zeilenrechteck(zeile_)))
            zustand.invisible = true;
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override
    {
        // The cast to the exact base matters: with several base classes each has its own address
        // within the object, and a `void*` no longer lets the compiler adjust it.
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
        // A toggle: on the selected row it only takes the selection away and leaves the current
        // row as it is; on another row it selects and scrolls there.
        if (feld_->AusgewaehlteZeile() == zeile_)
            feld_->AuswahlSetzen(-1);
        else
            feld_->Waehlen(zeile_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Zeile() const noexcept { return zeile_; }

private:
    // Becomes null by itself when the list is destroyed, which `isValid` relies on.
    QPointer<Listenfeld> feld_;
    int zeile_;
};

// The list: role list, its rows as children. Rows asked for are kept until
// the list is cleared, each registered with Qt's accessibility cache.
class ListenZugang : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListenZugang(Listenfeld* feld) : QAccessibleWidget(feld, QAccessible::List) {}
    // The cached rows go with the list's interface; otherwise they would stay registered with
    // nobody left who knows their ids.
    ~ListenZugang() override { Vergessen(); }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    int childCount() const override { return Feld()->Anzahl(); }
    QAccessibleInterface* child(int zeile) const override
    {
        // Also catches the -1 that `ZeileBei`, `AktuelleZeile` and `AusgewaehlteZeile` give for
        // "no row", so callers here pass their results on unchecked.
        if (zeile < 0 || zeile >= Feld()->Anzahl())
            return nullptr;
        if (const auto gefunden = zeilen_.find(zeile); gefunden != zeilen_.end())
            return QAccessible::accessibleInterface(gefunden->second);
        // Registering hands the object over to Qt's cache. The map keeps the id alone, and a later
        // request for the same row gets the same object instead of a second one.
        auto* zugang = new ZeilenZugang(Feld(), zeile);
        zeilen_.emplace(zeile, QAccessible::registerAccessibleInterface(zugang));
        return zugang;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        const auto* zeile = dynamic_cast<const ZeilenZugang*>(kind);
        // Any interface may be passed in, hence the dynamic cast. A row of another list, or one
        // that is no longer valid, gives -1.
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
        // Only a reset discards the rows. Insertions happen at the end, so the numbers held by
        // existing row objects stay right.
        if (ereignis->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            Vergessen();
    }

private:
    Listenfeld* Feld() const { return static_cast<Listenfeld*>(widget()); }

    void Vergessen()
    {
        // Rows are deleted through the cache that owns them; their ids are useless afterwards, so
        // the map is emptied too.
        for (const auto& [zeile, id] : zeilen_)
            QAccessible::deleteAccessibleInterface(id);
        zeilen_.clear();
    }

    // Mutable because `child`, which Qt declares const, fills it on demand.
    mutable std::unordered_map<int, QAccessible::Id> zeilen_;
};

QAccessibleInterface* ZugangFuer(const QString& klasse, QObject* objekt)
{
    // The name comes from the meta object, so it includes the namespace just as Qt passes it.
    if (klasse != QLatin1StringView(Listenfeld::staticMetaObject.className()))
        return nullptr;
    auto* feld = qobject_cast<Listenfeld*>(objekt);
    return feld ? new ListenZugang(feld) : nullptr;
}

// Reports an event for one row, using its number as the child index that `ListenZugang::child`
// understands. Without an active accessibility client no event is built.
void Melden(Listenfeld* feld, QAccessible::Event art, int zeile)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent ereignis(feld, art);
    ereignis.setChild(zeile);
    QAccessible::updateAccessibility(&ereignis);
}

// Reports a change to rows `erste` to `letzte`, both included; the column is always 0, as the list
// has just one.
void ModellMelden(Listenfeld* feld, QAccessibleTableModelChangeEvent::ModelChangeType art,
                  int erste, int letzte)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent ereignis(feld, art);
    ereignis.setFirstRow(erste);
    ereignis.setLastRow(letzte);
    ereignis.setFirstColumn(0);
    ereignis.setLastColumn(0);
    QAccessible::updateAccessibility(&ereignis);
}

}  // namespace

Listenfeld::Listenfeld(QWidget* eltern) : QAbstractScrollArea(eltern)
{
    // The comma expression installs the factory and yields true; being a static's initialiser, it
    // runs for the first list only, not for each one.
    static const bool zugangBekannt = (QAccessible::installFactory(&ZugangFuer), true);
    (void)zugangBekannt;
    setFocusPolicy(Qt::WheelFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    BereichSetzen();
}

Listenfeld::~Listenfeld() = default;

// Only the pointer is kept, and it is followed again for each count and each text, so the source
// must live as long as it is set here. Null gives an empty list.
void Listenfeld::QuelleSetzen(const Zeilenquelle* quelle)
{
    quelle_ = quelle;
    // The reset has to come first: with 5 rows in both the old and the new source, `Angefuegt`
    // alone would see no difference and leave the old rows on screen.
    Geleert();
    Angefuegt();
}

// Forgets count, current row and selection together. The count must be 0 before `BereichSetzen`,
// which then shrinks the range to 0 and so brings the list back to the top. Clients get one reset,
// not a separate event for the lost selection.
void Listenfeld::Geleert()
{
    anzahl_ = 0;
    aktuell_ = -1;
    ausgewaehlt_ = -1;
    BereichSetzen();
    viewport()->update();
    ModellMelden(this, QAccessibleTableModelChangeEvent::ModelReset, 0, 0);
}

// Compares the source's count with the one shown and takes in the difference. Going from 3 rows to
// 5 reports rows 3 to 4 as inserted; finding 2 where 5 were shown resets first and then reports
// rows 0 to 1.
void Listenfeld::Angefuegt()
{
    const std::size_t vorhanden = quelle_ ? quelle_->Anzahl() : 0;
    if (vorhanden < static_cast<std::size_t>(anzahl_))
        Geleert();  // cleared behind our back: start over
    // Rows are numbered with int here, so a larger source is cut off at int's maximum before the
    // cast.
    const int neu = static_cast<int>(
        std::min<std::size_t>(vorhanden, std::numeric_limits<int>::max()));
    if (neu == anzahl_)
        return;
    const int alt = anzahl_;
    anzahl_ = neu;
    BereichSetzen();
    viewport()->update();
    ModellMelden(this, QAccessibleTableModelChangeEvent::RowsInserted, alt, neu - 1);
}

QString Listenfeld::Text(int zeile) const
{
    // The source is asked for its count as well, since it may have shrunk before `Angefuegt` or
    // `Geleert` was called; such a row reads as empty.
    if (!quelle_ || zeile < 0 || zeile >= anzahl_ ||
        static_cast<std::size_t>(zeile) >= quelle_->Anzahl())
        return {};
    const std::string text = quelle_->Zeile(static_cast<std::size_t>(zeile));
    // Passing the length keeps a NUL inside the text from ending it early.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Listenfeld::ZeilenhoeheSetzen(int hoehe)
{
    // At least 1, because the height is a divisor in hit testing, painting and the count of
    // visible rows.
    hoehe_ = std::max(1, hoehe);
    BereichSetzen();
    viewport()->update();
}

// Makes a row current, selects it and scrolls it into view; a number out of range changes nothing.
// Choosing the row already selected still scrolls to it.
void Listenfeld::Waehlen(int zeile)
{
    if (zeile < 0 || zeile >= anzahl_)
        return;
    AktuellSetzen(zeile);
    AuswahlSetzen(zeile);
    Zeigen(zeile);
}

// Any number out of range means "no selection". The current row and the scroll position stay
// untouched, which is what deselecting relies on.
void Listenfeld::AuswahlSetzen(int zeile)
{
    if (zeile < 0 || zeile >= anzahl_)
        zeile = -1;
    if (zeile == ausgewaehlt_)
        return;
    const int alt = ausgewaehlt_;
    // Stored before the events go out, since a client answering them reads the selection back from
    // the list.
    ausgewaehlt_ = zeile;
    ZeileNeuZeichnen(alt);
    ZeileNeuZeichnen(zeile);
    if (zeile >= 0)
        Melden(this, QAccessible::SelectionAdd, zeile);
    if (alt >= 0)
        Melden(this, QAccessible::SelectionRemove, alt);
}

void Listenfeld::AktuellSetzen(int zeile)
{
    if (zeile == aktuell_)
        return;
    const int alt = aktuell_;
    aktuell_ = zeile;
    ZeileNeuZeichnen(alt);
    ZeileNeuZeichnen(zeile);
    // Clients hear of a new current row only while the list has the focus; otherwise
    // `focusInEvent` reports it later.
    if (hasFocus() && zeile >= 0)
        Melden(this, QAccessible::Focus, zeile);
}

int Listenfeld::ErsteSichtbareZeile() const
{
    return verticalScrollBar()->value();
}

int Listenfeld::SichtbareZeilen() const
{
    // Counts whole rows only: 100 pixels at 16 per row give 6, and the cut-off seventh does not
    // count. The minimum of 1 keeps paging and `Zeigen` working in a viewport lower than one row.
    return std::max(1, viewport()->height() / hoehe_);
}

QRect Listenfeld::Zeilenrechteck(int zeile) const
{
    // Rows far out of view lie far out of the viewport, within int.
    constexpr std::int64_t weit = std::int64_t{1} << 30;
    // With row 10 at the top and 16 pixels per row, row 12 starts at (12 - 10) * 16 = 32. The
    // product is taken in 64 bits because a long list's distance in pixels can exceed int.
    const std::int64_t oben =
        (static_cast<std::int64_t>(zeile) - ErsteSichtbareZeile()) * hoehe_;
    return {0, static_cast<int>(std::clamp(oben, -weit, weit)), viewport()->width(), hoehe_};
}

int Listenfeld::ZeileBei(QPoint punkt) const
{
    if (!viewport()->rect().contains(punkt))
        return -1;
    // With row 10 at the top and 16 pixels per row, y = 40 gives 10 + 2 = row 12. The check above
    // has already ruled out a negative y; blank space below the last row gives -1.
    const std::int64_t zeile =
        static_cast<std::int64_t>(ErsteSichtbareZeile()) + punkt.y() / hoehe_;
    return zeile < anzahl_ ? static_cast<int>(zeile) : -1;
}

// Scrolls no further than needed. With rows 10 to 15 in view, row 16 sets the first row to 16 - 6
// + 1 = 11 and so becomes the last whole one; a row above the view becomes the first.
void Listenfeld::Zeigen(int zeile)
{
    const int erste = ErsteSichtbareZeile();
    if (zeile < erste)
        verticalScrollBar()->setValue(zeile);
    else if (zeile >= erste + SichtbareZeilen())
        verticalScrollBar()->setValue(zeile - SichtbareZeilen() + 1);
}

void Listenfeld::BereichSetzen()
{
    // One scroll step is one row, as in a list box.
    const int sichtbar = SichtbareZeilen();
    QScrollBar* leiste = verticalScrollBar();
    // The highest value puts the last row at the bottom: 100 rows with 6 visible end at 94. The
    // scroll bar pulls a value beyond the new range back into it, so this must run after each
    // change of count, row height or viewport height.
    leiste->setRange(0, std::max(0, anzahl_ - sichtbar));
    leiste->setPageStep(sichtbar);
    leiste->setSingleStep(1);
}

void Listenfeld::ZeileNeuZeichnen(int zeile)
{
    // The -1 for "no row" is skipped, so callers can pass old and new rows as they are; for a row
    // out of view the intersection is empty and nothing is repainted.
    if (zeile >= 0)
        viewport()->update(Zeilenrechteck(zeile).intersected(viewport()->rect()));
}

bool Listenfeld::event(QEvent* ereignis)
{
    // Highlight and focus rectangle follow whether the window is active.
    if (ereignis->type() == QEvent::WindowActivate || ereignis->type() == QEvent::WindowDeactivate)
        viewport()->update();
    return QAbstractScrollArea::event(ereignis);
}

void Listenfeld::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(viewport());
    maler.setFont(font());
    const QPalette::ColorGroup gruppe = !isEnabled()       ? QPalette::Disabled
                                        : isActiveWindow() ? QPalette::Active
                                                           : QPalette::Inactive;
    const QRect bereich = ereignis->rect().intersected(viewport()->rect());
    const int erste = ErsteSichtbareZeile();
    const std::int64_t von = static_cast<std::int64_t>(erste) + bereich.top() / hoehe_;
    // One past the last row to paint; the bottom pixel belongs to the area, hence the + 1. With
    // row 10 at the top and 16 pixels per row, an area from y = 20 to 50 gives 11 up to 14, so
    // rows 11 to 13 are drawn.
    const std::int64_t bis = std::min<std::int64_t>(
        anzahl_, static_cast<std::int64_t>(erste) + bereich.bottom() / hoehe_ + 1);
    for (auto zeile = static_cast<int>(von); zeile < bis; ++zeile) {
        // The default list box line: background, text 2 pixels in, vertically
        // centred on one line, clipped to the row; highlight when selected.
        const QRect rechteck = Zeilenrechteck(zeile);
        const bool gewaehlt = zeile == ausgewaehlt_;
        maler.setClipRect(rechteck);
        maler.fillRect(rechteck, palette().brush(gruppe, gewaehlt ? QPalette::Highlight
                                                                : QPalette::Base));
        maler.setPen(palette().color(gruppe, gewaehlt ? QPalette::HighlightedText
                                                      : QPalette::Text));
        maler.drawText(rechteck.adjusted(2, 0, 0, 0),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text(zeile));
        // Drawn last, so that neither background nor text covers the frame. It marks the current
        // row, which need not be the selected one.
        if (zeile == aktuell_ && hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            fokus.rect = rechteck;
            fokus.state |= QStyle::State_HasFocus;
            fokus.backgroundColor = palette().color(gruppe, gewaehlt ? QPalette::Highlight
                                                                    : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &maler, this);
        }
    }
}

void Listenfeld::resizeEvent(QResizeEvent* ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    // A new height changes how many rows fit, and with it the scroll range and page step.
    BereichSetzen();
}

void Listenfeld::scrollContentsBy(int, int)
{
    // The scroll bar counts rows; a repaint of the few rows in view is cheap.
    viewport()->update();
}

void Listenfeld::keyPressEvent(QKeyEvent* ereignis)
{
    // With no rows there is nothing to move to, and `letzte` would be -1, an invalid upper limit
    // for the clamp below.
    if (anzahl_ == 0) {
        QAbstractScrollArea::keyPressEvent(ereignis);
        return;
    }
    const int letzte = anzahl_ - 1;
    // One row less than fits, so a row of the old page stays in view: with 6 visible, a page moves
    // by 5.
    const int seite = std::max(1, SichtbareZeilen() - 1);
    const int von = aktuell_;
    // Without a current row every movement starts at the first.
    const auto ziel = [&](std::int64_t schritt) {
        // Added in 64 bits, then held within the list: from row 3 a page of 5 upwards gives -2 and
        // so row 0.
        return von < 0 ? 0 : static_cast<int>(std::clamp<std::int64_t>(von + schritt, 0, letzte));
    };
    switch (ereignis->key()) {
    case Qt::Key_Up: Waehlen(ziel(-1)); break;
    case Qt::Key_Down: Waehlen(ziel(1)); break;
    case Qt::Key_PageUp: Waehlen(ziel(-seite)); break;
    case Qt::Key_PageDown: Waehlen(ziel(seite)); break;
    case Qt::Key_Home: Waehlen(0); break;
    case Qt::Key_End: Waehlen(letzte); break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Space selects the current row, or the first if there is none; with Ctrl on the selected
        // row it deselects instead.
        if (von < 0)
            Waehlen(0);
        else if ((ereignis->modifiers() & Qt::ControlModifier) && ausgewaehlt_ == von)
            AuswahlSetzen(-1);
        else
            Waehlen(von);
        break;
    // Returns before the `accept` below, leaving it to the base class whether an unknown key
    // travels on to the parent.
    default: QAbstractScrollArea::keyPressEvent(ereignis); return;
    }
    ereignis->accept();
}

void Listenfeld::mousePressEvent(QMouseEvent* ereignis)
{
    const int zeile = ZeileBei(ereignis->position().toPoint());
    if (zeile < 0)
        return;  // below the last row: nothing changes
    if ((ereignis->modifiers() & Qt::ControlModifier) && zeile == ausgewaehlt_) {
        // Ctrl and a click on the selected row deselect it, yet it stays current, so the keyboard
        // goes on from there.
        AktuellSetzen(zeile);
        AuswahlSetzen(-1);
        return;
    }
    Waehlen(zeile);
}

void Listenfeld::mouseMoveEvent(QMouseEvent* ereignis)
{
    // Dragging with the button held moves the selection, scrolling past the edges.
    if (!(ereignis->buttons() & Qt::LeftButton) || anzahl_ == 0)
        return;
    const int y = ereignis->position().toPoint().y();
    const std::int64_t erste = ErsteSichtbareZeile();
    // Beyond an edge the target is the nearest row not wholly in view, so each mouse move scrolls
    // by one: with rows 10 to 15 showing, below the edge means row 16 and above it row 9. The
    // clamp stops this at the ends.
    const std::int64_t zeile = y < 0                         ? erste - 1
                               : y >= viewport()->height() ? erste + SichtbareZeilen()
                                                           : erste + y / hoehe_;
    Waehlen(static_cast<int>(std::clamp<std::int64_t>(zeile, 0, anzahl_ - 1)));
}

void Listenfeld::focusInEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusInEvent(ereignis);
    // Reached by keyboard, the list puts its focus on the first row.
    if (aktuell_ < 0 && anzahl_ > 0 && ereignis->reason() != Qt::MouseFocusReason) {
        AktuellSetzen(0);
        Zeigen(0);
    } else if (aktuell_ >= 0) {
        // The current row has not changed, so `AktuellSetzen` would return at once; the repaint
        // and the focus event are therefore done here.
        ZeileNeuZeichnen(aktuell_);
        Melden(this, QAccessible::Focus, aktuell_);
    }
}

void Listenfeld::focusOutEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusOutEvent(ereignis);
    // Removes the focus frame; the current row is kept for when the focus returns.
    ZeileNeuZeichnen(aktuell_);
}

}  // namespace plattform
