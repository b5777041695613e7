// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The body text reader: how a file's bytes become the text a page shows.

#include "app/bodytext.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Skyvane;

class TestBodyText : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void decoding_data();
    void decoding();
    void readingFiles();
};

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
}

void TestBodyText::items()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QCOMPARE(bodyText(file), shown);
}

void TestBodyText::decoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");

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

void TestBodyText::decoding()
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
    const BodyFile read = readBodyFile(path);
    QCOMPARE(read.bytes, QByteArray("red\0planet", 10));
    QVERIFY(read.error.isEmpty());
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QVERIFY(file.open(QIODevice::ReadWrite)); // nothing keeps it open
    file.close();
}

QTEST_GUILESS_MAIN(TestBodyText)
#include "tst_bodytext.moc"
