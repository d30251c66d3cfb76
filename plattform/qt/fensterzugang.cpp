// SPDX-License-Identifier: MIT
#include "fensterzugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "atspivorsatz.h"

namespace plattform {

namespace {

// A window is the first a client asks for, before any of its controls: the
// stand-in that reports their places in the screen's pixels comes with it.
class FensterZugang : public QAccessibleWidget {
public:
    explicit FensterZugang(QWidget* fenster) : QAccessibleWidget(fenster, QAccessible::Window)
    {
        AtspiVorsatzEinrichten();
    }
};

// Asked for each class of an object's hierarchy in turn, so dialogs, menus
// and other widgets Qt knows are answered by Qt before the plain QWidget is
// reached; of those, only true windows (no popups, tool tips or dialogs) are ours.
QAccessibleInterface* FensterFuer(const QString& klasse, QObject* objekt)
{
    if (klasse != QLatin1StringView("QWidget") || !objekt || !objekt->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(objekt);
    if (!widget->isWindow() || widget->windowType() != Qt::Window)
        return nullptr;
    return new FensterZugang(widget);
}

}  // namespace

void FensterzugangEinrichten()
{
    static const bool eingerichtet = (QAccessible::installFactory(&FensterFuer), true);
    (void)eingerichtet;
}

}  // namespace plattform
