// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Shared by the benchmark drivers: a monotonic clock that the runner shares (it is
// CLOCK_MONOTONIC, as Python's time.monotonic_ns), a way to wait until a window has been
// painted, and the one-line records the drivers print for bench/run.py.

#include "app/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

namespace Bench {

inline qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Minor page faults so far: memory this process touched for the first time.
inline qint64 minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// CPU time of the whole process, all threads: what a step cost this process, whatever
// else the machine was running meanwhile.
inline qint64 cpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Wall and CPU time from construction to elapsed().
struct Stopwatch
{
    qint64 wall = nowNs();
    qint64 cpu = cpuNs();
    std::pair<qint64, qint64> elapsed() const { return {nowNs() - wall, cpuNs() - cpu}; }
};

[[noreturn]] inline void die(const char *what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

// One record: {"k1": v1, ...} on one line of standard output, numbers as integers.
inline void record(std::initializer_list<std::pair<const char *, std::string>> text,
    std::initializer_list<std::pair<const char *, qint64>> numbers)
{
    std::string line = "{";
    bool first = true;
    for (const auto &[key, value] : text) {
        line += (first ? "\"" : ", \"") + std::string(key) + "\": \"" + value + "\"";
        first = false;
    }
    for (const auto &[key, value] : numbers) {
        line += (first ? "\"" : ", \"") + std::string(key) + "\": " + std::to_string(value);
        first = false;
    }
    line += "}\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// The program never asks anything while it is benchmarked; a failure report means the
// run is broken, not slow.
class NoDialogs : public Skyvane::Dialogs
{
public:
    bool confirmQuit(QWidget *) override { return false; }
    void reportFailure(QWidget *, const QString &message) override
    {
        std::fprintf(stderr, "bench: failure reported: %s\n", qPrintable(message));
        std::fflush(stderr);
        std::_Exit(3);
    }
};

// Waits for the first paint event of any widget of one window, then for the event loop to
// come back once: by then the whole window has been painted and handed to the platform.
// Armed before the command that shows the window, so that a paint inside the command
// itself is seen too.
class PaintWait : public QObject
{
public:
    PaintWait() { qApp->installEventFilter(this); }
    ~PaintWait() override { qApp->removeEventFilter(this); }

    // A null window: the first widget painted, whatever its window.
    void arm(QWidget *window)
    {
        m_window = window;
        m_windowName.clear();
        m_armed = true;
        m_seen = false;
        m_done = 0;
        ++m_arming;
    }

    // For a window that the command is yet to build: matched by its object name.
    void arm(const QString &windowName)
    {
        arm(nullptr);
        m_windowName = windowName;
    }

    // Returns the time at which the loop came back after the paint; doneCpu() is the
    // process's CPU time then.
    qint64 wait(int timeoutMs = 20000)
    {
        if (!m_done) {
            QTimer timeout;
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &m_loop, [this] { m_loop.exit(1); });
            timeout.start(timeoutMs);
            if (m_loop.exec() != 0)
                die("a window was not painted in time");
        }
        m_armed = false;
        return m_done;
    }

    qint64 doneCpu() const { return m_doneCpu; }

    // Wall and CPU time from the stopwatch's start to the end of the paint.
    std::pair<qint64, qint64> wait(const Stopwatch &since)
    {
        const qint64 done = wait();
        return {done - since.wall, m_doneCpu - since.cpu};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && !m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            QWidget *window = widget->window();
            if (m_window ? window == m_window
                         : m_windowName.isEmpty() || window->objectName() == m_windowName) {
                m_seen = true;
                // A paint seen just before the last wait returned must not end the next.
                QTimer::singleShot(0, this, [this, arming = m_arming] {
                    if (arming != m_arming)
                        return;
                    m_done = nowNs();
                    m_doneCpu = cpuNs();
                    m_seen = false;
                    m_loop.quit();
                });
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QString m_windowName;
    QEventLoop m_loop;
    bool m_armed = false;
    bool m_seen = false;
    qint64 m_done = 0;
    qint64 m_doneCpu = 0;
    int m_arming = 0;
};

// Lets whatever the last step left queued (deferred deletes, late exposes) run out, so
// that it does not land in the next timed step.
inline void settle(int ms = 30)
{
    const qint64 until = nowNs() + qint64(ms) * 1'000'000;
    while (nowNs() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace Bench
