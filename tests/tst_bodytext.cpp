// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The body text reader: how a file's bytes become the text a page shows, how a file is
// read (also one that fails, grows or is swapped for a FIFO while it is read), and that
// nothing of it stays open.

#include "app/bodytext.h"

#include <QDir>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Skyvane;
using namespace Qt::StringLiterals;

class TestBodyText : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void readingFiles();
    void readingDevices_data();
    void readingDevices();
    void onlyACharacterThatCouldGoOnIsCut_data();
    void onlyACharacterThatCouldGoOnIsCut();
    void swappingAFifoInUnderTheNameNeverBlocks();
};

namespace {

// How many of this process's descriptors refer to path, from Linux's /proc/self/fd; -1
// where that cannot be known.
int descriptorsOn(const QString &path)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists())
        return -1;
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QString &fd :
        fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            ++count;
    }
    return count;
}

// A file as a device: it says it holds `claimed` bytes, gives `head` followed by `extra`
// bytes of 'x', and then ends, or fails with `failure` when that is not empty.
class ScriptedFile : public QIODevice
{
public:
    ScriptedFile(QByteArray head, qint64 extra, qint64 claimed, QString failure)
        : m_head(std::move(head))
        , m_total(m_head.size() + extra)
        , m_claimed(claimed)
        , m_failure(std::move(failure))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_claimed; }
    qint64 given() const { return m_at; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_at == m_total) {
            if (m_failure.isEmpty())
                return 0;
            setErrorString(m_failure);
            return -1;
        }
        const qint64 n = qMin(maxSize, m_total - m_at);
        for (qint64 i = 0; i < n; ++i, ++m_at)
            data[i] = m_at < m_head.size() ? m_head[m_at] : 'x';
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_total;
    qint64 m_claimed;
    QString m_failure;
    qint64 m_at = 0;
};

} // namespace

void TestBodyText::items_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("two lines") << QByteArray("alpha\nbeta\n") << QStringLiteral("alphabeta");
    QTest::newRow("comma") << QByteArray("alpha,beta") << QStringLiteral("alphabeta");
    QTest::newRow("CR LF") << QByteArray("alpha\r\nbeta\r\n") << QStringLiteral("alphabeta");
    QTest::newRow("lone CR") << QByteArray("alpha\rbeta\r") << QStringLiteral("alphabeta");
    QTest::newRow("blank lines and empty items")
        << QByteArray("\n\n,,a,\r\n\r\n,b") << QStringLiteral("ab");
    QTest::newRow("blanks around unquoted items")
        << QByteArray("  \talpha \t, beta  \n") << QStringLiteral("alphabeta");
    QTest::newRow("inner blanks kept") << QByteArray("one  two") << QStringLiteral("one  two");
    QTest::newRow("quoted comma and line ends")
        << QByteArray("\"a, b\r\nc\rd\ne\"") << QStringLiteral("a, b\nc\nd\ne");
    QTest::newRow("quoted blanks kept") << QByteArray("\" a \"") << QStringLiteral(" a ");
    QTest::newRow("blanks before a quote") << QByteArray("  \"a\"") << QStringLiteral("a");
    QTest::newRow("doubled quote")
        << QByteArray("\"say \"\"hi\"\"\"") << QStringLiteral("say \"hi\"");
    QTest::newRow("empty quoted") << QByteArray("\"\",x") << QStringLiteral("x");
    QTest::newRow("rest after closing quote dropped")
        << QByteArray("\"a\"junk \"more\",b") << QStringLiteral("ab");
    QTest::newRow("unclosed quote runs to the end")
        << QByteArray("x,\"a,b\nc") << QStringLiteral("xa,b\nc");
    QTest::newRow("quote inside an unquoted item")
        << QByteArray("it\"s,\"x\"") << QStringLiteral("it\"sx");
    QTest::newRow("lone quote") << QByteArray("\"") << QString();
    QTest::newRow("shown as written") << QByteArray("007,1.50,TRUE,#2024-01-01#,1e3")
                                      << QStringLiteral("0071.50TRUE#2024-01-01#1e3");
    QTest::newRow("markup is text") << QByteArray("<b>bold</b>,<img src=x>,&amp;")
                                    << QStringLiteral("<b>bold</b><img src=x>&amp;");
    QTest::newRow("paragraphs") << QByteArray("\"First, one.\n\n\"\n\"Second.\"\n")
                                << QStringLiteral("First, one.\n\nSecond.");

    // How the bytes are decoded.
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x80\x93 5\xc2\xb0")
                           << QStringLiteral("café – 5°");
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xef\xbb\xbf\xc3\xa9") << QStringLiteral("é");
    QTest::newRow("Windows-1252 when not UTF-8")
        << QByteArray("caf\xe9 \x93q\x94 \x80 \x81") << QStringLiteral("café “q” € \u0081");
    QTest::newRow("UTF-8 cut off at the end")
        << QByteArray("a\xe2\x80") << QStringLiteral("aâ\u20ac");
    QTest::newRow("surrogate encoded as UTF-8 is not UTF-8")
        << QByteArray("\xed\xa0\x80") << QStringLiteral("í\u00a0\u20ac");
    QTest::newRow("NUL bytes kept")
        << QByteArray("a\0b,c", 5) << QStringLiteral("a") + QChar(0) + QStringLiteral("bc");
}

