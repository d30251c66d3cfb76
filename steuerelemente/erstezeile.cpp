// SPDX-License-Identifier: MIT
#include "erstezeile.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace steuerelemente {

namespace {

bool IstUmbruch(QChar zeichen)
{
    return zeichen == u'\n' || zeichen == u'\r';
}

bool HatUmbruch(QClipboard::Mode ablage)
{
    const QString text = QGuiApplication::clipboard()->text(ablage);
    return std::any_of(text.begin(), text.end(), IstUmbruch);
}

// What QLineEdit's paste does, with the text cut at its first line break.
void Einfuegen(QLineEdit* feld, QClipboard::Mode ablage)
{
    const QString text = ErsteZeile::Abgeschnitten(QGuiApplication::clipboard()->text(ablage));
    if (!text.isEmpty() || feld->hasSelectedText())
        feld->insert(text);
}

}  // namespace

ErsteZeile::ErsteZeile(QLineEdit* feld) : QValidator(feld)
{
    feld->setValidator(this);
    feld->installEventFilter(this);
}

QString ErsteZeile::Abgeschnitten(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IstUmbruch(text[i]))
            return text.left(i);
    return text;
}

QValidator::State ErsteZeile::validate(QString& text, int& cursor) const
{
    // The field holds no line break before, so the first one came with what
    // was just put in, which ends at the cursor: that goes from the break on,
    // and what stood after the cursor stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IstUmbruch(text[i]))
            continue;
        const qsizetype ende = cursor > i ? cursor : text.size();
        text.remove(i, ende - i);
        cursor = static_cast<int>(i);
        --i;
    }
    return Acceptable;
}

bool ErsteZeile::eventFilter(QObject* ziel, QEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(ziel);
    if (!feld || feld->isReadOnly())
        return QValidator::eventFilter(ziel, ereignis);
    QClipboard* ablagen = QGuiApplication::clipboard();

    switch (ereignis->type()) {
    case QEvent::KeyPress: {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (!taste->matches(QKeySequence::Paste))
            break;
        // X11 pastes the selection on Ctrl+Shift+Insert.
        const bool auswahl = ablagen->supportsSelection() && taste->key() == Qt::Key_Insert &&
                             taste->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        const QClipboard::Mode ablage = auswahl ? QClipboard::Selection : QClipboard::Clipboard;
        if (!HatUmbruch(ablage))
            break;  // the field's own paste
        Einfuegen(feld, ablage);
        return true;
    }
    case QEvent::ContextMenu: {
        // The field's own menu, its "Einfügen" cut like the keys.
        QMenu* menue = feld->createStandardContextMenu();
        if (!menue)
            break;
        const QString name = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* einfuegen : menue->actions()) {
            if (einfuegen->text().section(u'\t', 0, 0) != name)
                continue;
            disconnect(einfuegen, &QAction::triggered, feld, nullptr);
            connect(einfuegen, &QAction::triggered, feld, [feld] {
                if (HatUmbruch(QClipboard::Clipboard))
                    Einfuegen(feld, QClipboard::Clipboard);
                else
                    feld->paste();
            });
        }
        menue->setAttribute(Qt::WA_DeleteOnClose);
        menue->popup(static_cast<QContextMenuEvent*>(ereignis)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the press put the cursor.
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() != Qt::MiddleButton || !ablagen->supportsSelection() ||
            !HatUmbruch(QClipboard::Selection))
            break;
        feld->deselect();
        Einfuegen(feld, QClipboard::Selection);
        return true;
    }
    default:
        break;
    }
    return QValidator::eventFilter(ziel, ereignis);
}

}  // namespace steuerelemente
