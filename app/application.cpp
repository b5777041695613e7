// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "application.h"

#include "app/bodytext.h"
#include "app/dialogs.h"
#include "app/failure.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Skyvane {

Application::Application(Dialogs &dialogs, QString bodyDirectory, Ending ending)
    : m_dialogs(dialogs)
    , m_bodyDirectory(std::move(bodyDirectory))
    , m_ending(ending ? std::move(ending) : [](int status) { QCoreApplication::exit(status); })
    , m_windows([this](WindowId id, QMainWindow *window) { attachCommands(id, window); })
{ }

void Application::start()
{
    m_windows.show(WindowId::Form1);
}

void Application::attachCommands(WindowId id, QMainWindow *window)
{
    const auto button = [window](const char *name) {
        auto *b = window->findChild<QPushButton *>(QLatin1StringView(name));
        Q_ASSERT(b);
        return b;
    };
    if (id == WindowId::Form1) {
        for (const Body &body : Bodies) {
            QObject::connect(button(body.button), &QPushButton::clicked, window,
                [this, &body] { run([this, &body] { openPage(body); }); });
        }
        auto *exit = window->findChild<QAction *>(QStringLiteral("mnuExit"));
        QObject::connect(
            exit, &QAction::triggered, window, [this] { run([this] { exitCommand(); }); });
    } else {
        QObject::connect(button("Command1"), &QPushButton::clicked, window,
            [this, id] { run([this, id] { back(id); }); });
    }
}

void Application::run(const std::function<void()> &command)
{
    QString failure;
    try {
        command();
        return;
    } catch (const Failure &f) {
        failure = f.message();
    } catch (const std::exception &e) {
        failure = QStringLiteral("An unexpected error occurred: %1")
                      .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        failure = QStringLiteral("An unexpected error occurred.");
    }
    m_dialogs.reportFailure(
        visibleWindow(), failure + QStringLiteral("\n\nThe program will now close."));
    quit(1);
}

QString Application::bodyFilePath(const Body &body) const
{
    return m_bodyDirectory + QDir::separator() + QLatin1StringView(body.fileName);
}

void Application::openPage(const Body &body)
{
    m_windows.show(body.page);
    m_windows.hide(WindowId::Form1);
    auto *text = m_windows.window(body.page)->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    text->clear();

    const QString path = bodyFilePath(body);
    const BodyFile file = readBodyFile(path);
    // Everything read is shown, also when the read failed part way.
    if (!file.bytes.isEmpty())
        text->setPlainText(bodyText(file.bytes));
    if (!file.error.isEmpty()) {
        throw Failure(QStringLiteral("The body text file could not be read.\n\nFile: %1\n%2")
                          .arg(QDir::toNativeSeparators(path), file.error));
    }
}

void Application::back(WindowId page)
{
    m_windows.hide(page);
    m_windows.show(WindowId::Form1);
}

void Application::exitCommand()
{
    if (m_dialogs.confirmQuit(m_windows.window(WindowId::Form1)))
        quit(0);
}

void Application::quit(int exitStatus)
{
    m_windows.closeAll();
    m_ending(exitStatus);
}

QMainWindow *Application::visibleWindow()
{
    // Pages first: while a page is being opened, it is the one in front.
    for (int i = WindowCount - 1; i >= 0; --i) {
        if (m_windows.isCreated(windowAt(i)) && m_windows.window(windowAt(i))->isVisible())
            return m_windows.window(windowAt(i));
    }
    return nullptr;
}

} // namespace Skyvane
