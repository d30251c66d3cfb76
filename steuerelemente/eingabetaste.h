// SPDX-License-Identifier: MIT
// Enter and Return press the focused push button, as on Windows, without
// making it a default button (Qt's autoDefault would, while it has the focus).
#pragma once

#include <QObject>

class QAbstractButton;

namespace steuerelemente {

class Eingabetaste : public QObject {
    Q_OBJECT

public:
    // Installs itself on `knopf`, as the button's child.
    explicit Eingabetaste(QAbstractButton* knopf);

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;
};

}  // namespace steuerelemente