void TestBodyText::items()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QCOMPARE(bodyText(file), shown);
}

void TestBodyText::readingFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mars.txt"));

    BodyFile missing = readBodyFile(path);
    QVERIFY(missing.bytes.isEmpty());
    QCOMPARE(missing.error, QStringLiteral("The file was not found."));

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("red\0planet", 10));
    file.close();
    const QDateTime modified = QFileInfo(path).lastModified();
#ifdef Q_OS_UNIX
    {
        // Opened without waiting, then read as any regular file is: blocking.
        QFile opened;
        QCOMPARE(openBodyFile(path, opened), QString());
        QCOMPARE(::fcntl(opened.handle(), F_GETFL) & O_NONBLOCK, 0);
    }
#endif
    const BodyFile read = readBodyFile(path);
    QCOMPARE(read.bytes, QByteArray("red\0planet", 10));
    QVERIFY(read.error.isEmpty());
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    const int open = descriptorsOn(path);
    if (open < 0)
        QSKIP("cannot list this process's open files here");
    QCOMPARE(open, 0);
}

void TestBodyText::readingDevices_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("extra");
    QTest::addColumn<qint64>("claimed");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");

    const QByteArray items("\"One, two.\"\nthree,four\nfi");
    const qint64 max = MaxBodyFileBytes;
    const QString grew = QStringLiteral("It grew past the largest size the program shows, "
                                        "16777216 bytes (16 MiB), while it was read.");
    const QString shownAll = QStringLiteral("One, two.threefourfi");

    QTest::newRow("read to the end") << items << 0LL << qint64(items.size()) << QString()
                                     << qint64(items.size()) << QString() << shownAll;
    // What was read before the failure is kept, and the page shows it.
    QTest::newRow("read fails part way")
        << items << 0LL << qint64(items.size()) << QStringLiteral("Input/output error")
        << qint64(items.size()) << QStringLiteral("Reading it failed: Input/output error.")
        << shownAll;
    // Whether the text is UTF-8 does not depend on where a read stops: one that stops
    // inside a character leaves that character out, not the text to Windows-1252.
    QTest::newRow("read fails inside a UTF-8 character")
        << QByteArray("\"Caf\xc3\xa9 \xe2\x98") << 0LL << 9LL
        << QStringLiteral("Input/output error") << 7LL
        << QStringLiteral("Reading it failed: Input/output error.") << QStringLiteral("Café ");
    QTest::newRow("read fails after Windows-1252 text")
        << QByteArray("na\xefve \xe2\x98") << 0LL << 8LL << QStringLiteral("Input/output error")
        << 8LL << QStringLiteral("Reading it failed: Input/output error.")
        << QStringLiteral("naïve â\u02dc");
    // Bytes that never start a UTF-8 character (0xC0, 0xC1, 0xF5 to 0xFF) are no character
    // cut off: a read that fails right after one keeps it, and the text reads as
    // Windows-1252, as the whole file would.
    QTest::newRow("read fails after 0xC1")
        << QByteArray("OL\xc1") << 0LL << 3LL << QStringLiteral("Input/output error") << 3LL
        << QStringLiteral("Reading it failed: Input/output error.") << QStringLiteral("OL\u00c1");
    QTest::newRow("read fails after 0xF5")
        << QByteArray("Cam\xf5") << 0LL << 4LL << QStringLiteral("Input/output error") << 4LL
        << QStringLiteral("Reading it failed: Input/output error.") << QStringLiteral("Cam\u00f5");
    QTest::newRow("first read fails")
        << QByteArray() << 0LL << 10LL << QStringLiteral("Input/output error") << 0LL
        << QStringLiteral("Reading it failed: Input/output error.") << QString();
    QTest::newRow("larger than it said")
        << items << 100000LL << 5LL << QString() << qint64(items.size()) + 100000 << QString()
        << shownAll + QString(100000, u'x');
    QTest::newRow("smaller than it said")
        << items << 0LL << 1000LL << QString() << qint64(items.size()) << QString() << shownAll;
    QTest::newRow("exactly the largest size")
        << items << max - items.size() << max << QString() << max << QString()
        << shownAll + QString(max - items.size(), u'x');
    QTest::newRow("grew past the largest size while read")
        << items << max << qint64(items.size()) << QString() << max << grew
        << shownAll + QString(max - items.size(), u'x');
    QTest::newRow("said too large") << items << 0LL << max + 1 << QString() << 0LL
                                    << QStringLiteral("It is too large: 16777217 bytes, and "
                                                      "the largest file the program shows is "
                                                      "16777216 bytes (16 MiB).")
                                    << QString();
}

