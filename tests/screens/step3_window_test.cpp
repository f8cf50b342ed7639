// The Step 3 window: the home price range for a term and an APR. Most cases
// build it over the Step 1 window with the Step 2 range $1,300.00 to
// $1,450.00 and show it as an ordinary window; the rest reach it the way
// the user does, through the arrows of Step 1 and Step 2, with ModalDrivers
// that record what it shows and close it.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "screens/form3.h"
#include "screens/form4.h"
#include "shown_messages.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// LBLLOAN, LBLLOAN2, LBLTOTAL, LBLTOTAL2.
const QStringList kNoResults{"", "", "", ""};
// Taxes of 200 and insurance of 100 leave 1000 of the 1300 and 1150 of the 1450. Over 30 years
// that is 360 payments, so the totals are 360,000 and 414,000; the first two figures are what
// those payments repay at 5.5 percent.
const QStringList kStartResults{"$176,121.76", "$202,540.03", "$360,000.00", "$414,000.00"};
// The same payments at 1 percent. The totals match those above because they depend on the payment
// and the term only; the lower rate raises just the first two figures.
const QStringList kApr1Results{"$310,907.07", "$357,543.13", "$360,000.00", "$414,000.00"};

// The start values, read off a window: LBLYEARS, LBLAPR, hsbYEARS, hsbAPR,
// TXTTAXES, TXTINSUR, TXTDOWN, then the four results.
const QStringList kStartValues{"30", "5.5", "30", "44", "200.00", "100.00", ".00", "", "", "", ""};

// The order of the names must match that of the expected lists, which are compared position by
// position.
QStringList Results(const QWidget* step3) {
    return ShownTexts(step3, {"LBLLOAN", "LBLLOAN2", "LBLTOTAL", "LBLTOTAL2"});
}

// The seven inputs come first and the four results last. Tests rely on that split: mid(0, 7) takes
// the inputs alone, and index 7 is the first result.
QStringList StartValues(const QWidget* step3) {
    return ShownTexts(step3, {"LBLYEARS", "LBLAPR", "hsbYEARS", "hsbAPR", "TXTTAXES", "TXTINSUR",
                              "TXTDOWN", "LBLLOAN", "LBLLOAN2", "LBLTOTAL", "LBLTOTAL2"});
}

}  // namespace

class Step3WindowTest : public WindowTest {
    Q_OBJECT

  private:
    // The Step 1 window is its Qt parent and would delete it too, so it has to be reset while that
    // window still exists. Tests that reach Step 3 through Step 2 reset it early and must not use
    // the helpers below afterwards, since those read through this pointer.
    std::unique_ptr<form4> step3;  // built directly, not modal

    QLineEdit* box(const QString& name) const { return step3->findChild<QLineEdit*>(name); }
    QScrollBar* slider(const QString& name) const { return step3->findChild<QScrollBar*>(name); }
    QString label(const char* name) const { return ShownText(step3.get(), name); }
    void click(const char* button) { Click(step3.get(), button); }

    // Replaces a box's text by typing, the focus in the box.
    void type(const QString& name, const QString& text) {
        // Real key events are sent because setText would bypass the handling of single keys, which
        // drops some characters. Moving the focus here also makes the box that had it run its own
        // leaving check, so filling several boxes in a row checks each of them on the way. An
        // empty text just leaves the box cleared.
        QLineEdit* target = box(name);
        target->setFocus();
        target->clear();
        QTest::keyClicks(target, text);
    }

    // Opens Step 2 from Step 1 and, once it is up and active (keys and the
    // focus need that), runs `inStep2`; then closes Step 2 with its back
    // button. False when Step 2 never came up or never became active.
    bool throughStep2(const std::function<void(form3*)>& inStep2) {
        // Stays false if the handler never runs. The handler calls `inStep2` even when the window
        // did not become active, so callers have to check the result before trusting what they
        // recorded.
        bool reached = false;
        ModalDriver driver(As<form3>([&](form3* step2) {
            reached = InFront(step2);
            inStep2(step2);
            // `inStep2` may already have closed the window, as the Worksheet menu of Step 3 does.
            // If it is still up it has to be closed here, or the click that opened it would not
            // return.
            if (step2->isVisible()) {
                Click(step2, "Command2");
            }
        }));
        Click(step1.get(), "Command2");
        return reached;
    }

