// SPDX-License-Identifier: MIT
// A stand-in in front of Qt's AT-SPI bridge (Linux' accessibility bus): every
// object's places in the screen's pixels under scaling, and a long list's
// children and role as screen readers can take them (atspivorsatz.cpp).
// Elsewhere it does nothing.
#pragma once

#include <QList>

class QAccessibleInterface;

namespace plattform {

// Puts the stand-in in front of the bridge once the bridge is on the
// accessibility bus; asked again until then. Every interface reports its
// place as Qt does, in Qt's scaled coordinates.
void AtspiVorsatzEinrichten();

// An interface (besides QAccessibleInterface) of a list with more rows than a
// client may be handed at once: on AT-SPI its role is a table's, whose rows
// screen readers count in one request, and a request for all its children
// gets the rows in view.
class LangeListe {
public:
    virtual QList<QAccessibleInterface*> ZeilenImBlick() const = 0;

protected:
    ~LangeListe() = default;
};

}  // namespace plattform