void TestBodyText::readingDevices()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, extra);
    QFETCH(qint64, claimed);
    QFETCH(QString, failure);
    QFETCH(qint64, kept);
    QFETCH(QString, error);
    QFETCH(QString, shown);

    ScriptedFile device(head, extra, claimed, failure);
    const BodyFile read = readBody(device);
    QCOMPARE(read.error, error);
    QCOMPARE(read.bytes.size(), kept);
    QCOMPARE(read.bytes.left(head.size()), head.left(kept));
    QCOMPARE(read.bytes.count('x'), qMax(0LL, kept - head.size()) + head.left(kept).count('x'));
    QCOMPARE(bodyText(read.bytes), shown);
}

void TestBodyText::onlyACharacterThatCouldGoOnIsCut_data()
{
    QTest::addColumn<QByteArray>("tail"); // the last bytes before a read fails
    QTest::addColumn<bool>("cut");        // left out, the text before them read as UTF-8
    QTest::addColumn<QString>("shownTail");

    const auto row = [](const char *name, const QByteArray &tail, bool cut, const QString &shown) {
        QTest::newRow(name) << tail << cut << shown;
    };
    // The second byte's limits after the four lead bytes that have their own: a byte outside
    // them begins no character, and the whole text reads as Windows-1252, as it would with
    // any byte after it.
    row("E1 80, any second byte", "\xe1\x80", true, {});
    row("E0 A0, the lowest after E0", "\xe0\xa0", true, {});
    row("E0 9F, overlong", "\xe0\x9f", false, u"\u00e0\u0178"_s);
    row("ED 9F, the highest after ED", "\xed\x9f", true, {});
    row("ED A0, a surrogate", "\xed\xa0", false, u"\u00ed\u00a0"_s);
    row("F0 90, the lowest after F0", "\xf0\x90", true, {});
    row("F0 90 80, three of four", "\xf0\x90\x80", true, {});
    row("F0 8F, overlong", "\xf0\x8f", false, u"\u00f0\u008f"_s);
    row("F4 8F BF, the highest after F4", "\xf4\x8f\xbf", true, {});
    row("F4 90, past U+10FFFF", "\xf4\x90", false, u"\u00f4\u0090"_s);
}

