// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Which way an answer to the command line takes, in each situation a Windows program can be
// started in: Windows itself cannot be had here, and Wine always hands its own standard
// output to a program, so the choice is tested against a console that plays the system.

#include "app/console.h"
#ifdef Q_OS_LINUX
#include "app/console_unix.h"
#endif

#include <QTest>

#include <cerrno>
#include <cstdio>

using namespace Skyvane;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Skyvane::Stream)
Q_DECLARE_METATYPE(Skyvane::AnswerRoute)
Q_DECLARE_METATYPE(Skyvane::Handle)

namespace {

class ScriptedConsole final : public Console
{
public:
    Handle output = Handle::None; // what was handed down for standard output
    Handle error = Handle::None;  // and for standard error
    QList<Stream> writable;       // the standard handles that take what is written
    bool parent = false;          // the process that started the program has a console
    QStringList tried;            // every write and box, in order
    QString shown;                // the text where it went

    Handle standardHandle(Stream stream) override
    {
        return stream == Stream::Output ? output : error;
    }
    bool writeStandard(Stream stream, const QString &text, QString &reason) override
    {
        tried << (stream == Stream::Output ? u"standard output"_s : u"standard error"_s);
        if (!take(writable.contains(stream), text))
            reason = u"No space left on device"_s;
        return writable.contains(stream);
    }
    bool attachParentConsole() override { return parent; }
    bool writeConsole(const QString &text) override
    {
        tried << u"console"_s;
        return take(true, text);
    }
    void showMessageBox(const QString &text, bool error) override
    {
        tried << (error ? u"error box"_s : u"information box"_s);
        take(true, text);
    }

private:
    bool take(bool ok, const QString &text)
    {
        if (ok)
            shown = text;
        return ok;
    }
};

// A stand-in for Windows' conversion to a code page: Latin-1, with the code page in front.
QByteArray latin1CodePage(const QString &text, unsigned codePage)
{
    return QByteArray::number(codePage) + ':' + text.toLatin1();
}

} // namespace

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void route_data();
    void route();
    void pipeEncoding_data();
    void pipeEncoding();
    void writingAStandardStream_data();
    void writingAStandardStream();
};

void TestConsole::route_data()
{
    QTest::addColumn<Handle>("output");
    QTest::addColumn<Handle>("error");
    QTest::addColumn<QList<Stream>>("writable");
    QTest::addColumn<bool>("parent");
    QTest::addColumn<Stream>("stream");
    QTest::addColumn<AnswerRoute>("route");
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<bool>("failure"); // what was shown is the failure's message

    const auto Out = Stream::Output;
    const auto Err = Stream::Error;
    const auto None = Handle::None;
    const auto File = Handle::File;
    const QList<Stream> both{Out, Err};
    const QStringList out{u"standard output"_s};
    const QStringList err{u"standard error"_s};
    const QStringList outErr{u"standard output"_s, u"standard error"_s};
    QTest::newRow("> file or | more, from a console")
        << File << File << both << true << Out << AnswerRoute::Standard << out << false;
    QTest::newRow("a pipe, no console (Linux, Wine, a script)")
        << File << File << both << false << Err << AnswerRoute::Standard << err << false;
    QTest::newRow("cmd.exe or PowerShell, not redirected")
        << None << None << both << true << Out << AnswerRoute::ParentConsole
        << QStringList{u"console"_s} << false;
    QTest::newRow("a refusal in cmd.exe")
        << None << None << both << true << Err << AnswerRoute::ParentConsole
        << QStringList{u"console"_s} << false;
    QTest::newRow("a console's handle that takes nothing")
        << Handle::Console << None << QList<Stream>{} << true << Out << AnswerRoute::ParentConsole
        << QStringList{u"standard output"_s, u"console"_s} << false;
    QTest::newRow("Explorer or a shortcut: --help")
        << None << None << both << false << Out << AnswerRoute::MessageBox
        << QStringList{u"information box"_s} << false;
    QTest::newRow("Explorer or a shortcut: a refusal")
        << None << None << both << false << Err << AnswerRoute::MessageBox
        << QStringList{u"error box"_s} << false;
    // A file or a pipe that takes nothing: the answer failed, and standard error says so.
    QTest::newRow("> /dev/full") << File << File << QList<Stream>{Err} << false << Out
                                 << AnswerRoute::Failed << outErr << true;
    QTest::newRow("a full disk in cmd.exe: > file")
        << File << None << QList<Stream>{} << true << Out << AnswerRoute::Failed
        << QStringList{u"standard output"_s, u"console"_s} << true;
    QTest::newRow(">&- 2>&-: nowhere to say it")
        << File << File << QList<Stream>{} << true << Out << AnswerRoute::Failed << outErr << false;
    QTest::newRow("a refusal, 2> /dev/full")
        << File << File << QList<Stream>{Out} << true << Err << AnswerRoute::Failed << err << false;
}

