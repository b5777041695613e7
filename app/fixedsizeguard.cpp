// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "app/fixedsizeguard.h"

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
class FixedSizeGuard : public QObject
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
    struct Guarded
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

    static void lift(Guarded &guarded)
    {
        QWidget *widget = guarded.widget;
        if (!widget || guarded.lifted || widget->minimumSize() != widget->maximumSize())
            return;
        guarded.lifted = true;
        guarded.maximized = false;
        guarded.size = widget->maximumSize();
        if (QLayout *layout = widget->layout()) {
            guarded.constraint = layout->sizeConstraint();
            // A layout of fixed size would fix the window's size again when it next lays out.
            if (guarded.constraint == QLayout::SetFixedSize)
                layout->setSizeConstraint(QLayout::SetMinimumSize);
        }
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void reported(QWindow *window)
    {
        Guarded &guarded = m_windows[window];
        if (!guarded.lifted || !guarded.widget)
            return;
        if (window->windowStates() & Qt::WindowMaximized) {
            guarded.maximized = true;
            // Not before the window has shown itself maximized: a compositor that has not
            // yet seen that state may take the request for one that changes nothing.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
                },
                Qt::QueuedConnection);
        } else if (guarded.maximized) {
            // Before the maximized state, a report of the normal one is an older answer.
            guarded.lifted = false;
            if (QLayout *layout = guarded.widget->layout())
                layout->setSizeConstraint(guarded.constraint);
            guarded.widget->setFixedSize(guarded.size);
        }
    }

    QHash<QWindow *, Guarded> m_windows;
};

} // namespace

void guardFixedSizeWindows()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    qApp->installEventFilter(new FixedSizeGuard(qApp));
}

} // namespace Skyvane