    // From a Step 2 window that is up: its arrow opens Step 3, `inStep3`
    // acts on it once it is active and must close it. False when Step 3
    // never came up or never became active.
    static bool openStep3(form3* step2, const std::function<void(form4*)>& inStep3) {
        // Called from inside the handler of throughStep2, so two modal windows are nested: the
        // click on the Step 2 arrow returns only after `inStep3` has closed Step 3, and then the
        // rest of the Step 2 handler goes on. It needs no test object, only the Step 2 window.
        bool reached = false;
        ModalDriver driver(As<form4>([&](form4* opened) {
                               reached = InFront(opened);
                               inStep3(opened);
                           }),
                           step2);
        Click(step2, "Command1");
        return reached;
    }

  private slots:
    void initTestCase() { SetUpApplication(); }

    // Shown with show() and not modally, so that control comes back and the test can drive the
    // window directly. The wait for it to be active matters to the focus checks; if it fails, Qt
    // Test skips the test function for that row.
    void init() {
        openStepOne();
        step3 = std::make_unique<form4>(step1.get(), *dialogs);
        step3->startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
        step3->show();
        step3->activateWindow();
        QVERIFY(InFront(step3.get()));
    }

    void cleanup() {
        step3.reset();  // before the Step 1 window that is its parent
        closeStepOne();
    }

    // The results are blank at this point: filling in the range does not calculate. Slider
    // position 44 stands for 5.5 percent, as one step is an eighth.
    void startValues() {
        QCOMPARE(StartValues(step3.get()), kStartValues);
        QCOMPARE(label("LBLMTHLY"), QStringLiteral("$1,300.00"));
        QCOMPARE(label("LBLMTHLY2"), QStringLiteral("$1,450.00"));
    }

