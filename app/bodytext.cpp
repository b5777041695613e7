// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The body text files: opening one safely, reading it whole or up to a failure, decoding
// its bytes and joining its items into the text a page shows.

#include "bodytext.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Skyvane {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves
// undefined map to the C1 controls of the same value, as Windows itself maps them.
constexpr std::array<char16_t, 32> Cp1252High{
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

bool isDelimiter(QChar c)
{
    return c == u',' || c == u'\n' || c == u'\r';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QString decodeBodyBytes(QByteArrayView bytes)
{
    // Stateless, so that a sequence cut off at the end of the file counts as invalid.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
}

namespace {

// Where the next c lies at or after a position that only moves forward (end when there is
// none). It is found with Qt's vectorised search and kept until passed, so that a quoted
// item with many line breaks or doubled quotes is still searched only once. Joining in
// place writes only before the position, so what is kept stays true.
class NextOf
{
public:
    NextOf(char16_t c, const QChar *end)
        : m_c(c)
        , m_end(end)
    { }

    const QChar *from(const QChar *p)
    {
        if (!m_at || m_at < p) {
            const qsizetype i = QStringView(p, m_end).indexOf(QChar(m_c));
            m_at = i < 0 ? m_end : p + i;
        }
        return m_at;
    }

private:
    char16_t m_c;
    const QChar *m_end;
    const QChar *m_at = nullptr;
};

// Writes the text shown for the content [p, end) to out and returns the end of what it
// wrote. Every character written consumes at least one, so out never passes p: out may be
// the content itself, and the text is then joined in place.
QChar *joinTo(const QChar *p, const QChar *const end, QChar *out)
{
    const auto copy = [&out](const QChar *from, const QChar *to) {
        if (out != from)
            std::memmove(static_cast<void *>(out), from, size_t(to - from) * sizeof(QChar));
        out += to - from;
    };
    const auto toDelimiter
        = [end](const QChar *from) { return std::find_if(from, end, isDelimiter); };
    NextOf quote(u'"', end);
    NextOf cr(u'\r', end);

    while (p != end) {
        while (p != end && isBlank(*p))
            ++p;
        if (p != end && *p == u'"') {
            // Quoted: commas and line ends belong to the item, "" stands for one quote,
            // CR LF and a lone CR become one line break, and what follows the closing
            // quote is dropped. A quote never closed runs to the end of the file.
            ++p;
            for (;;) {
                const QChar *const stop = std::min(quote.from(p), cr.from(p));
                copy(p, stop);
                p = stop;
                if (p == end)
                    break;
                if (*p == u'\r') {
                    *out++ = u'\n';
                    p += p + 1 != end && p[1] == u'\n' ? 2 : 1;
                } else if (p + 1 != end && p[1] == u'"') {
                    *out++ = u'"';
                    p += 2;
                } else {
                    ++p;
                    break;
                }
            }
            p = toDelimiter(p);
        } else {
            // Unquoted: up to the delimiter, less the blanks before it.
            const QChar *const start = p;
            p = toDelimiter(p);
            const QChar *last = p;
            while (last != start && isBlank(last[-1]))
                --last;
            copy(start, last);
        }
        if (p != end) // the delimiter; CR LF counts as one
            p += *p == u'\r' && p + 1 != end && p[1] == u'\n' ? 2 : 1;
    }
    return out;
}

} // namespace

QString joinItems(QStringView content)
{
    QString shown(content.size(), Qt::Uninitialized);
    QChar *const begin = shown.data();
    shown.truncate(joinTo(content.data(), content.data() + content.size(), begin) - begin);
    return shown;
}

QString bodyText(QByteArrayView bytes)
{
    // Joined where it was decoded: a large file then needs one text buffer, not two.
    QString text = decodeBodyBytes(bytes);
    QChar *const begin = text.data();
    text.truncate(joinTo(begin, begin + text.size(), begin) - begin);
    return text;
}

namespace {

QString folderReport()
{
    return QStringLiteral("It is a folder, not a file.");
}

QString notRegularReport()
{
    return QStringLiteral("It is not a regular file (it may be a device, a pipe or a socket).");
}

// Why the name cannot be read as a body file, judged from what is there now; empty when
// it names a regular file.
QString whyNotARegularFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return info.isSymLink()
            ? QStringLiteral("It is a symbolic link to a file that does not exist.")
            : QStringLiteral("The file was not found.");
    }
    if (info.isDir())
        return folderReport();
    if (!info.isFile())
        return notRegularReport();
    return {};
}

QString openReport(const QString &reason)
{
    return QStringLiteral("It could not be opened: %1.").arg(reason);
}

} // namespace