// A read that fails just after the start of a character leaves that character out only
// where the bytes could go on to be one.
void TestBodyText::onlyACharacterThatCouldGoOnIsCut()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, cut);
    QFETCH(QString, shownTail);

    const QByteArray before("Caf\xc3\xa9!");
    ScriptedFile device(
        before + tail, 0, before.size() + tail.size(), QStringLiteral("Input/output error"));
    const BodyFile read = readBody(device);
    QCOMPARE(read.error, QStringLiteral("Reading it failed: Input/output error."));
    QCOMPARE(read.bytes, cut ? before : before + tail);
    QCOMPARE(bodyText(read.bytes), cut ? u"Café!"_s : u"Caf\u00c3\u00a9!"_s + shownTail);
}

void TestBodyText::swappingAFifoInUnderTheNameNeverBlocks()
{
#ifndef Q_OS_UNIX
    QSKIP("there are no FIFOs here");
#else
    // Another program replaces the file again and again, in turn by a regular file and by
    // a FIFO, each time through a hard link renamed over the name, so the name always
    // exists. Opening the FIFO the ordinary way would wait for a writer for ever.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mars.txt"));
    const QByteArray name = QFile::encodeName(path);
    const QByteArray regular = QFile::encodeName(dir.filePath(QStringLiteral("regular")));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    const QByteArray staged = QFile::encodeName(dir.filePath(QStringLiteral("staged")));
    {
        QFile file(QFile::decodeName(regular));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("red,planet\n");
    }
    QCOMPARE(mkfifo(fifo.constData(), 0644), 0);
    QCOMPARE(link(regular.constData(), name.constData()), 0);

    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    std::atomic<bool> blocked = false;
    std::thread swapper([&] {
        for (bool toFifo = true; !done; toFifo = !toFifo) {
            if (link(toFifo ? fifo.constData() : regular.constData(), staged.constData()) == 0)
                rename(staged.constData(), name.constData());
        }
    });
    // A read that blocks never comes back. When the reads stop making progress for far
    // longer than any read takes, the watchdog says so and opens the FIFO for writing,
    // which lets a reader waiting in open() go on, so the test fails instead of hanging.
    std::thread watchdog([&] {
        using Clock = std::chrono::steady_clock;
        int seen = -1;
        auto since = Clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (reads != seen) {
                seen = reads;
                since = Clock::now();
            } else if (Clock::now() - since > std::chrono::seconds(10)) {
                blocked = true;
                const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
        }
    });

    const QString notRegular
        = QStringLiteral("It is not a regular file (it may be a device, a pipe or a socket).");
    int regularRead = 0;
    int fifoRefused = 0;
    QStringList unexpected;
    // Until both kinds have been met often, as the swapper may get little time on a busy
    // machine; bounded, for a swapper that gets none.
    const auto metOften = [&] { return regularRead >= 5000 && fifoRefused >= 5000; };
    for (int i = 0; i < 1000000 && !metOften() && !blocked && unexpected.isEmpty(); ++i, ++reads) {
        const BodyFile read = readBodyFile(path);
        if (read.error.isEmpty() && read.bytes == "red,planet\n")
            ++regularRead;
        else if (read.error == notRegular && read.bytes.isEmpty())
            ++fifoRefused;
        else
            unexpected << read.error + u'|' + QString::fromLatin1(read.bytes);
    }
    done = true;
    swapper.join();
    watchdog.join();

    QVERIFY2(!blocked, "a read blocked on the FIFO swapped in under the name");
    QCOMPARE(unexpected, QStringList());
    // Both kinds were met, or the loop proved nothing.
    QVERIFY2(regularRead > 0 && fifoRefused > 0,
        qPrintable(QStringLiteral("%1 regular, %2 FIFO").arg(regularRead).arg(fifoRefused)));
#endif
}

QTEST_GUILESS_MAIN(TestBodyText)
#include "tst_bodytext.moc"
