// SPDX-License-Identifier: MIT
// Hands each character typed into a widget to a handler that may drop it (by
// setting it to 0) before the widget sees it: every character of a key's
// text, whatever modifiers are held, and every character an input method
// commits. The widget's editing keys (paste, copy, cut, undo, redo, delete,
// moves and selections, as the platform binds them) and the focus keys reach
// it unchanged, as do keys that type nothing.
#pragma once

#include <functional>

#include <QChar>
#include <QObject>
#include <QString>

class QKeyEvent;

namespace steuerelemente {

class Zeichenfilter : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(QChar& zeichen)>;

    // Installs itself on `ziel`, as the widget's child.
    Zeichenfilter(QObject* ziel, Handler handler);

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    // What of `text` the handler lets pass. A character beyond the 16-bit
    // range (a surrogate pair) passes only if both its halves do.
    QString Gefiltert(const QString& text);
    bool Durchlassen(QChar zeichen);

    Handler handler_;
    const QKeyEvent* weitergereicht_ = nullptr;  // the shortened key being delivered
};

}  // namespace steuerelemente
