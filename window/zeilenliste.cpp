#include "zeilenliste.h"

#include <limits>

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

int Zeilenliste::rowCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : sichtbar_;
}

QModelIndex Zeilenliste::index(int zeile, int spalte, const QModelIndex& eltern) const
{
    if (eltern.isValid() || spalte != 0 || zeile < 0 || zeile >= sichtbar_)
        return {};
    return createIndex(zeile, spalte);
}

QVariant Zeilenliste::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || index.row() >= sichtbar_)
        return {};
    if (rolle != Qt::DisplayRole && rolle != Qt::AccessibleTextRole)
        return {};
    const std::string zeile = speicher_.Zeile(static_cast<std::size_t>(index.row()));
    return QString::fromUtf8(zeile.data(), static_cast<qsizetype>(zeile.size()));
}

void Zeilenliste::Leeren()
{
    beginResetModel();
    speicher_.Leeren();
    sichtbar_ = 0;
    endResetModel();
}

void Zeilenliste::Bekanntgeben()
{
    // A view counts rows in int; lines past that stay stored but unseen.
    const auto gesamt = static_cast<int>(
        std::min<std::size_t>(speicher_.Anzahl(), std::numeric_limits<int>::max()));
    if (gesamt <= sichtbar_)
        return;
    beginInsertRows({}, sichtbar_, gesamt - 1);
    sichtbar_ = gesamt;
    endInsertRows();
}

void Zeilenzeichner::paint(QPainter* maler, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const QPalette::ColorGroup gruppe =
        !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active) ? QPalette::Active
                                                : QPalette::Inactive;
    const bool ausgewaehlt = option.state & QStyle::State_Selected;

    maler->save();
    maler->setClipRect(option.rect);
    maler->fillRect(option.rect, option.palette.brush(gruppe, ausgewaehlt ? QPalette::Highlight
                                                                          : QPalette::Base));
    maler->setPen(option.palette.color(gruppe, ausgewaehlt ? QPalette::HighlightedText
                                                           : QPalette::Text));
    maler->setFont(option.font);
    maler->drawText(option.rect.adjusted(2, 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect fokus;
        fokus.QStyleOption::operator=(option);
        fokus.backgroundColor = option.palette.color(gruppe, ausgewaehlt ? QPalette::Highlight
                                                                        : QPalette::Base);
        const QStyle* stil = option.widget ? option.widget->style() : QApplication::style();
        stil->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, maler, option.widget);
    }
    maler->restore();
}

QSize Zeilenzeichner::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Rows span the list's width, as a list box highlights the whole line.
    const auto* ansicht = qobject_cast<const QAbstractItemView*>(option.widget);
    return {ansicht ? ansicht->viewport()->width() : option.rect.width(), zeilenhoehe_};
}
