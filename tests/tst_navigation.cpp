// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Opening a page from the main window and going back: which window shows, where the focus
// is, what the text box holds, how a file edited between visits shows, and how every kind
// of unreadable body file ends in the failure report with the page already shown.

#include "app/application.h"
#include "app/bodytext.h"
#include "screens/bodies.h"
#include "screens/look.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

using namespace Skyvane;
using namespace Qt::StringLiterals;

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void openAndBack();
    void textIsReadAfreshOnEveryVisit();
    void unreadableFiles_data();
    void unreadableFiles();
    void shippedFilesReadAsParagraphs_data();
    void shippedFilesReadAsParagraphs();
    void bodyFilesLieInTheFolderGiven_data();
    void bodyFilesLieInTheFolderGiven();
};

namespace {

// Root reads every file: while this lives, the thread sets aside the two capabilities
// that let it (from its effective set only, so that it can take them back), and reads
// files as any other user does. Elsewhere, and for other users, it does nothing.
class AsAnyUser
{
public:
    AsAnyUser()
    {
#ifdef Q_OS_LINUX
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
#endif
    }
    ~AsAnyUser()
    {
#ifdef Q_OS_LINUX
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
#endif
    }
    AsAnyUser(const AsAnyUser &) = delete;
    AsAnyUser &operator=(const AsAnyUser &) = delete;

private:
#ifdef Q_OS_LINUX
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
#endif
};

struct Fixture : Test::TestApp
{
    Fixture() { app.start(); }

    [[nodiscard]] bool write(const char *name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(QLatin1StringView(name)));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    QMainWindow *window(WindowId id) { return app.windows().window(id); }
    QPlainTextEdit *text(WindowId id)
    {
        return window(id)->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    }
    void press(WindowId id, const char *button)
    {
        window(id)->findChild<QPushButton *>(QLatin1StringView(button))->click();
    }
    QStringList visibleWindows()
    {
        QStringList names;
        for (int i = 0; i < WindowCount; ++i) {
            if (app.windows().isCreated(windowAt(i)) && window(windowAt(i))->isVisible())
                names << windowName(windowAt(i));
        }
        return names;
    }
};

} // namespace

void TestNavigation::openAndBack()
{
    Fixture f;
    QVERIFY(f.write("Mars.txt", "\"The red planet.\"\n"));
    f.press(WindowId::Form1, "Command5");
    QCOMPARE(f.visibleWindows(), QStringList{QStringLiteral("Form6")});
    QVERIFY(QTest::qWaitForWindowActive(f.window(WindowId::Form6)));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    QCOMPARE(f.text(WindowId::Form6)->toPlainText(), QStringLiteral("The red planet."));
    for (int i = 1; i < WindowCount; ++i)
        QCOMPARE(f.app.windows().isCreated(windowAt(i)), windowAt(i) == WindowId::Form6);

    const QPoint moved = f.window(WindowId::Form6)->pos() + QPoint(30, 20);
    f.window(WindowId::Form6)->move(moved);
    f.press(WindowId::Form6, "Command1");
    QCOMPARE(f.visibleWindows(), QStringList{QStringLiteral("Form1")});

    QMainWindow *page = f.window(WindowId::Form6);
    f.press(WindowId::Form1, "Command5");
    QCOMPARE(f.window(WindowId::Form6), page);
    QCOMPARE(page->pos(), moved);
    QVERIFY(f.dialogs.reports.isEmpty());
    QVERIFY(f.dialogs.endings.empty());
}

void TestNavigation::textIsReadAfreshOnEveryVisit()
{
    Fixture f;
    QVERIFY(f.write("Mars.txt", "old,text\n"));
    f.press(WindowId::Form1, "Command5");
    QCOMPARE(f.text(WindowId::Form6)->toPlainText(), QStringLiteral("oldtext"));
    f.text(WindowId::Form6)->appendPlainText(QStringLiteral("typed by the user"));
    f.press(WindowId::Form6, "Command1");

    QVERIFY(f.write("Mars.txt", "new\n"));
    f.press(WindowId::Form1, "Command5");
    QCOMPARE(f.text(WindowId::Form6)->toPlainText(), QStringLiteral("new"));

    f.press(WindowId::Form6, "Command1");
    QVERIFY(f.write("Mars.txt", ""));
    f.press(WindowId::Form1, "Command5");
    QCOMPARE(f.text(WindowId::Form6)->toPlainText(), QString());
    QVERIFY(f.dialogs.reports.isEmpty());
}

