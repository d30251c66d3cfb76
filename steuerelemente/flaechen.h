// SPDX-License-Identifier: MIT
// The classic light backgrounds of Windows' controls, for controls whose text
// colour the layout fixes: a dark desktop colour scheme must not put their
// black or red text on dark grey.
#pragma once

class QWidget;

namespace steuerelemente {

// Gives `widget` a white ground for text (list, edit) and the light grey
// button face with its shades, in every colour group, whatever the desktop's
// palette; its other colours still follow the desktop. Children (a list's
// viewport and scroll bars) inherit them.
void KlassischeFlaechen(QWidget* widget);

}  // namespace steuerelemente
