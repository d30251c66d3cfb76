// SPDX-License-Identifier: MIT
#include "eingabetaste.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace steuerelemente {

Eingabetaste::Eingabetaste(QAbstractButton* knopf) : QObject(knopf)
{
    knopf->installEventFilter(this);
}

bool Eingabetaste::eventFilter(QObject* ziel, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return QObject::eventFilter(ziel, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    // Only the plain key, on the main block or the keypad: Shift+Enter and
    // the like are not a press on Windows either.
    const bool eingabe = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    if (!eingabe || (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(ziel, ereignis);
    auto* knopf = static_cast<QAbstractButton*>(ziel);
    if (knopf->isEnabled())
        knopf->click();
    return true;
}

}  // namespace steuerelemente