void TestNavigation::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "The file was not found.";
    QTest::newRow("folder") << "folder"
                            << "It is a folder, not a file.";
    QTest::newRow("FIFO") << "fifo"
                          << "It is not a regular file";
    QTest::newRow("link to an endless device") << "device"
                                               << "It is not a regular file";
    QTest::newRow("broken link") << "broken link"
                                 << "It is a symbolic link to a file that does not exist.";
    QTest::newRow("too large") << "large"
                               << "It is too large: 16777217 bytes";
    QTest::newRow("no permission") << "unreadable"
                                   << "It could not be opened";
    // A regular file that opens but cannot be read: reading the process's own memory at
    // offset 0 fails with an I/O error.
    QTest::newRow("read error") << "read error"
                                << "Reading it failed";
}

void TestNavigation::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Fixture f;
    const QString path = f.dir.filePath(QStringLiteral("Mars.txt"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Mars.txt")));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(native.constData(), 0644), 0);
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("broken link")) {
        QVERIFY(QFile::link(f.dir.filePath(QStringLiteral("gone")), path));
    } else if (kind == QLatin1String("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(MaxBodyFileBytes + 1));
    } else if (kind == QLatin1String("read error")) {
        if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
            QSKIP("needs Linux's /proc/self/mem");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(f.write("Mars.txt", "secret"));
        QCOMPARE(chmod(native.constData(), 0), 0);
    }
    const AsAnyUser asAnyUser;
    if (kind == QLatin1String("unreadable")) {
        // access() would answer for root as root, whatever capabilities it has set aside.
        if (const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            ::close(fd);
            QSKIP("this user reads every file, and cannot set that aside here");
        }
    }

    // Behind the report: the page shown with an empty text box, the main window hidden.
    QStringList shownBehindReport;
    QString textBehindReport = QStringLiteral("not reported");
    f.dialogs.onReport = [&] {
        shownBehindReport = f.visibleWindows();
        textBehindReport = f.text(WindowId::Form6)->toPlainText();
    };
    f.press(WindowId::Form1, "Command5");

    QCOMPARE(f.dialogs.reports.size(), 1);
    const QString report = f.dialogs.reports.constFirst();
    QVERIFY2(report.contains(QDir::toNativeSeparators(path)), qPrintable(report));
    QVERIFY2(report.contains(reason), qPrintable(report));
    QCOMPARE(shownBehindReport, QStringList{QStringLiteral("Form6")});
    QCOMPARE(textBehindReport, QString());
    QCOMPARE(f.dialogs.endings, std::vector<int>{1});
}

void TestNavigation::shippedFilesReadAsParagraphs_data()
{
    QTest::addColumn<QString>("fileName");
    for (const Body &body : Bodies)
        QTest::newRow(qPrintable(body.fileName.toString())) << body.fileName.toString();
}

void TestNavigation::shippedFilesReadAsParagraphs()
{
    QFETCH(QString, fileName);
    const QString path
        = qEnvironmentVariable("SKYVANE_SOURCE_DIR") + QStringLiteral("/assets/bodies/") + fileName;
    const BodyFile file = readBodyFile(path);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    const QString text = bodyText(file.bytes);

    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QVERIFY2(paragraphs.size() >= 3, qPrintable(text.left(200)));
    for (const QString &p : paragraphs) {
        QVERIFY2(!p.isEmpty() && !p.contains(u'\n'), qPrintable(p.left(80)));
        QCOMPARE(p.trimmed(), p);
        QVERIFY2(p.endsWith(u'.'), qPrintable(p.right(80)));
        QVERIFY2(!p.contains(u'"'), qPrintable(p.left(80)));
    }
    const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+"))).size();
    QVERIFY2(words >= 300 && words <= 600, qPrintable(QString::number(words)));
}

void TestNavigation::bodyFilesLieInTheFolderGiven_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path"); // of Mars.txt
    QTest::newRow("folder") << u"/opt/skyvane"_s << u"/opt/skyvane/Mars.txt"_s;
    QTest::newRow("folder with a separator at its end")
        << u"/opt/skyvane/"_s << u"/opt/skyvane/Mars.txt"_s;
}

// One separator, and always Qt's own: the path is shown in native form only in a report.
void TestNavigation::bodyFilesLieInTheFolderGiven()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    Test::FakeDialogs dialogs;
    const Application app(dialogs, folder, dialogs.recordEnding());
    QCOMPARE(app.bodyFilePath(4), path);
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