void TestConsole::route()
{
    QFETCH(Handle, output);
    QFETCH(Handle, error);
    QFETCH(QList<Stream>, writable);
    QFETCH(bool, parent);
    QFETCH(Stream, stream);
    QFETCH(AnswerRoute, route);
    QFETCH(QStringList, tried);
    QFETCH(bool, failure);

    ScriptedConsole console;
    console.output = output;
    console.error = error;
    console.writable = writable;
    console.parent = parent;
    const QString text = QStringLiteral("skyvane 1.00\n");
    QCOMPARE(answer(console, stream, text), route);
    QCOMPARE(console.tried, tried);
    if (failure) {
        QCOMPARE(console.shown,
            u"skyvane: cannot write to standard output: No space left on device\n"_s);
    } else {
        QCOMPARE(console.shown, route == AnswerRoute::Failed ? QString() : text);
    }
}

// The bytes of an answer to a file or a pipe on Windows, and their code page.
void TestConsole::pipeEncoding_data()
{
    QTest::addColumn<unsigned>("parentConsole"); // 0: none
    QTest::addColumn<unsigned>("oem");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("started from a console: its code page") << 850u << 437u << u"--grüße\n"_s
                                                           << QByteArray("850:--gr\xfc\xdf"
                                                                         "e\r\n");
    QTest::newRow("no console: the OEM code page")
        << 0u << 437u << u"a\nb\n"_s << QByteArray("437:a\r\nb\r\n");
    QTest::newRow("a console set to UTF-8 (chcp 65001): no byte-order mark")
        << 65001u << 437u << u"--grüße Ω\n"_s
        << QByteArray("--gr\xc3\xbc\xc3\x9f"
                      "e \xce\xa9\r\n");
    QTest::newRow("nothing to write") << 0u << 437u << QString() << QByteArray("437:");
}

void TestConsole::pipeEncoding()
{
    QFETCH(unsigned, parentConsole);
    QFETCH(unsigned, oem);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(pipeBytes(text, pipeCodePage(parentConsole, oem), latin1CodePage), bytes);
}

#ifdef Q_OS_LINUX
namespace {

// A stream of glibc's over a file that fails as it is told: each write, or only the close,
// as NFS may report a write only when the file is closed.
struct FailingFile
{
    int writeError = 0; // errno of every write, 0: they succeed
    int closeError = 0; // errno of the close
    QByteArray written;
    bool closed = false;

    std::FILE *open()
    {
        cookie_io_functions_t functions{};
        functions.write = [](void *cookie, const char *data, size_t size) -> ssize_t {
            auto *file = static_cast<FailingFile *>(cookie);
            if (file->writeError) {
                errno = file->writeError;
                return -1;
            }
            file->written.append(data, qsizetype(size));
            return ssize_t(size);
        };
        functions.close = [](void *cookie) {
            auto *file = static_cast<FailingFile *>(cookie);
            file->closed = true;
            errno = file->closeError;
            return file->closeError ? -1 : 0;
        };
        return fopencookie(this, "w", functions);
    }
};

} // namespace
#endif

void TestConsole::writingAStandardStream_data()
{
    QTest::addColumn<int>("writeError");
    QTest::addColumn<int>("closeError");
    QTest::addColumn<bool>("last");      // the last text the program writes there
    QTest::addColumn<QString>("reason"); // empty: written

    QTest::newRow("written and closed") << 0 << 0 << true << QString();
    QTest::newRow("a write that fails only at the close")
        << 0 << EIO << true << u"Input/output error"_s;
    QTest::newRow("a full disk") << ENOSPC << 0 << true << u"No space left on device"_s;
    QTest::newRow("not the last text: left open") << 0 << EIO << false << QString();
}

// How the console of Linux writes an answer: standard output is closed after it, and a
// failure that the system reports only then counts as one. (No file system at hand here
// fails a close: tests/e2e/test_command_line.py shows the failures a shell can make.)
void TestConsole::writingAStandardStream()
{
#ifndef Q_OS_LINUX
    QSKIP("a stream that fails on demand needs glibc's fopencookie");
#else
    QFETCH(int, writeError);
    QFETCH(int, closeError);
    QFETCH(bool, last);
    QFETCH(QString, reason);

    FailingFile file;
    file.writeError = writeError;
    file.closeError = closeError;
    std::FILE *stream = file.open();
    QVERIFY(stream);
    QString why;
    const bool written = writeStream(stream, "skyvane 1.00\n", last, why);
    const bool closed = file.closed;
    if (!closed)
        std::fclose(stream);
    QCOMPARE(why, reason);
    QCOMPARE(written, reason.isEmpty());
    QCOMPARE(closed, last);
    QCOMPARE(file.written, writeError ? QByteArray() : QByteArray("skyvane 1.00\n"));
#endif
}

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
