// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// What the program prepares in idle time for the pages' first visits: it begins only after
// the main window has been painted, creates no window, and a page opened while it runs
// shows its own picture, whether that picture was prepared already (and is handed over,
// not decoded again) or not yet (and the page decodes it, the preparation then not).

#include "app/application.h"
#include "screens/bodies.h"
#include "screens/look.h"
#include "screens/pictures.h"
#include "screens/preparation.h"
#include "screens/stretchedpicture.h"
#include "screens/windowbuilder.h"
#include "testapp.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Skyvane;

class TestPreparation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void startsAfterFirstPaintAndCreatesNoWindow();
    void clickDuringPreparation_data();
    void clickDuringPreparation();
};

namespace {

// Records how many steps of the preparation had run when the window was first painted.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, const int &stepsRun)
        : m_window(window)
        , m_stepsRun(stepsRun)
    {
        qApp->installEventFilter(this);
    }
    bool painted = false;
    int stepsRunBefore = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted
            && static_cast<QWidget *>(watched)->window() == m_window) {
            painted = true;
            stepsRunBefore = m_stepsRun;
        }
        return false;
    }

private:
    const QWidget *m_window;
    const int &m_stepsRun;
};

int mainWindowsShown()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<QMainWindow *>(w) != nullptr;
    return n;
}

} // namespace

void TestPreparation::startsAfterFirstPaintAndCreatesNoWindow()
{
    Test::TestApp t;
    t.app.start();
    QMainWindow *main = t.app.windows().window(WindowId::Form1);
    auto *preparation = new FirstVisitPreparation(main);
    int stepsRun = 0;
    preparation->afterStep = [&stepsRun] { ++stepsRun; };
    const FirstPaint paint(main, stepsRun);

    QTRY_VERIFY(preparation->isFinished());
    QVERIFY(paint.painted);
    QCOMPARE(paint.stepsRunBefore, 0);
    QVERIFY(stepsRun > 0);
    for (int i = 1; i < WindowCount; ++i)
        QVERIFY2(!t.app.windows().isCreated(windowAt(i)), qPrintable(windowName(windowAt(i))));
    QCOMPARE(mainWindowsShown(), 1);
}

void TestPreparation::clickDuringPreparation_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("clickWithStepsLeft");
    QTest::addColumn<int>("decodedByThePage");
    // The pictures are the last ten steps, in the order of the bodies.
    const int pictures = int(Bodies.size());
    QTest::newRow("two pictures prepared, the second one's page opened") << 1 << pictures - 2 << 0;
    QTest::newRow("no picture prepared yet, the last page opened") << pictures - 1 << pictures << 1;
}

void TestPreparation::clickDuringPreparation()
{
    QFETCH(int, body);
    QFETCH(int, clickWithStepsLeft);
    QFETCH(int, decodedByThePage);
    Test::TestApp t;
    const WindowId page = pageOf(body);
    const QByteArray text = "\"Written for this test.\"\n";
    QFile file(t.app.bodyFilePath(body));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();

    t.app.start();
    QMainWindow *main = t.app.windows().window(WindowId::Form1);
    const int decodedBefore = picturesDecoded();
    auto *preparation = new FirstVisitPreparation(main);
    bool clicked = false;
    int decodedOnOpen = -1;
    preparation->afterStep = [&] {
        if (!clicked && preparation->stepsLeft() == clickWithStepsLeft) {
            clicked = true;
            const int before = picturesDecoded();
            main->findChild<QPushButton *>(QStringLiteral("Command%1").arg(body + 1))->click();
            decodedOnOpen = picturesDecoded() - before;
        }
    };
    QTRY_VERIFY(preparation->isFinished());
    QVERIFY(clicked);
    // Each picture decoded once in all, by the preparation or by its page.
    QCOMPARE(decodedOnOpen, decodedByThePage);
    QCOMPARE(picturesDecoded() - decodedBefore, int(Bodies.size()));

    QMainWindow *shown = t.app.windows().window(page);
    QVERIFY(shown->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(shown->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
        QStringLiteral("Written for this test."));
    QVERIFY(t.dialogs.reports.isEmpty());

    const auto *picture = shown->findChild<StretchedPicture *>(QStringLiteral("Image1"));
    const QPixmap expected = decodePicture(
        Bodies[std::size_t(body)].picture.toString(), picture->size(), shown->devicePixelRatioF());
    QVERIFY(!expected.isNull());
    QCOMPARE(picture->picture().toImage(), expected.toImage());
    QCOMPARE(picture->picture().devicePixelRatio(), expected.devicePixelRatio());
}

QTEST_MAIN(TestPreparation)
#include "tst_preparation.moc"
