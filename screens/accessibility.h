// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>

class QWidget;

namespace Skyvane {

// Once, before the first window: screen readers then take a StretchedPicture for what it
// is, an image (the accessible role Graphic) with the name and description its window
// definition gives. Qt would expose it as an unnamed filler.
// Also, screen readers then list the children of a container given a reading order in
// that order: Qt lists them in their stacking order, which the fixed layouts need for
// their overlaps and which is not the order in which a window is read.
void installAccessibleWidgets();

// The order in which screen readers read the child widgets of `container`; children left
// out follow in stacking order. A frame (QGroupBox) may be given its order at any time; a
// plain container must have one, empty at first, before anything asks for its accessible
// interface, best right after it is made.
void setReadingOrder(QWidget *container, const QList<QWidget *> &children);

} // namespace Skyvane
