// SPDX-License-Identifier: MIT
#include "zeichenfilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

#include "plattform/qt/fehlerbericht.h"

namespace steuerelemente {

namespace {

// The keys a line edit edits or moves with. Backspace is not among them: it
// types character 8, which the handler sees like any other.
constexpr QKeySequence::StandardKey Bearbeitungstasten[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

// Tab and Backtab move the focus, unless Ctrl or Alt is held (as QWidget decides).
bool IstFokustaste(const QKeyEvent& taste)
{
    return (taste.key() == Qt::Key_Tab || taste.key() == Qt::Key_Backtab) &&
           !(taste.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Whether the key is one of the editing keys a line edit handles itself.
bool IstBearbeitungstaste(const QKeyEvent& taste)
{
    for (const QKeySequence::StandardKey bindung : Bearbeitungstasten)
        if (taste.matches(bindung))
            return true;
    return false;
}

}  // namespace

Zeichenfilter::Zeichenfilter(QObject* ziel, Handler handler)
    : QObject(ziel), handler_(std::move(handler))
{
    ziel->installEventFilter(this);
}

bool Zeichenfilter::Durchlassen(QChar zeichen)
{
    plattform::Abgesichert([&] { handler_(zeichen); });
    return zeichen != QChar(0);
}

QString Zeichenfilter::Gefiltert(const QString& text)
{
    QString uebrig;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool paar = text[i].isHighSurrogate() && i + 1 < text.size() &&
                          text[i + 1].isLowSurrogate();
        if (!paar) {
            if (Durchlassen(text[i]))
                uebrig.append(text[i]);
            continue;
        }
        // Both halves are asked, so that a handler that keeps only known
        // characters drops the pair.
        const bool hoch = Durchlassen(text[i]);
        const bool tief = Durchlassen(text[i + 1]);
        if (hoch && tief)
            uebrig.append(text.mid(i, 2));
        ++i;
    }
    return uebrig;
}

bool Zeichenfilter::eventFilter(QObject* ziel, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (taste == weitergereicht_ || taste->text().isEmpty() || IstFokustaste(*taste) ||
            IstBearbeitungstaste(*taste))
            return QObject::eventFilter(ziel, ereignis);
        const QString uebrig = Gefiltert(taste->text());
        if (uebrig == taste->text())
            return QObject::eventFilter(ziel, ereignis);
        if (!uebrig.isEmpty()) {
            // Part of the text passes ("1a" arriving as one key): the same key,
            // with what is left.
            QKeyEvent gekuerzt(taste->type(), taste->key(), taste->modifiers(),
                               taste->nativeScanCode(), taste->nativeVirtualKey(),
                               taste->nativeModifiers(), uebrig, taste->isAutoRepeat(),
                               static_cast<quint16>(taste->count()));
            weitergereicht_ = &gekuerzt;
            QCoreApplication::sendEvent(ziel, &gekuerzt);
            weitergereicht_ = nullptr;
        }
        return true;
    }
    if (ereignis->type() == QEvent::InputMethod) {
        // Characters from an input method (dead keys, compose) are typed too.
        auto* eingabe = static_cast<QInputMethodEvent*>(ereignis);
        const QString uebrig = Gefiltert(eingabe->commitString());
        // A correction keeps its range; refused whole, it replaces nothing,
        // as the same characters typed would not.
        if (uebrig != eingabe->commitString())
            eingabe->setCommitString(uebrig, uebrig.isEmpty() ? 0 : eingabe->replacementStart(),
                                     uebrig.isEmpty() ? 0 : eingabe->replacementLength());
    }
    return QObject::eventFilter(ziel, ereignis);
}

}  // namespace steuerelemente
