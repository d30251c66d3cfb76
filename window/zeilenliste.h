// The result list's model and row painter. The model keeps its lines in a
// Zeilenspeicher and tells the view of appended lines only when asked, so a
// search can append millions of lines without the view doing any work.
#pragma once

#include <string_view>

#include <QAbstractItemDelegate>
#include <QAbstractListModel>

#include "search/zeilenspeicher.h"

class Zeilenliste : public QAbstractListModel {
    Q_OBJECT

public:
    // `quelle` tells the line storage what the system can still give.
    explicit Zeilenliste(plattform::Speicherquelle quelle = plattform::SystemSpeicherFrei,
                         QObject* eltern = nullptr)
        : QAbstractListModel(eltern),
          speicher_(suche::KerneFuer(suche::BesteVariante()), std::move(quelle)) {}

    int rowCount(const QModelIndex& eltern = {}) const override;
    // Without the base class's checks through rowCount() and columnCount():
    // a view asks for every row's index while it lays out the list.
    QModelIndex index(int zeile, int spalte = 0, const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;

    // Removes every line and tells the view at once.
    void Leeren();
    // Appends a line to the storage; the view learns of it at Bekanntgeben().
    void Anfuegen(std::string_view zeile) { speicher_.Anfuegen(zeile); }
    // Tells the view of the lines appended since the last time.
    void Bekanntgeben();

    std::size_t Gespeichert() const noexcept { return speicher_.Anzahl(); }

private:
    suche::Zeilenspeicher speicher_;
    int sichtbar_ = 0;
};

// Paints a row as a fixed-height list line: the row filled with the list's
// background (or the highlight when selected), the text on one line, 2 pixels
// in from the left, vertically centred and clipped to the row, and a focus
// rectangle on the current row.
class Zeilenzeichner : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit Zeilenzeichner(int zeilenhoehe, QObject* eltern = nullptr)
        : QAbstractItemDelegate(eltern), zeilenhoehe_(zeilenhoehe) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int zeilenhoehe_;
};
