// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "stretchedpicture.h"

#include <QAccessibleWidget>

namespace Skyvane {

namespace {

class AccessiblePicture : public QAccessibleWidget
{
public:
    explicit AccessiblePicture(QWidget *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    { }
};

QAccessibleInterface *accessibleWidget(const QString &, QObject *object)
{
    if (auto *picture = qobject_cast<StretchedPicture *>(object))
        return new AccessiblePicture(picture);
    return nullptr;
}

} // namespace

void installAccessibleWidgets()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWidget);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Skyvane
