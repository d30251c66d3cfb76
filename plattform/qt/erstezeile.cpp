// SPDX-License-Identifier: MIT
#include "erstezeile.h"

#include <QLineEdit>

namespace plattform {

ErsteZeile::ErsteZeile(QLineEdit* feld) : QValidator(feld)
{
    feld->setValidator(this);
}

QValidator::State ErsteZeile::validate(QString& text, int& cursor) const
{
    // The field holds no line break before, so the first one came with what
    // was just put in, which ends at the cursor: that goes from the break on,
    // and what stood after the cursor stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        const qsizetype ende = cursor > i ? cursor : text.size();
        text.remove(i, ende - i);
        cursor = static_cast<int>(i);
        --i;
    }
    return Acceptable;
}

}  // namespace plattform
