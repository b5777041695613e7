// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "application.h"

#include "app/bodytext.h"
#include "app/dialogs.h"
#include "screens/bodies.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <exception>

namespace Skyvane {

Application::Application(
    Dialogs &dialogs, QString bodyDirectory, Ending ending, WindowRegistry::Definitions definitions)
    : m_dialogs(dialogs)
    , m_bodyDirectory(std::move(bodyDirectory))
    , m_ending(ending ? std::move(ending) : [](int status) { QCoreApplication::exit(status); })
    , m_windows([this](const Command &command) { run(command); }, std::move(definitions))
{ }

std::optional<int> Application::start(const BeforeShow &beforeShow)
{
    run([this, &beforeShow]() -> Outcome {
        if (beforeShow)
            beforeShow(m_windows.window(WindowId::Form1));
        m_windows.show(WindowId::Form1);
        return {};
    });
    // QCoreApplication::exit() before the event loop runs is lost: the status goes back.
    return m_exitStatus;
}

void Application::run(const Command &command)
{
    run([this, command]() -> Outcome {
        switch (command.kind) {
        case CommandKind::OpenPage:
            return openPage(command.body);
        case CommandKind::Back:
            back(pageOf(command.body));
            return {};
        case CommandKind::Exit:
            exitCommand();
            return {};
        case CommandKind::None:
            return {};
        }
        return {};
    });
}

void Application::run(const std::function<Outcome()> &work)
{
    Outcome outcome;
    try {
        outcome = work();
    } catch (const std::exception &e) {
        const QString what = QString::fromLocal8Bit(e.what());
        outcome = Failure{QStringLiteral("An unexpected error occurred: %1").arg(what)};
    } catch (...) {
        outcome = Failure{QStringLiteral("An unexpected error occurred.")};
    }
    if (!outcome)
        return;
    m_dialogs.reportFailure(
        visibleWindow(), outcome->message + QStringLiteral("\n\nThe program will now close."));
    quit(1);
}

QString Application::bodyFilePath(int body) const
{
    return QDir(m_bodyDirectory).filePath(Bodies.at(std::size_t(body)).fileName.toString());
}

Outcome Application::openPage(int body)
{
    const WindowId page = pageOf(body);
    m_windows.show(page);
    m_windows.hide(WindowId::Form1);
    QPlainTextEdit *text = m_windows.textBox(page);
    text->clear();

    const QString path = bodyFilePath(body);
    const BodyFile file = readBodyFile(path);
    // Everything read is shown, also when the read failed part way.
    if (!file.bytes.isEmpty())
        text->setPlainText(bodyText(file.bytes));
    if (!file.error.isEmpty()) {
        const QString message = QStringLiteral("The body text file could not be read.\n\n"
                                               "File: %1\n%2");
        return Failure{message.arg(QDir::toNativeSeparators(path), file.error)};
    }
    return {};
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
    m_exitStatus = exitStatus;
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