    // Both buttons must give the same figures, in either order. A second run that built on the
    // first one's results instead of the inputs would show up as a difference.
    void calculateAndRecalculateAgree_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Calculate, then Recalculate") << "Command1"
                                                     << "Command2";
        QTest::newRow("Recalculate, then Calculate") << "Command2"
                                                     << "Command1";
    }
    void calculateAndRecalculateAgree() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        click(qPrintable(first));
        QCOMPARE(Results(step3.get()), kStartResults);
        click(qPrintable(second));
        QCOMPARE(Results(step3.get()), kStartResults);
        // The boxes keep their texts; the sliders and the payment range too.
        QCOMPARE(StartValues(step3.get()).mid(0, 7), kStartValues.mid(0, 7));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void slidersAtTheirEnds_data() {
        QTest::addColumn<int>("apr");  // slider positions, in eighths of a percent
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("aprShown");
        QTest::addColumn<QString>("yearsShown");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("APR at its lowest") << 8 << 30 << "1"
                                           << "30" << kApr1Results;
        // 9 eighths are 1.125, which shows that the label keeps three decimals where 8 eighths
        // show a plain 1.
        QTest::newRow("APR one step up")
            << 9 << 30 << "1.125"
            << "30" << QStringList{"$305,424.21", "$351,237.85", "$360,000.00", "$414,000.00"};
        QTest::newRow("APR at its highest")
            << 176 << 30 << "22"
            << "30" << QStringList{"$54,466.68", "$62,636.68", "$360,000.00", "$414,000.00"};
        // 12 payments of 1000 and of 1150 give totals of 12,000 and 13,800. The loans are a little
        // smaller, the difference being the interest.
        QTest::newRow("one year") << 44 << 1 << "5.5"
                                  << "1"
                                  << QStringList{"$11,650.02", "$13,397.52", "$12,000.00",
                                                 "$13,800.00"};
        QTest::newRow("forty years")
            << 44 << 40 << "5.5"
            << "40" << QStringList{"$193,884.77", "$222,967.48", "$480,000.00", "$552,000.00"};
        // QAbstractSlider limits a value to its range, so 500 becomes 176, or 22 percent, and -3
        // becomes 1 year. The calculation thus never gets a term of zero or less from the slider.
        QTest::newRow("beyond both ends stops at them")
            << 500 << -3 << "22"
            << "1" << QStringList{"$10,684.40", "$12,287.06", "$12,000.00", "$13,800.00"};
    }
    void slidersAtTheirEnds() {
        QFETCH(int, apr);
        QFETCH(int, years);
        QFETCH(QString, aprShown);
        QFETCH(QString, yearsShown);
        QFETCH(QStringList, results);
        slider("hsbAPR")->setValue(apr);
        slider("hsbYEARS")->setValue(years);
        QCOMPARE(label("LBLAPR"), aprShown);
        QCOMPARE(label("LBLYEARS"), yearsShown);
        QCOMPARE(Results(step3.get()), kNoResults);  // a slider does not calculate
        click("Command1");
        QCOMPARE(Results(step3.get()), results);
        for (const QString& shown : Results(step3.get())) {
            QVERIFY2(shown.startsWith(QLatin1Char('$')), qPrintable(shown));
        }
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Results go stale on purpose when a slider moves: they stay those of the last calculation
    // until a button is clicked.
    void movingASliderChangesOnlyItsLabel() {
        click("Command1");
        // triggerAction runs the slider's own step actions, as the keyboard and the arrows do. The
        // second one takes the term from 30 to 29, one single step.
        slider("hsbAPR")->triggerAction(QAbstractSlider::SliderToMinimum);
        slider("hsbYEARS")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(label("LBLAPR"), QStringLiteral("1"));
        QCOMPARE(label("LBLYEARS"), QStringLiteral("29"));
        QCOMPARE(Results(step3.get()), kStartResults);
        QCOMPARE(ShownTexts(step3.get(), {"TXTTAXES", "TXTINSUR", "TXTDOWN"}),
                 (QStringList{"200.00", "100.00", ".00"}));

        // The new positions count only now. 29 years are 348 payments, so the totals become
        // 348,000 and 400,200, and the loans are figured at 1 percent.
        click("Command2");
        QCOMPARE(Results(step3.get()),
                 (QStringList{"$301,975.27", "$347,271.57", "$348,000.00", "$400,200.00"}));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void leavingABox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byTab");       // else the program moves the focus to Calculate
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("focusAfter");
        // A refused entry has three effects, all checked below: one message, the box set back to
        // .00, and the focus returned to the box, whichever way it was left.
        QTest::newRow("down payment negative, Tab") << "TXTDOWN"
                                                    << "-5" << true << kShownNegative << ".00"
                                                    << "TXTDOWN";
        QTest::newRow("taxes negative, focus moved") << "TXTTAXES"
                                                     << "-5" << false << kShownNegative << ".00"
                                                     << "TXTTAXES";
        QTest::newRow("insurance negative, Tab") << "TXTINSUR"
                                                 << "-5" << true << kShownNegative << ".00"
                                                 << "TXTINSUR";
        QTest::newRow("down payment not a number, focus moved")
            << "TXTDOWN"
            << "abc" << false << kShownNotNumeric << ".00"
            << "TXTDOWN";
        QTest::newRow("taxes not a number, Tab") << "TXTTAXES"
                                                 << "abc" << true << kShownNotNumeric << ".00"
                                                 << "TXTTAXES";
        // Digits followed by letters are refused as a whole; the leading 12 is not taken as the
        // value.
        QTest::newRow("insurance not a number, focus moved")
            << "TXTINSUR"
            << "12abc" << false << kShownNotNumeric << ".00"
            << "TXTINSUR";
        // Zero is the lowest accepted value. It stays as typed, without being reformatted to .00,
        // and Tab goes on to the next box.
        QTest::newRow("taxes zero") << "TXTTAXES"
                                    << "0" << true << ""
                                    << "0"
                                    << "TXTINSUR";
        QTest::newRow("down payment 1500 kept as typed") << "TXTDOWN"
                                                         << "1500" << false << ""
                                                         << "1500"
                                                         << "Command1";
        // An empty box raises no message and is not filled in on leaving. This row also fixes the
        // tab order, with Recalculate following the insurance box.
        QTest::newRow("insurance emptied") << "TXTINSUR"
                                           << "" << true << ""
                                           << ""
                                           << "Command2";
    }
    void leavingABox() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, byTab);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QFETCH(QString, focusAfter);
        type(name, typed);
        if (byTab) {
            QTest::keyClick(box(name), Qt::Key_Tab);
        } else {
            // Only the focus moves; the button is not pressed. A click would also calculate, and
            // the results could not be expected to stay blank.
            step3->findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
        }
        // The whole list is compared, so a message shown twice for one entry fails as well.
        // Putting the focus back must not set off the check again.
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(box(name)->text(), after);
        QCOMPARE(FocusName(), focusAfter);
        QCOMPARE(Results(step3.get()), kNoResults);
    }

    void emptiedBoxesStayEmptyUntilACalculation() {
        for (const char* name : {"TXTDOWN", "TXTTAXES", "TXTINSUR"}) {
            type(QString::fromLatin1(name), QString());
            QTest::keyClick(box(QString::fromLatin1(name)), Qt::Key_Tab);
        }
        QCOMPARE(ShownTexts(step3.get(), {"TXTTAXES", "TXTINSUR", "TXTDOWN"}),
                 (QStringList{"", "", ""}));
        // Calculating treats an empty box as 0 and writes .00 into it. With nothing taken off, the
        // payments are the full 1300 and 1450, and 360 of them make 468,000 and 522,000.
        click("Command1");
        QCOMPARE(ShownTexts(step3.get(), {"TXTTAXES", "TXTINSUR", "TXTDOWN"}),
                 (QStringList{".00", ".00", ".00"}));
        QCOMPARE(Results(step3.get()),
                 (QStringList{"$228,958.29", "$255,376.56", "$468,000.00", "$522,000.00"}));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void typedDollarCommaAndAmpersandAreDropped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("down payment") << "TXTDOWN"
                                      << "$20,000&"
                                      << "20000";
        QTest::newRow("taxes") << "TXTTAXES"
                               << "&$,"
                               << "";
        QTest::newRow("insurance") << "TXTINSUR"
                                   << "1,2$5&0"
                                   << "1250";
    }
    // The text is compared while the focus is still in the box, so the characters must be dropped
    // as they are typed and not when the box is left.
    void typedDollarCommaAndAmpersandAreDropped() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        type(name, typed);
        QCOMPARE(box(name)->text(), expected);
        // Typed after what the box holds, the three keys change nothing.
        QTest::keyClicks(box(name), QStringLiteral("$,&"));
        QCOMPARE(box(name)->text(), expected);
    }

    // Each row starts from a calculation on the start values, then types
    // into the boxes and clicks Calculate.
    void calculation_data() {
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<QString>("insurance");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QStringList>("results");
        // The down payment is added to the amounts the payments can repay: 176,121.76 + 20,000 =
        // 196,121.76, and the same for the high end. The totals of the payments do not change.
        QTest::newRow("down payment added to both prices")
            << "200.00"
            << "100.00"
            << "20000"
            << ""
            << "Command1"
            << QStringList{"$196,121.76", "$222,540.03", "$360,000.00", "$414,000.00"};
        // 1200 + 100 equals the low payment of 1300, and equality is still allowed: the low end
        // comes to $.00. The high end keeps 150 a month, so its total is 360 x 150 = 54,000.
        QTest::newRow("taxes and insurance use up the low end")
            << "1200"
            << "100"
            << ".00"
            << ""
            << "Command1" << QStringList{"$.00", "$26,418.26", "$.00", "$54,000.00"};
        // 1300.01 is one cent more than the low payment, the smallest amount over the limit.
        // Together with the row above it pins down the comparison.
        QTest::newRow("taxes a cent over the low end")
            << "1200.01"
            << "100"
            << ".00" << kShownTaxesExceedPayment << "TXTTAXES" << kStartResults;
        QTest::newRow("taxes of 1250")
            << "1250"
            << "100.00"
            << ".00" << kShownTaxesExceedPayment << "TXTTAXES" << kStartResults;
        // 1e300 is a valid, non-negative number, so the check on leaving the box lets it through.
        // It is the calculation that refuses it and sends the focus back.
        QTest::newRow("huge down payment")
            << "200.00"
            << "100.00"
            << "1e300" << kShownTooLarge << "TXTDOWN" << kStartResults;
    }
    void calculation() {
        QFETCH(QString, taxes);
        QFETCH(QString, insurance);
        QFETCH(QString, down);
        QFETCH(QString, message);
        QFETCH(QString, focusAfter);
        QFETCH(QStringList, results);
        // Known results are put in place first, so that a refused calculation can be seen to leave
        // all four untouched and not blank or half updated.
        click("Command1");
        QCOMPARE(Results(step3.get()), kStartResults);
        type(QStringLiteral("TXTTAXES"), taxes);
        type(QStringLiteral("TXTINSUR"), insurance);
        type(QStringLiteral("TXTDOWN"), down);
        click("Command1");
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Results(step3.get()), results);
        QCOMPARE(FocusName(), focusAfter);
        // Unlike the check on leaving a box, a refused calculation does not reset any of the
        // boxes: they hold what was typed.
        QCOMPARE(ShownTexts(step3.get(), {"TXTTAXES", "TXTINSUR", "TXTDOWN"}),
                 (QStringList{taxes, insurance, down}));
        for (const char* name : {"LBLMTHLY", "LBLMTHLY2", "LBLLOAN", "LBLLOAN2", "LBLTOTAL",
                                 "LBLTOTAL2", "LBLYEARS", "LBLAPR"}) {
            // Lowered first because the text of an infinite or undefined number may come in either
            // case.
            const QString shown = label(name).toLower();
            QVERIFY2(!shown.contains(QLatin1String("inf")) && !shown.contains(QLatin1String("nan")),
                     qPrintable(QStringLiteral("%1 shows %2").arg(name, shown)));
        }
    }

    // Step 1 arrow, Step 2 arrow: the range arrives as Step 2 shows it, and
    // Step 3 opens modal over Step 2 with its start values.
    void reachedThroughStep2_data() {
        QTest::addColumn<QString>("income");  // empty: the built-in worksheet
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("built-in worksheet")
            << QString() << QStringList{"$1,300.00", "$1,450.00"} << QString() << kStartResults;
        // Debts of 900 on an income of 1000 bring both ends to a plain 0, which Step 3 must be
        // able to read. Its starting taxes and insurance of 300 are more than that, so the
        // calculation is refused and the results stay blank.
        QTest::newRow("low end of 0")
            << "1000" << QStringList{"0", "0"} << kShownTaxesExceedPayment << kNoResults;
    }
    void reachedThroughStep2() {
        QFETCH(QString, income);
        QFETCH(QStringList, range);
        QFETCH(QString, message);
        QFETCH(QStringList, results);
        if (!income.isEmpty()) {
            step1->findChild<QLineEdit*>(QStringLiteral("TXTINCOME"))->setText(income);
            step1->findChild<QLineEdit*>(QStringLiteral("TXTPMT1"))->setText(QStringLiteral("900"));
            // The built-in payments have to go, or they would add to the 900 on the first line.
            for (int line = 2; line <= 16; ++line) {
                step1->findChild<QLineEdit*>(QStringLiteral("TXTPMT%1").arg(line))->clear();
            }
        }
        step3.reset();  // only the one opened through Step 2 is wanted here

        bool reachedStep3 = false;
        bool modal = false;
        QWidget* opener = nullptr;
        QWidget* step2Seen = nullptr;
        QStringList rangeSeen;
        QStringList startSeen;
        QStringList resultsSeen;
        QString focusSeen;
        // The handlers only record. A failing QVERIFY returns from the function it stands in, so
        // inside a lambda it would leave the window open and not end the test; the checks follow
        // once both windows are closed.
        const bool reachedStep2 = throughStep2([&](form3* step2) {
            step2Seen = step2;
            reachedStep3 = openStep3(step2, [&](form4* opened) {
                modal = opened->windowModality() == Qt::ApplicationModal;
                opener = opened->parentWidget();
                rangeSeen = ShownTexts(opened, {"LBLMTHLY", "LBLMTHLY2"});
                startSeen = StartValues(opened);
                Click(opened, "Command1");
                resultsSeen = Results(opened);
                // Read before Go Back is clicked, as the click and the closing both move the
                // focus.
                focusSeen = FocusName();
                Click(opened, "Command3");  // Go Back
            });
        });

        QVERIFY(reachedStep2);
        QVERIFY(reachedStep3);
        QVERIFY(modal);
        QCOMPARE(opener, step2Seen);
        QCOMPARE(rangeSeen, range);
        QCOMPARE(startSeen, kStartValues);
        QCOMPARE(resultsSeen, results);
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(focusSeen, QStringLiteral("TXTTAXES"));
        }
    }

    void reopenedStep3StartsAfresh_data() {
        QTest::addColumn<std::function<void(form4*)>>("leave");
        QTest::newRow("Go Back") << std::function<void(form4*)>(
            [](form4* step3) { Click(step3, "Command3"); });
        QTest::newRow("File > Close") << std::function<void(form4*)>([](form4* step3) {
            step3->findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
        });
        QTest::newRow("close box") << std::function<void(form4*)>([](form4* step3) {
            QCloseEvent event;  // as the window manager sends it
            QApplication::sendEvent(step3->windowHandle(), &event);
        });
    }
    // The first opening changes every input and calculates, then leaves by the row's path; the
    // second only reads. Step 2 stays up in between, so it is the same Step 2 window that opens
    // Step 3 twice.
    void reopenedStep3StartsAfresh() {
        QFETCH(std::function<void(form4*)>, leave);
        step3.reset();
        QStringList changed;
        bool openAfterLeaving = true;
        bool step2OpenBetween = false;
        QStringList reopened;
        const bool reachedStep2 = throughStep2([&](form3* step2) {
            const bool first = openStep3(step2, [&](form4* opened) {
                // Position 100 is 12.5 percent, the value expected in `changed` below.
                opened->findChild<QScrollBar*>(QStringLiteral("hsbAPR"))->setValue(100);
                opened->findChild<QScrollBar*>(QStringLiteral("hsbYEARS"))->setValue(15);
                opened->findChild<QLineEdit*>(QStringLiteral("TXTTAXES"))->setText("150");
                opened->findChild<QLineEdit*>(QStringLiteral("TXTINSUR"))->setText("75");
                opened->findChild<QLineEdit*>(QStringLiteral("TXTDOWN"))->setText("5000");
                Click(opened, "Command1");
                changed = StartValues(opened);
                leave(opened);
                openAfterLeaving = opened->isVisible();
            });
            step2OpenBetween = first && step2->isVisible();
            // The return value is not needed: if Step 3 did not come up again, `reopened` stays
            // empty and the comparison with the start values fails.
            openStep3(step2, [&](form4* opened) {
                reopened = StartValues(opened);
                Click(opened, "Command3");
            });
        });
        QVERIFY(reachedStep2);
        QVERIFY(step2OpenBetween);
        QVERIFY(!openAfterLeaving);
        QCOMPARE(changed.mid(0, 7), (QStringList{"15", "12.5", "15", "100", "150", "75", "5000"}));
        // Proves that the first opening did calculate; otherwise the blank results of the second
        // would show nothing.
        QVERIFY(!changed.at(7).isEmpty());
        QCOMPARE(reopened, kStartValues);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void worksheetClosesStep3ThenStep2() {
        step3.reset();
        CloseRecorder closed;
        bool reachedStep3 = false;
        // Starts true so that the check fails if the handler never gets as far as setting it.
        bool step2OpenAfterStep3 = true;
        QPointer<QWidget> usedStep2;
        const bool reachedStep2 = throughStep2([&](form3* step2) {
            usedStep2 = step2;
            // Watching has to begin before the window can close, so each window is registered as
            // soon as its handler has it.
            closed.watch(step2);
            reachedStep3 = openStep3(step2, [&](form4* opened) {
                closed.watch(opened);
                opened->findChild<QAction*>(QStringLiteral("mnuworksheet"))->trigger();
            });
            // By now Step 3 is closed and openStep3 has returned. Step 2 must be closed too,
            // without its back button having been used; throughStep2 sees that it is hidden and
            // leaves out its own click.
            step2OpenAfterStep3 = step2->isVisible();
        });
        QVERIFY(reachedStep2);
        QVERIFY(reachedStep3);
        QVERIFY(!step2OpenAfterStep3);
        // Step 3 is modal over Step 2, so the inner window has to close first.
        QCOMPARE(closed.order, (QStringList{"form4", "form3"}));
        QVERIFY(usedStep2.isNull());
        QVERIFY(step1->isVisible());
        QCOMPARE(*step1->worksheet(), DefaultWorksheet());
        QCOMPARE(dialogs->messages(), QStringList());
    }
};

// The class is declared in a source file, not a header, so the moc output must be included here,
// after the class, for its Q_OBJECT code to be compiled.
QTEST_MAIN(Step3WindowTest)
#include "step3_window_test.moc"
