// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "app/waylandfixedsize.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Skyvane {

namespace {

// The steps, all on one window:
// 1. Qt's title bar asks for the maximized state; the request leaves at once, and the
//    QWindow takes the new state before the compositor has answered. The window's fixed
//    size is lifted now: when the answer comes, Qt fits the window to the size it names
//    within the window's limits, before any event reaches the program.
// 2. The compositor's answer arrives: the window is maximized, at the size of the screen.
//    The program asks for the normal state.
// 3. The window is normal again, at the size it had, which is fixed once more.
// The platform's reports reach the QWindow as spontaneous state change events; the widget
// hears only of changes that its own state does not already show.
class FixedSizeKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->isWindow())
                watch(widget);
        } else if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            if (auto *window = qobject_cast<QWindow *>(watched); m_windows.contains(window))
                reported(window);
        }
        return false;
    }

private:
    struct Kept
    {
        QPointer<QWidget> widget;
        bool lifted = false;
        bool maximized = false; // since it was lifted
        QSize size;
        QLayout::SizeConstraint constraint = QLayout::SetNoConstraint;
    };

    void watch(QWidget *widget)
    {
        QWindow *window = widget->windowHandle();
        if (!window || m_windows.contains(window))
            return;
        m_windows[window].widget = widget;
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
        connect(window, &QWindow::windowStateChanged, this, [this, window](Qt::WindowState state) {
            if (state == Qt::WindowMaximized)
                lift(m_windows[window]);
        });
    }

    static void lift(Kept &kept)
    {
        QWidget *widget = kept.widget;
        if (!widget || kept.lifted || widget->minimumSize() != widget->maximumSize())
            return;
        kept.lifted = true;
        kept.maximized = false;
        kept.size = widget->maximumSize();
        if (QLayout *layout = widget->layout()) {
            kept.constraint = layout->sizeConstraint();
            // A layout of fixed size would fix the window's size again when it next lays out.
            if (kept.constraint == QLayout::SetFixedSize)
                layout->setSizeConstraint(QLayout::SetMinimumSize);
        }
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void reported(QWindow *window)
    {
        Kept &kept = m_windows[window];
        if (!kept.lifted || !kept.widget)
            return;
        if (window->windowStates() & Qt::WindowMaximized) {
            kept.maximized = true;
            // Not before the window has shown itself maximized: a compositor that has not
            // yet seen that state may take the request for one that changes nothing.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
                },
                Qt::QueuedConnection);
        } else if (kept.maximized) {
            // Before the maximized state, a report of the normal one is an older answer.
            kept.lifted = false;
            if (QLayout *layout = kept.widget->layout())
                layout->setSizeConstraint(kept.constraint);
            kept.widget->setFixedSize(kept.size);
        }
    }

    QHash<QWindow *, Kept> m_windows;
};

} // namespace

void keepFixedSizesOnWayland()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    qApp->installEventFilter(new FixedSizeKeeper(qApp));
}

} // namespace Skyvane
