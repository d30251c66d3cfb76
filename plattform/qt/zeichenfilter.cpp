#include "zeichenfilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "anwendung.h"

namespace plattform {

Zeichenfilter::Zeichenfilter(QObject* ziel, Handler handler)
    : QObject(ziel), handler_(std::move(handler))
{
    ziel->installEventFilter(this);
}

bool Zeichenfilter::Durchlassen(QChar zeichen)
{
    Abgesichert([&] { handler_(zeichen); });
    return zeichen != QChar(0);
}

bool Zeichenfilter::eventFilter(QObject* ziel, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Ctrl or Meta without Alt (which with Ctrl is AltGr on Windows) is a shortcut.
        const Qt::KeyboardModifiers tasten = taste->modifiers();
        if ((tasten & (Qt::ControlModifier | Qt::MetaModifier)) && !(tasten & Qt::AltModifier))
            return QObject::eventFilter(ziel, ereignis);
        const QString text = taste->text();
        if (text.size() != 1)
            return QObject::eventFilter(ziel, ereignis);  // no character, or a composed one below
        const QChar zeichen = text.front();
        // Control characters other than backspace, carriage return and line feed
        // come from shortcuts and editing keys (Ctrl+V, Delete, Escape, Tab).
        const bool getippt = zeichen.isPrint() || zeichen == u'\b' || zeichen == u'\r' ||
                             zeichen == u'\n';
        if (!getippt)
            return QObject::eventFilter(ziel, ereignis);
        return !Durchlassen(zeichen);
    }
    if (ereignis->type() == QEvent::InputMethod) {
        // Characters from an input method (dead keys, compose) are typed too.
        auto* eingabe = static_cast<QInputMethodEvent*>(ereignis);
        QString uebrig;
        for (const QChar zeichen : eingabe->commitString())
            if (Durchlassen(zeichen))
                uebrig.append(zeichen);
        if (uebrig != eingabe->commitString())
            eingabe->setCommitString(uebrig);
    }
    return QObject::eventFilter(ziel, ereignis);
}

}  // namespace plattform
