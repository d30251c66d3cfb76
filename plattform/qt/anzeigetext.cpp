// SPDX-License-Identifier: MIT
#include "anzeigetext.h"

namespace plattform {

QString WieAngezeigt(const QString& text)
{
    QString angezeigt = text;
    // One UTF-16 unit replaces one, so the length holds: "a", NUL, "b" becomes "a b".
    for (QChar& zeichen : angezeigt)
        if (zeichen.unicode() < 0x20 && zeichen != u'\t')
            zeichen = u' ';
    return angezeigt;
}

}  // namespace plattform
