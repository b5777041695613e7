// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "stretchedpicture.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>

#include <algorithm>

namespace Skyvane {

namespace {

class AccessiblePicture : public QAccessibleWidget
{
public:
    explicit AccessiblePicture(QWidget *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    { }
};

// A container's reading order, kept as a child object of the container.
class ReadingOrder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void setChildren(const QList<QWidget *> &children)
    {
        m_children.clear();
        for (QWidget *child : children)
            m_children.append(child);
    }

    // Where `child` is read; children outside the order come after all in it.
    qsizetype position(QWidget *child) const
    {
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            if (m_children.at(i) == child)
                return i;
        }
        return m_children.size();
    }

private:
    QList<QPointer<QWidget>> m_children;
};

ReadingOrder *readingOrderOf(const QObject *container)
{
    return container->findChild<ReadingOrder *>(QString(), Qt::FindDirectChildrenOnly);
}

// A frame, or a plain container given a reading order (the client area), with its
// children listed in reading order. The rest is as Qt has it: a plain widget is a Client,
// a frame a Grouping named by its caption. Qt asks for a frame's interface while the frame
// is still being made (setting its caption), before it can have a reading order: so every
// frame gets this interface, and it looks the order up each time.
class AccessibleContainer : public QAccessibleWidget
{
    static QAccessible::Role roleOf(QWidget *container)
    {
        return qobject_cast<QGroupBox *>(container) ? QAccessible::Grouping : QAccessible::Client;
    }

public:
    explicit AccessibleContainer(QWidget *container)
        : QAccessibleWidget(container, roleOf(container))
    { }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList list = children();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name) {
            if (auto *frame = qobject_cast<QGroupBox *>(widget()))
                text = frame->title();
        }
        return text;
    }

private:
    // The child widgets Qt would list, in reading order.
    QWidgetList children() const
    {
        QWidgetList list;
        for (QObject *child : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow())
                list.append(w);
        }
        if (const ReadingOrder *order = readingOrderOf(widget())) {
            std::ranges::stable_sort(list, {}, [order](QWidget *w) { return order->position(w); });
        }
        return list;
    }
};

QAccessibleInterface *accessibleWidget(const QString &, QObject *object)
{
    if (auto *picture = qobject_cast<StretchedPicture *>(object))
        return new AccessiblePicture(picture);
    if (auto *frame = qobject_cast<QGroupBox *>(object))
        return new AccessibleContainer(frame);
    if (object && object->isWidgetType() && readingOrderOf(object))
        return new AccessibleContainer(static_cast<QWidget *>(object));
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

void setReadingOrder(QWidget *container, const QList<QWidget *> &children)
{
    ReadingOrder *order = readingOrderOf(container);
    if (!order)
        order = new ReadingOrder(container);
    order->setChildren(children);
}

} // namespace Skyvane

#include "accessibility.moc"
