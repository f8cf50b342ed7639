// Windows kept ready ahead of need: which window is waiting when, that the
// command that opens a window uses the waiting one, that nothing waits while
// another window is on top, and that preparing a window leaves it hidden and
// its opener's controls as they were.
#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "fake_dialogs.h"
#include "modal_driver.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "window_kit/fonts.h"
#include "window_kit/prepared_window.h"

using namespace dwellwise;
using dwellwise::testing::FakeDialogs;

namespace {

// The hidden windows of type W that `owner` holds, waiting to be opened.
template <typename W>
QList<W*> WaitingIn(const QWidget* owner) {
    QList<W*> waiting;
    for (W* window : owner->findChildren<W*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!window->isVisible()) {
            waiting.append(window);
        }
    }
    return waiting;
}

// Lets the program run until it is idle: the windows kept ready are made
// in zero-time timers after a paint.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

}  // namespace

class PreparedWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<form2> step1;

    void clickArrow(QWidget* window, const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(name)),
                          Qt::LeftButton);
    }

  private slots:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        InstallFontSubstitutes();
    }

    void init() {
        dialogs = std::make_unique<FakeDialogs>();
        step1 = std::make_unique<form2>(nullptr, *dialogs);
    }

    void cleanup() {
        step1.reset();
        dialogs.reset();
    }

    void nothingIsBuiltBeforeTheWindowIsOnTheScreen() {
        Settle();
        QVERIFY(WaitingIn<form3>(step1.get()).isEmpty());
        QVERIFY(WaitingIn<form6>(step1.get()).isEmpty());
    }

    void eachStepOpensTheWindowThatWasWaiting() {
        step1->show();
        QVERIFY(QTest::qWaitForWindowExposed(step1.get()));
        Settle();
        QCOMPARE(WaitingIn<form3>(step1.get()).size(), 1);
        QCOMPARE(WaitingIn<form6>(step1.get()).size(), 1);
        QPointer<form3> waitingStep2 = WaitingIn<form3>(step1.get()).value(0);
        QVERIFY(waitingStep2 != nullptr);

        struct Seen {
            QWidget* step2 = nullptr;
            QPointer<QWidget> step2Alive;
            bool step1KeptNothing = false;
            bool step2KeptNothing = false;
            QString step3Low;
        } seen;
        ModalDriver driver(As<form3>([&](form3* step2) {
            seen.step2 = step2;
            seen.step2Alive = step2;
            InFront(step2);
            Settle();
            seen.step1KeptNothing =
                WaitingIn<form3>(step1.get()).isEmpty() && WaitingIn<form6>(step1.get()).isEmpty();
            ModalDriver inner(As<form4>([&](form4* step3) {
                                  InFront(step3);
                                  Settle();
                                  seen.step2KeptNothing = WaitingIn<form4>(step2).isEmpty() &&
                                                          WaitingIn<form6>(step2).isEmpty();
                                  seen.step3Low =
                                      step3->findChild<QLabel*>(QStringLiteral("LBLMTHLY"))->text();
                                  step3->close();
                              }),
                              step2);
            clickArrow(step2, "Command1");
            step2->close();
        }));
        clickArrow(step1.get(), "Command2");

        // The window that waited is the one that opened; used once, then gone.
        QVERIFY(seen.step2 != nullptr);
        QVERIFY(waitingStep2 == nullptr);
        QVERIFY(seen.step2Alive == nullptr);
        QVERIFY(seen.step1KeptNothing);
        QVERIFY(seen.step2KeptNothing);
        QCOMPARE(seen.step3Low, QStringLiteral("$1,300.00"));

        // Back on top, Step 1 makes a new Step 2 and calculator ready.
        Settle();
        QCOMPARE(WaitingIn<form3>(step1.get()).size(), 1);
        QCOMPARE(WaitingIn<form6>(step1.get()).size(), 1);
    }

    void theStep3WindowUsedIsTheOneThatWaited() {
        step1->show();
        QVERIFY(QTest::qWaitForWindowExposed(step1.get()));
        Settle();
        QWidget* used = nullptr;
        QWidget* waited = nullptr;
        ModalDriver driver(As<form3>([&](form3* step2) {
            InFront(step2);
            Settle();
            const QList<form4*> waiting = WaitingIn<form4>(step2);
            waited = waiting.value(0);
            ModalDriver inner(As<form4>([&](form4* step3) {
                                  used = step3;
                                  step3->close();
                              }),
                              step2);
            clickArrow(step2, "Command1");
            step2->close();
        }));
        clickArrow(step1.get(), "Command2");
        QVERIFY(waited != nullptr);
        QCOMPARE(used, waited);
    }

    void aPreparedWindowStaysHiddenAndLeavesItsOpenerAlone() {
        step1->show();
        QVERIFY(QTest::qWaitForWindowExposed(step1.get()));
        form6 calculator(step1.get(), *dialogs);

        PrepareToShow(&calculator);

        QVERIFY(!calculator.isVisible());
        QVERIFY(calculator.windowHandle() != nullptr);
        QCOMPARE(calculator.backingStore()->size(), calculator.size());
        // Asking for a native window the public way would have made every
        // control of the opener a native window too.
        for (const QWidget* control : step1->findChildren<QWidget*>()) {
            if (control->window() == step1.get()) {
                QVERIFY2(!control->testAttribute(Qt::WA_NativeWindow),
                         qPrintable(control->objectName()));
            }
        }
        QVERIFY(!calculator.testAttribute(Qt::WA_NativeWindow));
    }
};

QTEST_MAIN(PreparedWindowTest)
#include "prepared_window_test.moc"