// Opening a FIFO waits for a writer and a device may never end, so neither may be opened
// the ordinary way; and since any program may swap another file in under the name at any
// moment, the name is opened once, without blocking, and what was opened is what gets
// checked.
QString openBodyFile(const QString &path, QFile &file)
{
    // What is plainly no regular file is refused unopened: opening a device can do
    // something (a serial line, a tape), even without blocking.
    if (QString why = whyNotARegularFile(path); !why.isEmpty())
        return why;
#ifdef Q_OS_UNIX
    // O_NOCTTY: a terminal swapped in under the name never becomes this program's own.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const QString why = whyNotARegularFile(path);
        return why.isEmpty() ? openReport(qt_error_string(error)) : why;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const QString why = openReport(qt_error_string(errno));
        ::close(fd);
        return why;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return S_ISDIR(status.st_mode) ? folderReport() : notRegularReport();
    }
    // O_NONBLOCK only kept the open from waiting. Local file systems ignore it for a
    // regular file, but FUSE and network file systems may honour it and fail a read with
    // "Resource temporarily unavailable": the file is read blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const QString why = openReport(qt_error_string(errno));
        ::close(fd);
        return why;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd); // QFile takes the handle only when it opens
        return openReport(file.errorString());
    }
    return {};
#else
    // No FIFO can lie under the name here, so checking first and opening after cannot block.
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return openReport(file.errorString());
    return {};
#endif
}

namespace {

// A read that stopped early may have stopped inside a UTF-8 character. That character is
// left out when everything before it is valid UTF-8, so that the text is still taken for
// UTF-8: whether it is must not depend on where the read stopped.
void dropCutCharacter(QByteArray &bytes)
{
    qsizetype lead = bytes.size();
    while (lead > 0 && bytes.size() - lead < 3 && (uchar(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return;
    // Only 0xC2-0xF4 start a character of more than one byte: 0xC0 and 0xC1 could only
    // start an overlong form, 0xF5 and above a code point past U+10FFFF.
    const auto first = uchar(bytes[lead - 1]);
    const qsizetype length = first >= 0xF0 && first <= 0xF4 ? 4
        : first >= 0xE0 && first <= 0xEF                    ? 3
        : first >= 0xC2 && first <= 0xDF                    ? 2
                                                            : 1;
    const qsizetype have = bytes.size() - lead + 1;
    if (have >= length)
        return;
    // The second byte's range depends on the first: past E0 and F0 a lower one would make an
    // overlong form, past ED a higher one a surrogate (U+D800-U+DFFF), past F4 a higher one a
    // code point past U+10FFFF. Bytes that begin no character are no cut character.
    if (have >= 2) {
        const auto second = uchar(bytes[lead]);
        const uchar low = first == 0xE0 ? 0xA0 : first == 0xF0 ? 0x90 : 0x80;
        const uchar high = first == 0xED ? 0x9F : first == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return;
    }
    if (QByteArrayView(bytes.constData(), lead - 1).isValidUtf8())
        bytes.truncate(lead - 1);
}

} // namespace

BodyFile readBody(QIODevice &device)
{
    BodyFile result;
    const qint64 size = device.isSequential() ? 0 : device.size();
    if (size > MaxBodyFileBytes) {
        result.error = QStringLiteral("It is too large: %1 bytes, and the largest file the "
                                      "program shows is %2 bytes (16 MiB).")
                           .arg(size)
                           .arg(MaxBodyFileBytes);
        return result;
    }

    // Read to the end rather than to the size seen above, but never past the limit, in
    // case the file grows while it is read.
    result.bytes.resize(size);
    qint64 filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > MaxBodyFileBytes)
                break;
            result.bytes.resize(qMin(filled + 64 * 1024, MaxBodyFileBytes + 1));
        }
        const qint64 n = device.read(result.bytes.data() + filled, result.bytes.size() - filled);
        if (n < 0) {
            result.bytes.truncate(filled);
            result.error = QStringLiteral("Reading it failed: %1.").arg(device.errorString());
            dropCutCharacter(result.bytes);
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    result.bytes.truncate(filled);
    if (filled > MaxBodyFileBytes) {
        result.bytes.truncate(MaxBodyFileBytes);
        result.error = QStringLiteral("It grew past the largest size the program shows, "
                                      "%1 bytes (16 MiB), while it was read.")
                           .arg(MaxBodyFileBytes);
        dropCutCharacter(result.bytes);
    }
    return result;
}

BodyFile readBodyFile(const QString &path)
{
    QFile file;
    if (QString why = openBodyFile(path, file); !why.isEmpty())
        return {{}, why};
    return readBody(file);
}

} // namespace Skyvane
