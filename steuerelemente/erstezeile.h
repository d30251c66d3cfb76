// SPDX-License-Identifier: MIT
// Text put into a single-line edit (pasted or set) is taken up to its
// first line break, as Windows' edit control takes "42\n7" as "42"; the
// field's maximum length still cuts what is left. Other characters stay.
#pragma once

#include <QValidator>

class QLineEdit;

namespace steuerelemente {

class ErsteZeile : public QValidator {
    Q_OBJECT

public:
    // Becomes the field's validator and watches its events, as its child.
    explicit ErsteZeile(QLineEdit* feld);

    // `text` up to its first line break.
    static QString Abgeschnitten(const QString& text);

    // What is left of a break that still reaches the field (text set by the
    // program or an assistive tool) goes; that change cannot be undone.
    State validate(QString& text, int& cursor) const override;

protected:
    // Pastes (keys, context menu, the middle button) are cut before the field
    // inserts them, so that they can be undone like any paste.
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;
};

}  // namespace steuerelemente
