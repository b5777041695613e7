// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// What main() gives the application before the first window: the version the build hands
// down from the project version, and the compiled-in icon in the sizes windows are drawn at.

#include "app/identity.h"

#include <QApplication>
#include <QIcon>
#include <QTest>

class TestIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameAndVersion();
    void iconHasEverySize_data();
    void iconHasEverySize();
};

void TestIdentity::initTestCase()
{
    Skyvane::applyIdentity();
}

void TestIdentity::nameAndVersion()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velbrook Skyvane"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(SKYVANE_VERSION));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.velbrook.Skyvane"));
}

void TestIdentity::iconHasEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestIdentity::iconHasEverySize()
{
    QFETCH(int, size);
    const QIcon icon = QApplication::windowIcon();
    QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
        "the window icon lacks this size: is the resource compiled in?");
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // Drawn, not blank: the centre of the icon is opaque.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

QTEST_MAIN(TestIdentity)
#include "tst_identity.moc"
