// The payment calculator driven through its real widgets, over a Step 1
// window, with scripted dialogs.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "screens/form4.h"
#include "screens/form6.h"
#include "shown_messages.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// What the calculator shows, read from its controls.
struct Shown {
    QString amount;
    QString years;
    QString apr;
    // The thumb's position is kept beside the label text, so a comparison fails when either of the
    // two drifts. APR positions count eighths: position 44 belongs with "5.5".
    int yearsPosition = 0;
    int aprPosition = 0;
    QString monthly;
    QString total;

    // Takes any widget and looks the controls up by object name, so it reads the fixture's own
    // calculator as well as a modal one that a test knows only as a QWidget. The window must hold
    // all seven names, as the pointers are used unchecked, and the values must stand in the order
    // of the fields.
    static Shown Of(const QWidget& window) {
        return {window.findChild<QLineEdit*>("TXTMORT")->text(),
                window.findChild<QLabel*>("LBLYEARS2")->text(),
                window.findChild<QLabel*>("LBLAPR2")->text(),
                window.findChild<QScrollBar*>("hsbYEARS2")->value(),
                window.findChild<QScrollBar*>("hsbAPR2")->value(),
                window.findChild<QLabel*>("LBLMTHLY3")->text(),
                window.findChild<QLabel*>("LBLTOTAL3")->text()};
    }
    // Compares member by member, so a field added to the struct takes part in each comparison
    // without further work here. toString() has to be extended by hand to show it.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Both results are empty before the first calculation, which differs from the "$.00" that
// calculating with an empty box gives.
const Shown kLoaded{"", "30", "5.5", 30, 44, "", ""};

// Found by QCOMPARE through argument-dependent lookup.
char* toString(const Shown& s) {
    // Each arg() call fills the lowest numbered marker still left, so the chain has to follow the
    // order of the numbers: years position into %3, APR into %4, its position into %5. The
    // returned text is allocated on the heap and QCOMPARE releases it.
    return QTest::toString(QStringLiteral("amount '%1', %2 (%3) years, APR %4 (%5), '%6' / '%7'")
                               .arg(s.amount, s.years)
                               .arg(s.yearsPosition)
                               .arg(s.apr)
                               .arg(s.aprPosition)
                               .arg(s.monthly, s.total));
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every row
// starts from a newly opened Step 1 window with a calculator in its loading state, and no row sees
// what another typed.
class CalculatorWindowTest : public WindowTest {
    Q_OBJECT

  private:
    // Held here although the Step 1 window is its Qt parent. Destroying it takes it off the
    // parent's list of children; were the parent destroyed first, it would delete the calculator
    // and this pointer would delete it again.
    std::unique_ptr<form6> calc;

    // Searches under calc as it stands at the moment of the call, so the helpers built on it must
    // not be used once a test has reset calc. openedFromStepOneAndReopenedAfresh() does that, and
    // reads its windows through findChild() instead.
    template <typename T>
    T* child(const char* name) {
        return control<T>(QString::fromLatin1(name), calc.get());
    }
    QLineEdit* amount() { return child<QLineEdit>("TXTMORT"); }
    QScrollBar* years() { return child<QScrollBar>("hsbYEARS2"); }
    QScrollBar* apr() { return child<QScrollBar>("hsbAPR2"); }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    // Replaces the text by real key presses, one for each character. setText() would go round the
    // key handling that typedKeys() checks. The focus stays in the box afterwards, so nothing here
    // counts as leaving it.
    void typeAmount(const QString& text) {
        amount()->setFocus();
        amount()->clear();
        QTest::keyClicks(amount(), text);
    }
    // A mouse click on the widget rather than a call to click(), so focus and press handling take
    // part as they do for a user.
    void calculate() { QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton); }

  private slots:
    void initTestCase() { SetUpApplication(); }

    // The Step 1 window has to be open first, because the calculator is built from step1 and the
    // scripted dialogs. Activation is only a request to the window system, hence the wait at the
    // end.
    void init() {
        openStepOne();
        calc = std::make_unique<form6>(step1.get(), *dialogs);
        calc->show();
        calc->activateWindow();
        // A window counts as active for QTest while the window it stands
        // over is; wait until it has the focus itself.
        QTRY_COMPARE(QApplication::activeWindow(), calc.get());
    }

    // Runs after a failed test too. Where a test has already reset calc, the reset here does
    // nothing.
    void cleanup() {
        calc.reset();  // before the Step 1 window that is its parent
        closeStepOne();
    }

    // A screen reader hears each slider's value as its label shows it, here
    // and on Step 3, at its start and after the arrow keys move it; a value
    // it sets is the one the label then shows. The slider's own position
    // stays as it was.
    void slidersReadAsTheirLabels_data() {
        QTest::addColumn<bool>("step3");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("presses");  // of the right arrow; negative: the left
        QTest::newRow("calculator APR at its start") << false << "hsbAPR2"
                                                     << "LBLAPR2" << 0;
        // From the loading position 44, three presses give 47 eighths, which reads 5.875. The next
        // row takes the years from 30 down to 25.
        QTest::newRow("calculator APR three eighths up") << false << "hsbAPR2"
                                                         << "LBLAPR2" << 3;
        QTest::newRow("calculator years down") << false << "hsbYEARS2"
                                               << "LBLYEARS2" << -5;
        QTest::newRow("Step 3 APR at its start") << true << "hsbAPR"
                                                 << "LBLAPR" << 0;
        QTest::newRow("Step 3 APR an eighth down") << true << "hsbAPR"
                                                   << "LBLAPR" << -1;
        QTest::newRow("Step 3 years up") << true << "hsbYEARS"
                                         << "LBLYEARS" << 2;
    }
    void slidersReadAsTheirLabels() {
        QFETCH(bool, step3);
        QFETCH(QString, slider);
        QFETCH(QString, label);
        QFETCH(int, presses);
        // Declared outside the branch so that the window lives to the end of the function. As a
        // local it is gone before cleanup() closes the Step 1 window it was built over, even when
        // a check fails and returns early.
        std::unique_ptr<form4> stepThree;
        QWidget* window = calc.get();
        if (step3) {
            stepThree = std::make_unique<form4>(step1.get(), *dialogs);
            stepThree->show();
            window = stepThree.get();
        }
        auto* bar = control<QScrollBar>(slider, window);
        auto* caption = control<QLabel>(label, window);
        bar->setFocus(Qt::OtherFocusReason);
        // With 0 presses the loop is skipped, and the row checks the value the slider has on
        // opening.
        for (int i = 0; i < std::abs(presses); ++i) {
            QTest::keyClick(bar, presses > 0 ? Qt::Key_Right : Qt::Key_Left);
        }
        // Taken before the accessible interface is asked for, to show further down that reading
        // the value out does not move the slider.
        const int position = bar->value();
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(bar);
        // A missing interface ends the test here as a failure, before the calls below would go
        // through a null pointer.
        QVERIFY(spoken != nullptr && spoken->valueInterface() != nullptr);
        QCOMPARE(spoken->text(QAccessible::Value), caption->text());
        // The number has to be in the label's unit, not the slider's: 5.5 where the position is
        // 44.
        QCOMPARE(spoken->valueInterface()->currentValue().toDouble(), caption->text().toDouble());
        QCOMPARE(bar->value(), position);
        // A value set by the tool: one step up, as the label then shows it.
        const double step = spoken->valueInterface()->minimumStepSize().toDouble();
        // For the calculator's APR at its start, the position must go from 44 to 45 and the label
        // to 5.625. Taking the number for a raw position would miss that. A row must not leave its
        // slider at the maximum, where no step up is left.
        spoken->valueInterface()->setCurrentValue(caption->text().toDouble() + step);
        QCOMPARE(bar->value(), position + 1);
        QCOMPARE(spoken->text(QAccessible::Value), caption->text());
    }

    void opensWithItsLoadingValues() {
        QCOMPARE(Shown::Of(*calc), kLoaded);
        QCOMPARE(FocusName(), QStringLiteral("TXTMORT"));
        QCOMPARE(amount()->maxLength(), 12);
        QCOMPARE(years()->minimum(), 1);
        QCOMPARE(years()->maximum(), 40);
        // The APR range in eighths: 8 / 8 = 1 percent at the bottom and 176 / 8 = 22 at the top.
        QCOMPARE(apr()->minimum(), 8);
        QCOMPARE(apr()->maximum(), 176);
        QVERIFY(dialogs->calls.isEmpty());
    }

    void tabOrderStartsWithTheAmountAndEndsWithBack() {
        QStringList walked;
        // Four Tabs visit the other controls and the fifth wraps round to the amount. Each key
        // goes to whichever widget has the focus by then. The amount box is left empty, which
        // brings no message.
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << FocusName();
        }
        QCOMPARE(walked, (QStringList{"hsbYEARS2", "hsbAPR2", "Command1", "Command3", "TXTMORT"}));
        QVERIFY(dialogs->calls.isEmpty());
    }

