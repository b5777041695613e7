// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The program's two message boxes in the system's language: their standard buttons read as
// Qt's translations give them for the language, in English where Qt has none for it, and
// the program's own texts stay as they are in every language.

#include "app/dialogs.h"
#include "app/translations.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace Skyvane;
using namespace Qt::StringLiterals;

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void buttonsInTheSystemsLanguage_data();
    void buttonsInTheSystemsLanguage();
};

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
}

void TestDialogs::buttonsInTheSystemsLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, translated);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, ok);

    const auto translations = installQtTranslations(locale);
    QCOMPARE(translations != nullptr, translated);

    const auto quit = MessageBoxDialogs::quitBox(nullptr);
    QCOMPARE(quit->windowTitle(), u"Quit?"_s);
    QCOMPARE(quit->text(), u"Are you sure that you want to quit?"_s);
    QCOMPARE(quit->buttons().size(), 2);
    QCOMPARE(quit->button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(quit->button(QMessageBox::No)->text(), no);
    QCOMPARE(quit->defaultButton(), quit->button(QMessageBox::Yes));

    const QString message
        = u"The file Mars.txt could not be read.\n\nThe program will now close."_s;
    const auto failure = MessageBoxDialogs::failureBox(nullptr, message);
    QCOMPARE(failure->windowTitle(), QGuiApplication::applicationDisplayName());
    QCOMPARE(failure->text(), message);
    QCOMPARE(failure->buttons().size(), 1);
    QCOMPARE(failure->button(QMessageBox::Ok)->text(), ok);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
