// The debt ratio dialog: its two ratios, their labels, the default command,
// OK that only hides, keys that must not close it, and its help command.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "modal_driver.h"
#include "screens/Form8.h"
#include "window_kit/version.h"
#include "window_test.h"

using dwellwise::Form8;

namespace {

// Drives the debt ratio form through its child widgets, found by object name, and checks that the
// bars, the labels and the form's own ratios() agree. Each test builds its own Dialog, so no bar
// position or visibility carries over to the next. Tests move the bars by value, slider action,
// key or wheel and then call checkPair; those that depend on focus, layout or visibility call
// showAndWait first. The two tests that enter a modal window set up what will close it beforehand,
// because control does not come back until it is closed.
struct Dialog {
    Form8 form{nullptr};

    // The name must be the object name the form gives the widget: findChild matches on type and
    // name together and returns null when nothing matches.
    QScrollBar* bar(const char* name) { return form.findChild<QScrollBar*>(name); }
    QString label(const char* name) { return form.findChild<QLabel*>(name)->text(); }
    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(name); }

    // A QVERIFY that fails in a helper marks the test failed but returns from the helper only, so
    // the test's next lines still run. The same goes for checkPair.
    void showAndWait() {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // Compares the three places a ratio shows up: after checkPair(29, 37) the first bar must stand
    // at 29, its label must read "29" and ratios().mortgage must be 29. Giving both ratios each
    // time also catches a change to one bar that moves the other.
    void checkPair(int mortgage, int mortgageAndDebts) {
        QCOMPARE(bar("hsbMRATIO")->value(), mortgage);
        QCOMPARE(bar("hsbMDRATIO")->value(), mortgageAndDebts);
        QCOMPARE(label("lblMRATIO"), QString::number(mortgage));
        QCOMPARE(label("lblMDRATIO"), QString::number(mortgageAndDebts));
        QCOMPARE(form.ratios().mortgage, mortgage);
        QCOMPARE(form.ratios().mortgageAndDebts, mortgageAndDebts);
    }
};

}  // namespace

class RatioDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { dwellwise::testing::SetUpApplication(); }

    // Both bars start at their minimum and have six positions, 28 to 33 and 36 to 41. Other tests
    // count on these limits and on both steps being 1.
    void startsAt28And36() {
        Dialog d;
        d.checkPair(28, 36);
        QCOMPARE(d.bar("hsbMRATIO")->minimum(), 28);
        QCOMPARE(d.bar("hsbMRATIO")->maximum(), 33);
        QCOMPARE(d.bar("hsbMDRATIO")->minimum(), 36);
        QCOMPARE(d.bar("hsbMDRATIO")->maximum(), 41);
        for (const char* name : {"hsbMRATIO", "hsbMDRATIO"}) {
            QCOMPARE(d.bar(name)->singleStep(), 1);
            QCOMPARE(d.bar(name)->pageStep(), 1);
            QCOMPARE(d.bar(name)->orientation(), Qt::Horizontal);
        }
    }

    void window() {
        Dialog d;
        // The two literals are joined by the compiler, so DWELLWISE_VERSION has to be a string
        // literal macro.
        QCOMPARE(d.form.windowTitle(), QStringLiteral("Dwellwise " DWELLWISE_VERSION));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(d.form.minimumSize(), d.form.maximumSize());
        QVERIFY(!(d.form.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(d.form.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(d.form.findChild<QLabel*>("Label1")->text(), QStringLiteral("Debt Ratios"));
        QCOMPARE(d.form.findChild<QLabel*>("Label2")->text(), QStringLiteral("Mortgage"));
        QCOMPARE(d.form.findChild<QLabel*>("Label3")->text(), QStringLiteral("Mortgage and Debts"));
        // Only the ending is compared, so the start of this text can change without failing the
        // test.
        QVERIFY(d.form.findChild<QLabel*>("Label10")->text().endsWith(
            QStringLiteral("to create alternate senerios.")));
        QVERIFY(d.form.findChild<QLabel*>("Picture1") != nullptr);
        QCOMPARE(d.button("Command1")->text(), QStringLiteral("Default / Average"));
        QCOMPARE(d.button("Command1")->toolTip(), QStringLiteral("28/36"));
        QCOMPARE(d.button("Command2")->text(), QStringLiteral("OK"));
        QVERIFY(d.button("Command2")->isDefault());
        auto* help = d.form.findChild<QMenu*>("mnuHelp");
        QVERIFY(help != nullptr);
        QCOMPARE(help->title(), QStringLiteral("&Help"));
        QCOMPARE(d.form.findChild<QAction*>("mnuAboutDebtRatios")->text(),
                 QStringLiteral("&About Debt Ratios"));
    }

    void everyTextFits() {
        Dialog d;
        d.showAndWait();
        for (const QLabel* label : d.form.findChildren<QLabel*>()) {
            // A wrapped label's height depends on the width it was given, so it is asked for that
            // width; a single-line label is measured by its size hint, and its width is checked as
            // well.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(label->objectName()));
            if (!label->wordWrap()) {
                QVERIFY2(label->width() >= label->sizeHint().width(),
                         qPrintable(label->objectName()));
            }
            // geometry() is in the parent's coordinates, which match form.rect() for a label
            // placed directly on the form.
            QVERIFY2(d.form.rect().contains(label->geometry()), qPrintable(label->objectName()));
        }
        for (const QPushButton* button : d.form.findChildren<QPushButton*>()) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        }
        // The captions stand beside the bars, not over them.
        QVERIFY(d.form.findChild<QLabel*>("Label2")->x() > d.bar("hsbMRATIO")->geometry().right());
        // right() is the last pixel inside the bar: one at x 10 and 100 wide has right() 109, so a
        // caption starting at 110 passes.
        QVERIFY(d.form.findChild<QLabel*>("Label3")->x() > d.bar("hsbMDRATIO")->geometry().right());
    }

    void labelsFollowTheBars_data() {
        QTest::addColumn<int>("mortgage");
        QTest::addColumn<int>("mortgageAndDebts");
        QTest::addColumn<int>("expectedMortgage");
        QTest::addColumn<int>("expectedMortgageAndDebts");
        QTest::newRow("highest") << 33 << 41 << 33 << 41;
        QTest::newRow("middle") << 30 << 38 << 30 << 38;
        QTest::newRow("back to lowest") << 28 << 36 << 28 << 36;
        // Each value is clamped to its own bar's range: 40 comes down to 33 and 20 goes up to 36.
        QTest::newRow("beyond the ends") << 40 << 20 << 33 << 36;
    }

    void labelsFollowTheBars() {
        QFETCH(int, mortgage);
        QFETCH(int, mortgageAndDebts);
        QFETCH(int, expectedMortgage);
        QFETCH(int, expectedMortgageAndDebts);
        Dialog d;
        // Both bars first leave their starting values. Setting a new bar to 28 would change
        // nothing and send no signal, so "back to lowest" would pass even if the labels did not
        // follow.
        d.bar("hsbMRATIO")->setValue(31);
        d.bar("hsbMDRATIO")->setValue(39);
        d.bar("hsbMRATIO")->setValue(mortgage);
        d.bar("hsbMDRATIO")->setValue(mortgageAndDebts);
        d.checkPair(expectedMortgage, expectedMortgageAndDebts);
    }

    void arrowAndTrackClicksMoveByOne() {
        Dialog d;
        d.bar("hsbMRATIO")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        d.bar("hsbMDRATIO")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        d.checkPair(29, 37);
        d.bar("hsbMRATIO")->triggerAction(QAbstractSlider::SliderPageStepSub);
        // The page step has already brought the bar from 29 back to 28, so this step has to stop
        // at the minimum.
        d.bar("hsbMRATIO")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        d.checkPair(28, 37);
    }

    void defaultAverageRestores28And36() {
        Dialog d;
        d.bar("hsbMRATIO")->setValue(32);
        d.bar("hsbMDRATIO")->setValue(40);
        QTest::mouseClick(d.button("Command1"), Qt::LeftButton);
        d.checkPair(28, 36);
    }

    void okHidesAndKeepsTheRatios() {
        Dialog d;
        d.showAndWait();
        d.bar("hsbMRATIO")->setValue(33);
        d.bar("hsbMDRATIO")->setValue(41);
        QTest::mouseClick(d.button("Command2"), Qt::LeftButton);
        QVERIFY(d.form.isHidden());
        d.checkPair(33, 41);
        // Showing the form again must not put the bars back to 28 and 36.
        d.showAndWait();
        d.checkPair(33, 41);
    }

    void okEndsTheModalShow() {
        Dialog d;
        d.bar("hsbMRATIO")->setValue(30);
        QPointer<QPushButton> ok = d.button("Command2");
        // Queued before exec(), which blocks; the click is delivered by the event loop that exec()
        // runs.
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
        // A guard so a dialog that ignores OK fails instead of hanging.
        QTimer::singleShot(5000, &d.form, [&d] { d.form.done(-1); });
        const int result = d.form.exec();
        // Only the guard passes -1, so this tells an exec() ended by OK from one ended by the
        // timeout.
        QVERIFY(result != -1);
        QVERIFY(d.form.isHidden());
        d.checkPair(30, 36);
    }

    void enterPressesOk_data() {
        QTest::addColumn<int>("key");
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void enterPressesOk() {
        QFETCH(int, key);
        Dialog d;
        d.showAndWait();
        d.bar("hsbMRATIO")->setValue(31);
        // The focus is on a bar, not on a button, so the key has to reach OK as the form's default
        // button.
        d.bar("hsbMRATIO")->setFocus();
        QTest::keyClick(d.bar("hsbMRATIO"), Qt::Key(key));
        QVERIFY(d.form.isHidden());
        d.checkPair(31, 36);
    }

    // The ratios are set from the keyboard alone, and Enter is OK wherever
    // the focus is, also on "Default / Average" after it was clicked.
    void keyboardSetsTheRatiosAndEnterKeepsThem() {
        Dialog d;
        d.showAndWait();
        QTest::mouseClick(d.button("Command1"), Qt::LeftButton);
        d.bar("hsbMRATIO")->setFocus();
        QVERIFY(d.bar("hsbMRATIO")->hasFocus());
        // Five steps take the bar from 28 exactly to its maximum, 33.
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        QCOMPARE(d.bar("hsbMRATIO")->value(), 33);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(d.bar("hsbMDRATIO")->hasFocus());
        for (int step = 0; step < 9; ++step) {  // beyond the end: stays at 41
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
        // Were Return to press the focused button instead of OK, the ratios would fall back to 28
        // and 36 and the form would stay open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(d.form.isHidden());
        d.checkPair(33, 41);
    }

    // Each arrow key moves a bar the way it points, Page Up and Page Down
    // by a page (one step here), Home and End to the ends; the mouse wheel
    // turns it as any scroll bar, away from the user to the left.
    void keysAndWheelMoveABar_data() {
        QTest::addColumn<int>("key");    // 0: a wheel turn instead
        QTest::addColumn<int>("wheel");  // the turn's angle; above 0 is away from the user
        QTest::addColumn<int>("after");  // from 30
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 29;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 31;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 29;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 31;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 29;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << 31;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 28;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 33;
        // 120 is one notch of an ordinary wheel, and one notch is expected to move the bar by a
        // single step.
        QTest::newRow("wheel away") << 0 << 120 << 29;
        QTest::newRow("wheel towards") << 0 << -120 << 31;
    }

    void keysAndWheelMoveABar() {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, after);
        Dialog d;
        d.showAndWait();
        QScrollBar* bar = d.bar("hsbMRATIO");
        // 30 leaves room on both sides, so a step either way, Home and End all end on a different
        // value.
        bar->setValue(30);
        bar->setFocus();
        if (key != 0) {
            QTest::keyClick(bar, Qt::Key(key));
        } else {
            const QPointF inside(bar->width() / 2.0, bar->height() / 2.0);
            QWheelEvent turn(inside, bar->mapToGlobal(inside), QPoint(), QPoint(0, wheel),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent delivers the turn before it returns, so the result can be checked at once.
            QApplication::sendEvent(bar, &turn);
        }
        d.checkPair(after, 36);
    }

    void escapeAndCloseDoNotCloseIt() {
        Dialog d;
        d.showAndWait();
        QTest::keyClick(&d.form, Qt::Key_Escape);
        QVERIFY(d.form.isVisible());
        // close() goes through the close event, a different path from the Escape key, so each is
        // tried separately.
        d.form.close();
        QVERIFY(d.form.isVisible());
    }

    void aboutDebtRatiosOpensTheHelpAndComesBack() {
        Dialog d;
        d.showAndWait();
        d.bar("hsbMRATIO")->setValue(32);
        // Find the modal window once it is up, note what it is, close it
        // with its OK; a deadline closes anything left so the test ends.
        QString seenTitle;
        QPointer<QWidget> seenWindow;  // gone once closed
        bool seenModal = false;
        // Must exist before the action is triggered. The callback writes to the locals above by
        // reference, so they are declared first and outlive the driver.
        dwellwise::ModalDriver driver(
            [&](QWidget* modal) {
                seenTitle = modal->windowTitle();
                seenWindow = modal;
                seenModal = modal->isModal();
                // This Command1 is looked up inside the modal window; it is not the form's
                // "Default / Average" button.
                if (auto* ok = modal->findChild<QPushButton*>("Command1")) {
                    ok->click();
                }
            },
            &d.form);
        d.form.findChild<QAction*>("mnuAboutDebtRatios")->trigger();
        // Checked first because seenWindow is also null when no window was ever seen.
        QVERIFY(driver.acted());
        QCOMPARE(seenTitle, QStringLiteral("Help"));
        QVERIFY(seenModal);
        // The pointer clears itself only when the window is destroyed, so a help window that was
        // merely hidden fails here.
        QVERIFY(seenWindow.isNull());
        QVERIFY(d.form.isVisible());
        d.checkPair(32, 36);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The .moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(RatioDialogTest)
#include "ratio_dialog_test.moc"