    void calculates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("yearsPosition");
        QTest::addColumn<int>("aprPosition");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("total");
        // The payment is rounded to cents before it is multiplied: 1,199.10 * 360 = 431,676.00.
        // The unrounded payment, about 1,199.10105, would give 431,676.38.
        QTest::newRow("total from the rounded payment") << "200000" << 30 << 48 << "$1,199.10"
                                                        << "$431,676.00";
        QTest::newRow("defaults") << "200000" << 30 << 44 << "$1,135.58"
                                  << "$408,808.80";
        QTest::newRow("an eighth") << "250000" << 30 << 49 << "$1,519.03"
                                   << "$546,850.80";
        QTest::newRow("15 years at 8") << "100000" << 15 << 64 << "$955.65"
                                       << "$172,017.00";
        QTest::newRow("40 years at 1") << "150000" << 40 << 8 << "$379.28"
                                       << "$182,054.40";
        // Rounding shows most here: .08 * 12 = .96, while the unrounded payment of about .0838
        // would total 1.01. Amounts below a dollar have no zero before the point.
        QTest::newRow("below a dollar") << "1" << 1 << 8 << "$.08"
                                        << "$.96";
        // The largest amount twelve plain digits can hold, with both sliders at the top, so the
        // widest figures reached without an exponent.
        QTest::newRow("twelve digits") << "999999999999" << 40 << 176 << "$18,336,326,504.81"
                                       << "$8,801,436,722,308.80";
        // An empty box calculates as zero, with no message.
        QTest::newRow("empty") << "" << 30 << 44 << "$.00"
                               << "$.00";
        QTest::newRow("zero") << "0" << 30 << 44 << "$.00"
                              << "$.00";
        // The exponent form is read as 100000, so the results match those of the "15 years at 8"
        // row.
        QTest::newRow("exponent") << "1e5" << 15 << 64 << "$955.65"
                                  << "$172,017.00";
    }
    void calculates() {
        QFETCH(QString, typed);
        QFETCH(int, yearsPosition);
        QFETCH(int, aprPosition);
        QFETCH(QString, monthly);
        QFETCH(QString, total);
        typeAmount(typed);
        years()->setValue(yearsPosition);
        apr()->setValue(aprPosition);
        calculate();
        QCOMPARE(label("LBLMTHLY3"), monthly);
        QCOMPARE(label("LBLTOTAL3"), total);
        QCOMPARE(amount()->text(), typed);  // not reformatted
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // An exponent gets a huge amount into a box of twelve characters. The 1e300 rows must be
    // refused although their results would still fit in a double. In the last row the amount fits,
    // but a payment of about 4.3e305 over 480 months comes to about 2.06e308, past the largest
    // double of about 1.8e308.
    void amountTooLargeToCalculate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("yearsPosition");
        QTest::addColumn<int>("aprPosition");
        QTest::newRow("1e300 at the defaults") << "1e300" << 30 << 44;
        QTest::newRow("1e300 over one year at 22") << "1e300" << 1 << 176;
        QTest::newRow("near the double limit") << "1.7e308" << 40 << 8;
    }
    void amountTooLargeToCalculate() {
        QFETCH(QString, typed);
        QFETCH(int, yearsPosition);
        QFETCH(int, aprPosition);
        years()->setValue(yearsPosition);
        apr()->setValue(aprPosition);
        typeAmount(typed);
        calculate();
        QCOMPARE(dialogs->messages(), QStringList{kShownTooLarge});
        // This refusal keeps the typed text, unlike the one on leaving the box, which puts ".00"
        // in its place.
        QCOMPARE(amount()->text(), typed);
        // What the labels show after the refusal is left open; the test only bars a printed
        // infinity or not-a-number in them.
        for (const char* name : {"LBLMTHLY3", "LBLTOTAL3", "LBLYEARS2", "LBLAPR2"}) {
            const QString shown = label(name);
            QVERIFY2(!shown.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
                         !shown.contains(QLatin1String("nan"), Qt::CaseInsensitive),
                     qPrintable(QLatin1String(name) + QLatin1Char('=') + shown));
        }
    }

    void leavingTheAmountBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<QString>("after");
        QTest::newRow("letters") << "abc" << kShownNotNumeric << ".00";
        // The text is judged as a whole: the leading 12 is not taken as the amount.
        QTest::newRow("number then letters") << "12abc" << kShownNotNumeric << ".00";
        QTest::newRow("leading minus") << "-5" << kShownNegative << ".00";
        // Parentheses and a trailing minus count as ways to write a negative, so they bring the
        // message for negatives and not the one for text that is no number.
        QTest::newRow("parentheses") << "(5)" << kShownNegative << ".00";
        QTest::newRow("trailing minus") << "5-" << kShownNegative << ".00";
        QTest::newRow("zero") << "0"
                              << ""
                              << "0";
        QTest::newRow("exponent") << "1e5"
                                  << ""
                                  << "1e5";
        QTest::newRow("plain") << "200000"
                               << ""
                               << "200000";
        // An empty box may be left: it stays empty and is not filled with ".00".
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void leavingTheAmountBox() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        typeAmount(typed);
        QTest::keyClick(amount(), Qt::Key_Tab);
        // An empty message stands for no dialog at all, so it has to become an empty list and not
        // a list holding one empty string.
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(amount()->text(), after);
        if (!message.isEmpty()) {
            QCOMPARE(FocusName(), QStringLiteral("TXTMORT"));
        } else {
            QVERIFY(FocusName() != QStringLiteral("TXTMORT"));
        }
        // A refused amount leaves the results alone.
        QCOMPARE(label("LBLMTHLY3"), QString());
        QCOMPARE(label("LBLTOTAL3"), QString());
    }

    void refusedAmountThenCalculatesAsZero() {
        typeAmount(QStringLiteral("-5"));
        QTest::keyClick(amount(), Qt::Key_Tab);
        QCOMPARE(amount()->text(), QStringLiteral(".00"));
        // The ".00" put in by the refusal must itself be acceptable when the click leaves the box
        // again; the message list at the end still holds just the first refusal.
        calculate();
        QCOMPARE(label("LBLMTHLY3"), QStringLiteral("$.00"));
        QCOMPARE(label("LBLTOTAL3"), QStringLiteral("$.00"));
        QCOMPARE(dialogs->messages(), QStringList{kShownNegative});
    }

    void typedKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("$ , & dropped") << "$200,000&"
                                       << "200000";
        QTest::newRow("only refused keys") << "$,&"
                                           << "";
        // Keys are filtered one at a time without judging the text they form, so letters, signs
        // and points go in. Whether the text is an amount is settled on leaving the box.
        QTest::newRow("others go through") << "-1e5.x"
                                           << "-1e5.x";
        QTest::newRow("twelve at most") << "1234567890123"
                                        << "123456789012";
        // Refused keys are dropped before the limit of twelve applies. If they counted, the box
        // would be full after "$1,234,567,8" and hold only 12345678.
        QTest::newRow("refused keys take no room") << "$1,234,567,890,123"
                                                   << "123456789012";
    }
    void typedKeys() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        typeAmount(typed);
        QCOMPARE(amount()->text(), expected);
    }

    void sliderLabels_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::newRow("APR lowest") << "hsbAPR2" << 8 << "1";
        QTest::newRow("APR one eighth up") << "hsbAPR2" << 9 << "1.125";
        QTest::newRow("APR a quarter up") << "hsbAPR2" << 10 << "1.25";
        QTest::newRow("APR 6") << "hsbAPR2" << 48 << "6";
        QTest::newRow("APR 6.125") << "hsbAPR2" << 49 << "6.125";
        QTest::newRow("APR below highest") << "hsbAPR2" << 175 << "21.875";
        QTest::newRow("APR highest") << "hsbAPR2" << 176 << "22";
        // Positions outside the range are pulled to the nearest end: 500 becomes 176 and reads 22,
        // and in the next row 0 becomes 8 and reads 1.
        QTest::newRow("APR beyond the top") << "hsbAPR2" << 500 << "22";
        QTest::newRow("APR below the bottom") << "hsbAPR2" << 0 << "1";
        QTest::newRow("years lowest") << "hsbYEARS2" << 1 << "1";
        QTest::newRow("years 15") << "hsbYEARS2" << 15 << "15";
        QTest::newRow("years highest") << "hsbYEARS2" << 40 << "40";
        QTest::newRow("years below the bottom") << "hsbYEARS2" << 0 << "1";
    }
    void sliderLabels() {
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(QString, label);
        const bool isApr = slider == QLatin1String("hsbAPR2");
        child<QScrollBar>(qPrintable(slider))->setValue(position);
        // The fetched column named label hides the method of the same name, so the call needs
        // this->.
        QCOMPARE(this->label(isApr ? "LBLAPR2" : "LBLYEARS2"), label);
    }

    // Every position of both sliders: the label reads back as the position
    // (in eighths for the APR), written without trailing zeros.
    void sliderLabelsOverTheWholeRange() {
        for (int position = 8; position <= 176; ++position) {
            apr()->setValue(position);
            const QString text = label("LBLAPR2");
            bool ok = false;
            // Eighths are exact in binary, so the way back loses nothing: 45 reads "5.625", and
            // 5.625 * 8 is 45 again.
            QCOMPARE(text.toDouble(&ok) * 8, double(position));
            QVERIFY2(ok, qPrintable(text));
            // Only texts with a point are checked for a trailing zero, since whole numbers may end
            // in one: position 80 reads "10".
            if (text.contains(QLatin1Char('.'))) {
                QVERIFY2(!text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1Char('.')),
                         qPrintable(text));
            }
        }
        for (int position = 1; position <= 40; ++position) {
            years()->setValue(position);
            QCOMPARE(label("LBLYEARS2"), QString::number(position));
        }
    }

    void arrowAndTrackClicksMoveByOne() {
        apr()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(label("LBLAPR2"), QStringLiteral("5.625"));
        // A page step has to move by one like the arrows, where Qt's default is ten: 44 to 45
        // gives 5.625, then 46 gives 5.75. The years go from 30 to 28 in the same way.
        apr()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(label("LBLAPR2"), QStringLiteral("5.75"));
        years()->triggerAction(QAbstractSlider::SliderPageStepSub);
        years()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(label("LBLYEARS2"), QStringLiteral("28"));
    }

    void labelFollowsTheThumbOnlyWhenLetGo() {
        apr()->setSliderDown(true);
        // Position 48 stands for 6, but while the thumb is held the label keeps the 5.5 of
        // position 44. Letting go without a further move must bring it up to date.
        apr()->setSliderPosition(48);
        QCOMPARE(label("LBLAPR2"), QStringLiteral("5.5"));
        apr()->setSliderDown(false);
        QCOMPARE(label("LBLAPR2"), QStringLiteral("6"));
    }

    void resultsStayUntilCalculateRunsAgain() {
        typeAmount(QStringLiteral("200000"));
        calculate();
        QCOMPARE(label("LBLMTHLY3"), QStringLiteral("$1,135.58"));
        QCOMPARE(label("LBLTOTAL3"), QStringLiteral("$408,808.80"));

        // All three inputs change and the box is left by Tab, yet the results must still be those
        // of 200000 at 5.5 over 30 years. Only the click further down replaces them: 843.86 * 180
        // = 151,894.80.
        apr()->setValue(48);
        years()->setValue(15);
        typeAmount(QStringLiteral("100000"));
        QTest::keyClick(amount(), Qt::Key_Tab);
        QCOMPARE(label("LBLAPR2"), QStringLiteral("6"));
        QCOMPARE(label("LBLYEARS2"), QStringLiteral("15"));
        QCOMPARE(label("LBLMTHLY3"), QStringLiteral("$1,135.58"));
        QCOMPARE(label("LBLTOTAL3"), QStringLiteral("$408,808.80"));

        calculate();
        QCOMPARE(label("LBLMTHLY3"), QStringLiteral("$843.86"));
        QCOMPARE(label("LBLTOTAL3"), QStringLiteral("$151,894.80"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // PaymentCalculator > Open on the Step 1 window: a new calculator, centred
    // and modal over it, gone once closed; the next one starts afresh.
    void openedFromStepOneAndReopenedAfresh() {
        // The calculator from init() is dropped because the menu command makes its own. From here
        // on calc is null.
        calc.reset();
        step1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(step1.get()));

        // Facts are copied out while the window is up and compared afterwards. A failing QCOMPARE
        // returns from the function it stands in, so inside the callback it would leave only the
        // callback and the test would run on.
        struct Seen {
            QString className;
            QWidget* parent = nullptr;
            bool modal = false;
            bool centred = false;
            QString focus;
            Shown atOpen;
            Shown calculated;
            QPointer<QWidget> window;  // gone once closed
        };
        auto open = [&](bool calculateFirst) {
            Seen seen;
            // Set up before the menu command is triggered, because the callback has to act while
            // the modal window is open, and has to close it as its last step.
            ModalDriver driver([&](QWidget* modal) {
                seen.window = modal;
                seen.className = QString::fromLatin1(modal->metaObject()->className());
                seen.parent = modal->parentWidget();
                seen.modal = modal->windowModality() == Qt::ApplicationModal;
                // Compares the centre of the window, frame included, with that of the screen's
                // available area. Up to 2 pixels over both axes together are allowed, which covers
                // the rounding from halving odd sizes.
                seen.centred = (modal->frameGeometry().center() -
                                modal->screen()->availableGeometry().center())
                                   .manhattanLength() <= 2;
                seen.focus = FocusName();
                seen.atOpen = Shown::Of(*modal);
                // The first run changes the amount, both sliders and the results, so that the
                // second opening can show that none of it is carried over. The box opens empty, so
                // it needs no clearing before the keys.
                if (calculateFirst) {
                    auto* box = modal->findChild<QLineEdit*>("TXTMORT");
                    QTest::keyClicks(box, QStringLiteral("200000"));
                    modal->findChild<QScrollBar*>("hsbYEARS2")->setValue(15);
                    modal->findChild<QScrollBar*>("hsbAPR2")->setValue(64);
                    QTest::mouseClick(modal->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                    seen.calculated = Shown::Of(*modal);
                }
                QTest::mouseClick(modal->findChild<QPushButton*>("Command3"), Qt::LeftButton);
            });
            step1->findChild<QAction*>("mnuRun")->trigger();
            if (!driver.acted()) {
                seen.className.clear();
            }
            return seen;
        };

        const Seen first = open(true);
        QCOMPARE(first.className, QStringLiteral("dwellwise::form6"));
        QCOMPARE(first.parent, step1.get());
        QVERIFY(first.modal);
        QVERIFY(first.centred);
        QCOMPARE(first.focus, QStringLiteral("TXTMORT"));
        QCOMPARE(first.atOpen, kLoaded);
        // Position 64 is 64 / 8 = 8 percent, and 1,911.30 * 180 = 344,034.00.
        QCOMPARE(first.calculated,
                 (Shown{"200000", "15", "8", 15, 64, "$1,911.30", "$344,034.00"}));
        QVERIFY(first.window.isNull());
        QVERIFY(step1->isVisible());

        const Seen second = open(false);
        QCOMPARE(second.className, QStringLiteral("dwellwise::form6"));
        QCOMPARE(second.atOpen, kLoaded);
        QCOMPARE(second.focus, QStringLiteral("TXTMORT"));
        QVERIFY(second.window.isNull());
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void aboutBoxReturnsToTheCalculatorUnchanged() {
        typeAmount(QStringLiteral("250000"));
        apr()->setValue(49);
        calculate();
        typeAmount(QStringLiteral("12"));  // typed after the calculation, still in the box
        // The box now holds 12 while the results still belong to 250000. A return from the About
        // box that recalculated or reloaded the window would therefore show up in the comparison
        // at the end.
        const Shown before = Shown::Of(*calc);
        QCOMPARE(before.monthly, QStringLiteral("$1,519.03"));

        QString title;
        QPointer<QWidget> about;  // gone once closed
        QWidget* parent = nullptr;
        bool calculatorVisible = false;
        ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            about = modal;
            parent = modal->parentWidget();
            // Noted while the About box is open; the check after the callback would only tell that
            // the calculator is visible once the box has closed.
            calculatorVisible = calc->isVisible();
            QTest::mouseClick(modal->findChild<QPushButton*>("Command1"), Qt::LeftButton);  // OK
        });
        child<QAction>("mnuAbout")->trigger();
        QVERIFY(driver.acted());
        QCOMPARE(title, QStringLiteral("About"));
        QCOMPARE(parent, calc.get());
        QVERIFY(calculatorVisible);
        QVERIFY(calc->isVisible());
        QVERIFY(about.isNull());
        QCOMPARE(Shown::Of(*calc), before);
        QCOMPARE(dialogs->messages(), QStringList());
    }
};

// The generated main() creates the QApplication before the test object. The .moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
