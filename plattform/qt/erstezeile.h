// SPDX-License-Identifier: MIT
// Text put into a single-line edit (pasted, dropped, set) is taken up to its
// first line break, as Windows' edit control takes "42\n7" as "42"; the
// field's maximum length still cuts what is left. Other characters stay.
#pragma once

#include <QValidator>

class QLineEdit;

namespace plattform {

class ErsteZeile : public QValidator {
    Q_OBJECT

public:
    // Becomes the field's validator, as the field's child.
    explicit ErsteZeile(QLineEdit* feld);

    State validate(QString& text, int& cursor) const override;
};

}  // namespace plattform
