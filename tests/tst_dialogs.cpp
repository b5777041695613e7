// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The program's two message boxes in the system's language: their standard buttons read as
// Qt's translations give them for the language, in English where Qt has none for it, and
// the program's own texts stay as they are in every language. The windows keep their
// direction, left to right, also in right-to-left languages; only -reverse turns them (the
// test runs once with it: tests/CMakeLists.txt).

#include "app/dialogs.h"
#include "app/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <cstring>

using namespace Skyvane;
using namespace Qt::StringLiterals;

class TestDialogs : public QObject
{
    Q_OBJECT

public:
    // The direction the command line asks for: right to left under -reverse.
    explicit TestDialogs(Qt::LayoutDirection asked)
        : m_asked(asked)
    { }

private slots:
    void initTestCase();
    void buttonsInTheSystemsLanguage_data();
    void buttonsInTheSystemsLanguage();

private:
    const Qt::LayoutDirection m_asked;
};

void TestDialogs::initTestCase()
{
    // As Qt read the command line, before any translation.
    QCOMPARE(QGuiApplication::layoutDirection(), m_asked);
}

void TestDialogs::buttonsInTheSystemsLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("ok");

    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true << u"&Ja"_s
                            << u"&Nein"_s << u"OK"_s;
    // Qt has German, not Austrian German: the language is enough.
    QTest::newRow("German (Austria)")
        << QLocale(QLocale::German, QLocale::Austria) << true << u"&Ja"_s << u"&Nein"_s << u"OK"_s;
    QTest::newRow("Welsh, which Qt has no translation for")
        << QLocale(QLocale::Welsh, QLocale::UnitedKingdom) << false << u"&Yes"_s << u"&No"_s
        << u"OK"_s;
    // Qt's translations of these languages say that they are written right to left.
    QTest::newRow("Hebrew") << QLocale(QLocale::Hebrew, QLocale::Israel) << true << u"&כן"_s
                            << u"&לא"_s << u"אישור"_s;
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << true << u"&نعم"_s
                            << u"&لا"_s << u"حسنًا"_s;
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << true << u"&بله"_s
                             << u"&نه"_s << u"تأیید"_s;
}

void TestDialogs::buttonsInTheSystemsLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, translated);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, ok);

    const auto translations = installQtTranslationsKeepingDirection(locale);
    QCOMPARE(translations != nullptr, translated);
    QCOMPARE(QGuiApplication::layoutDirection(), m_asked);

    const auto quit = MessageBoxDialogs::quitBox(nullptr);
    QCOMPARE(quit->windowTitle(), u"Quit?"_s);
    QCOMPARE(quit->text(), u"Are you sure that you want to quit?"_s);
    QCOMPARE(quit->buttons().size(), 2);
    QCOMPARE(quit->button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(quit->button(QMessageBox::No)->text(), no);
    QCOMPARE(quit->defaultButton(), quit->button(QMessageBox::Yes));
    QCOMPARE(quit->layoutDirection(), m_asked);

    const QString message
        = u"The file Mars.txt could not be read.\n\nThe program will now close."_s;
    const auto failure = MessageBoxDialogs::failureBox(nullptr, message);
    QCOMPARE(failure->windowTitle(), QGuiApplication::applicationDisplayName());
    QCOMPARE(failure->text(), message);
    QCOMPARE(failure->buttons().size(), 1);
    QCOMPARE(failure->button(QMessageBox::Ok)->text(), ok);
}

int main(int argc, char *argv[])
{
    // QApplication takes -reverse out of argv.
    bool reverse = false;
    for (int i = 1; i < argc; ++i)
        reverse = reverse || std::strcmp(argv[i], "-reverse") == 0;
    QApplication app(argc, argv);
    TestDialogs test(reverse ? Qt::RightToLeft : Qt::LeftToRight);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
