// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

namespace Skyvane {

// Once, before the first window: screen readers then take a StretchedPicture for what it
// is, an image (the accessible role Graphic) with the name and description its window
// definition gives. Qt would expose it as an unnamed filler.
void installAccessibleWidgets();

} // namespace Skyvane
