// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Body text: reading, splitting and showing files of 10 KiB to 10 MiB, in the shape the
// shipped files have (quoted paragraphs with their blank lines inside the quotes) and as one
// run-together paragraph (plain items separated by commas and line ends), side by side with
// its floors:
//   show    readBodyFile + bodyText + setPlainText into a page's Text1, painted (the program)
//   widget  setPlainText of the same final text, built beforehand, painted (the text box)
//   reader  readBodyFile + bodyText alone
//   read    open + read() in 128 KiB pieces + close (what cat does, without a process)
//   cat     cat FILE > /dev/null as a child process
//   spawn   cat /dev/null > /dev/null (the process cost inside "cat")
//   touch   a new QString as long as the shown text, filled: the least that any reader
//           producing that text must pay for its memory
// Each repetition runs every method once, so that the machine's drift reaches all alike.
//
// Each record also counts the minor page faults of the measured step: memory touched for
// the first time.
//
// usage: skyvane_bench_bodytext BODY_DIR REPS_10K REPS_100K REPS_1M REPS_10M [SHAPES]
//        SHAPES: paragraphs,items (the default) or one of them

#include "common.h"

#include "app/bodytext.h"
#include "screens/bodies.h"
#include "screens/look.h"
#include "screens/windowbuilder.h"
#include "screens/windowdefinitions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

extern char **environ;

using namespace Skyvane;

namespace {

// The shipped paragraphs, in file order.
QStringList shippedParagraphs(const QString &bodyDir)
{
    QStringList paragraphs;
    for (const Body &body : Bodies) {
        const BodyFile file = readBodyFile(bodyDir + u'/' + body.fileName.toString());
        if (!file.error.isEmpty())
            Bench::die("a shipped body file could not be read");
        paragraphs += bodyText(file.bytes).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    }
    return paragraphs;
}

// Whole paragraphs, each on one line in quotes with its blank line inside, until the size
// is reached.
QByteArray paragraphFile(const QStringList &paragraphs, qsizetype size)
{
    QByteArray out;
    out.reserve(size + 4096);
    for (qsizetype i = 0; out.size() < size; ++i) {
        QByteArray p = paragraphs[i % paragraphs.size()].toUtf8();
        p.replace("\"", "\"\"");
        out += '"' + p + "\n\n\"\n";
    }
    return out;
}

// Plain items of about six words, three to a line, so that the page shows one paragraph.
QByteArray itemFile(const QStringList &paragraphs, qsizetype size)
{
    QStringList words;
    for (const QString &p : paragraphs) {
        for (QString w : p.split(u' ', Qt::SkipEmptyParts)) {
            w.remove(u'"');
            w.remove(u',');
            if (!w.isEmpty())
                words << w;
        }
    }
    QByteArray out;
    out.reserve(size + 4096);
    qsizetype w = 0;
    while (out.size() < size) {
        for (int item = 0; item < 3; ++item) {
            for (int k = 0; k < 6; ++k)
                out += words[w++ % words.size()].toUtf8() + ' ';
            out += item < 2 ? ", " : "\n";
        }
    }
    return out;
}

std::pair<qint64, qint64> readLoop(const QByteArray &path)
{
    static std::array<char, 128 * 1024> buffer;
    const Bench::Stopwatch watch;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Bench::die("open failed");
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0)
            Bench::die("read failed");
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    const auto elapsed = watch.elapsed();
    if (total == 0 && path != "/dev/null")
        Bench::die("read nothing");
    return elapsed;
}

