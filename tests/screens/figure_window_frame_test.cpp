// What the figure windows leave for after their first frame: work given for
// after the frame waits for it, runs once in the order given and at once
// when given later; a part painted after the frame is not painted in it,
// then is, and takes typed keys.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "window_kit/figure_window.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// The least a figure window is: a heading and a box, in a frame.
class SampleWindow final : public FigureWindow {
  public:
    explicit SampleWindow(Dialogs& dialogs)
        : FigureWindow(nullptr, dialogs, QStringLiteral("SampleWindow"), QStringLiteral("Sample"),
                       QStringLiteral("%1 %2")) {
        addHeading(QStringLiteral("Sample"));
        box = makeAmountBox(nullptr, "txtSample", QStringLiteral("Sample"));
        body()->addWidget(box);
        fitToScreen(QSize(300, 200), QSize(300, 200));
    }
    using FigureWindow::afterFirstFrame;
    using FigureWindow::paintAfterFirstFrame;

    QLineEdit* box = nullptr;

  protected:
    std::string csvText() const override { return {}; }
    QString csvName() const override { return {}; }
    QString reportHtml() const override { return {}; }
};

// Counts the paint events `widget` gets.
class PaintCount final : public QObject {
  public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
    int count = 0;
};

}  // namespace

class FigureWindowFrameTest : public WindowTest {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    void workWaitsForTheFirstFrame() {
        SampleWindow window(*dialogs);
        QStringList ran;
        window.afterFirstFrame([&] { ran << QStringLiteral("first"); });
        window.afterFirstFrame([&] { ran << QStringLiteral("second"); });
        QCoreApplication::processEvents();
        QVERIFY2(ran.isEmpty(), "work ran before the window was shown");

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([&] { return !ran.isEmpty(); }));
        QCOMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second")}));

        // Given once the frame is painted, work runs at once, and none
        // runs twice when the window is painted again.
        window.afterFirstFrame([&] { ran << QStringLiteral("late"); });
        window.update();
        QTest::qWait(50);
        QCOMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second"),
                                   QStringLiteral("late")}));
    }

    void partIsPaintedAfterTheFirstFrame() {
        SampleWindow window(*dialogs);
        PaintCount boxPaints(window.box);
        PaintCount windowPaints(&window);
        window.paintAfterFirstFrame(window.box);
        int boxPaintsInFirstFrame = -1;
        window.afterFirstFrame([&] { boxPaintsInFirstFrame = boxPaints.count; });
        window.box->setFocus(Qt::OtherFocusReason);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([&] { return boxPaintsInFirstFrame >= 0; }));
        QVERIFY2(windowPaints.count > 0, "the window was never painted");
        QCOMPARE(boxPaintsInFirstFrame, 0);
        QVERIFY2(QTest::qWaitFor([&] { return boxPaints.count > 0; }), "the part is never painted");
        // The box takes typed keys as any other.
        QTest::keyClicks(window.box, QStringLiteral("250"));
        QCOMPARE(window.box->text(), QStringLiteral("250"));
        QVERIFY(window.box->updatesEnabled());
    }
};

QTEST_MAIN(FigureWindowFrameTest)
#include "figure_window_frame_test.moc"