// Wall time, and the child's CPU time (user + system) from wait4.
std::pair<qint64, qint64> catToNull(const QByteArray &path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char cat[] = "cat";
    QByteArray file = path;
    char *argv[] = {cat, file.data(), nullptr};
    const qint64 t0 = Bench::nowNs();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0)
        Bench::die("cat could not be started");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const qint64 t1 = Bench::nowNs();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Bench::die("cat failed");
    const auto ns = [](const timeval &t) {
        return qint64(t.tv_sec) * 1'000'000'000 + qint64(t.tv_usec) * 1000;
    };
    return {t1 - t0, ns(usage.ru_utime) + ns(usage.ru_stime)};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    // As the program does at start-up, before its first window.
    Skyvane::installLook();
    if (argc != 6 && argc != 7)
        Bench::die("usage: skyvane_bench_bodytext BODY_DIR REPS_10K REPS_100K REPS_1M REPS_10M "
                   "[SHAPES]");
    const QByteArrayList shapes = QByteArray(argc == 7 ? argv[6] : "paragraphs,items").split(',');
    const QString bodyDir = QString::fromLocal8Bit(argv[1]);
    const std::array<qsizetype, 4> sizes{10 * 1024, 100 * 1024, 1024 * 1024, 10 * 1024 * 1024};
    const std::array<int, 4> reps{atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5])};

    // The largest page's text box, shown, as the program shows it.
    const BuiltWindow built = buildWindow(pageDefinition(WindowId::Form6));
    QMainWindow *page = built.window.get();
    QPlainTextEdit *edit = built.textBox;
    page->show();
    Bench::PaintWait painted;
    Bench::settle(100);

    QTemporaryDir dir;
    const QStringList paragraphs = shippedParagraphs(bodyDir);

    for (const QByteArray &shapeName : shapes) {
        const char *shape = shapeName.constData();
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            const QByteArray content = qstrcmp(shape, "paragraphs") == 0
                ? paragraphFile(paragraphs, sizes[s])
                : itemFile(paragraphs, sizes[s]);
            const QString path = dir.filePath(QStringLiteral("%1-%2.txt").arg(shape).arg(s));
            {
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
                    Bench::die("could not write a test file");
            }
            const QByteArray native = QFile::encodeName(path);
            const QString prebuilt = bodyText(content);
            const std::string label = std::to_string(sizes[s]);
            qint64 faults = 0;
            const auto put = [&](const char *method, std::pair<qint64, qint64> wallAndCpu) {
                Bench::record(
                    {{"case", "bodytext"}, {"shape", shape}, {"size", label}, {"method", method}},
                    {{"bytes", content.size()}, {"chars", prebuilt.size()},
                        {"ns", wallAndCpu.first}, {"cpu_ns", wallAndCpu.second},
                        {"faults", Bench::minorFaults() - faults}});
            };
            // Warm the page cache and the code paths once, untimed.
            readLoop(native);
            bodyText(readBodyFile(path).bytes);
            edit->setPlainText(prebuilt);
            Bench::settle(20);

            // The program's way: read, split, show.
            const auto show = [&] {
                edit->clear();
                Bench::settle(5);
                painted.arm(page);
                faults = Bench::minorFaults();
                const Bench::Stopwatch watch;
                {
                    const BodyFile file = readBodyFile(path);
                    edit->setPlainText(bodyText(file.bytes));
                }
                put("show", painted.wait(watch));
            };
            // The text box alone, given the final text.
            const auto widget = [&] {
                edit->clear();
                Bench::settle(5);
                painted.arm(page);
                faults = Bench::minorFaults();
                const Bench::Stopwatch watch;
                edit->setPlainText(prebuilt);
                put("widget", painted.wait(watch));
            };

            for (int r = 0; r < reps[s]; ++r) {
                // Which of the two goes first alternates, so that neither always follows
                // the same thing.
                if (r % 2 == 0) {
                    show();
                    widget();
                } else {
                    widget();
                    show();
                }
                {
                    faults = Bench::minorFaults();
                    const Bench::Stopwatch watch;
                    const BodyFile file = readBodyFile(path);
                    const QString text = bodyText(file.bytes);
                    const auto elapsed = watch.elapsed();
                    if (text.size() != prebuilt.size())
                        Bench::die("the reader's text differs");
                    put("reader", elapsed);
                }
                faults = Bench::minorFaults();
                put("read", readLoop(native));
                faults = Bench::minorFaults();
                put("cat", catToNull(native));
                faults = Bench::minorFaults();
                put("spawn", catToNull("/dev/null"));
                {
                    faults = Bench::minorFaults();
                    const Bench::Stopwatch watch;
                    QString text(prebuilt.size(), Qt::Uninitialized);
                    std::fill(text.begin(), text.end(), QChar(u'x'));
                    const auto elapsed = watch.elapsed();
                    if (text.back() != u'x')
                        Bench::die("the buffer was not filled");
                    put("touch", elapsed);
                }
            }
            edit->clear();
            Bench::settle(5);
        }
    }
    return 0;
}
