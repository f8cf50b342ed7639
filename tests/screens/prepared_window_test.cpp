// Windows kept ready ahead of need, followed by the program's own events:
// once a window is on the screen, the windows its commands open are made
// ready without showing; the click shows the one made ready, and the next
// click a new one at its loading values, never the window the user changed
// and closed; making a window ready turns no control of its opener into a
// native window; and only the window on top keeps windows ready.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// Notes, from the application's events, each program window that gets its
// native window while hidden (made ready) and each that is shown.
class ReadyWatch final : public QObject {
  public:
    ReadyWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<ProgramWindow*>(watched);
        if (window == nullptr) {
            return false;
        }
        if (event->type() == QEvent::WinIdChange && !window->isVisible() &&
            window->internalWinId() != 0) {
            readied_.append(window);
        } else if (event->type() == QEvent::Show) {
            shown_.append(window);
        }
        return false;
    }

    /// The window of type W that `opener` has made ready and not yet let go
    /// or shown; waits for it, and gives null if none comes.
    template <typename W>
    QPointer<W> readyOver(const QWidget* opener) const {
        QPointer<W> ready;
        (void)QTest::qWaitFor([&] {
            for (const QPointer<QWidget>& window : readied_) {
                auto* candidate = qobject_cast<W*>(window.data());
                if (candidate != nullptr && candidate->parentWidget() == opener &&
                    !wasShown(candidate)) {
                    ready = candidate;
                    return true;
                }
            }
            return false;
        });
        return ready;
    }

    bool anyReadied() const { return !readied_.isEmpty(); }
    bool wasShown(const QWidget* window) const {
        for (const QPointer<QWidget>& shown : shown_) {
            if (shown == window) {
                return true;
            }
        }
        return false;
    }

  private:
    QList<QPointer<QWidget>> readied_;
    QList<QPointer<QWidget>> shown_;
};

// The controls of `window` itself (not of the windows it holds) that have
// become native windows.
QStringList NativeControls(const QWidget* window) {
    QStringList native;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() == window &&
            (control->testAttribute(Qt::WA_NativeWindow) || control->internalWinId() != 0)) {
            native << control->objectName() + QStringLiteral(" (") +
                          QString::fromLatin1(control->metaObject()->className()) +
                          QLatin1Char(')');
        }
    }
    return native;
}

// What the payment calculator shows: the amount, years and APR captions and
// sliders, and the two results.
QStringList CalculatorValues(const QWidget* calculator) {
    return ShownTexts(calculator, {"TXTMORT", "LBLYEARS2", "LBLAPR2", "hsbYEARS2", "hsbAPR2",
                                   "LBLMTHLY3", "LBLTOTAL3"});
}
const QStringList kCalculatorLoaded{"", "30", "5.5", "30", "44", "", ""};

// What Step 3 shows: the range from Step 2, the term and APR captions and
// sliders, the three boxes and the four results.
QStringList Step3Values(const QWidget* step3) {
    return ShownTexts(
        step3, {"LBLMTHLY", "LBLMTHLY2", "LBLYEARS", "LBLAPR", "hsbYEARS", "hsbAPR", "TXTTAXES",
                "TXTINSUR", "TXTDOWN", "LBLLOAN", "LBLLOAN2", "LBLTOTAL", "LBLTOTAL2"});
}
const QStringList kStep3Loaded{"$1,300.00", "$1,450.00", "30", "5.5", "30", "44", "200.00",
                               "100.00",    ".00",       "",   "",    "",   ""};

// One opening of a window by a command, as the user saw it.
struct Opening {
    QPointer<QWidget> window;  // gone once closed
    bool wasReady = false;     // the window shown is the one made ready
    QStringList atOpen;        // its values when it came up
    QStringList changed;       // after the user's changes
};

}  // namespace

class PreparedWindowTest : public WindowTest {
    Q_OBJECT

    std::unique_ptr<ReadyWatch> watch;

    // Gives `command` on `opener`; the window of type W that opens is read by
    // `values`, changed by `change` and closed.
    template <typename W>
    Opening open(QWidget* opener, const QString& command, const QPointer<W>& ready,
                 const std::function<QStringList(const QWidget*)>& values,
                 const std::function<void(W*)>& change) {
        Opening seen;
        ModalDriver driver(As<W>([&](W* window) {
                               seen.window = window;
                               seen.wasReady = !ready.isNull() && window == ready.data();
                               seen.atOpen = values(window);
                               change(window);
                               seen.changed = values(window);
                               window->close();
                           }),
                           opener);
        Give(opener, command);
        return seen;
    }

  private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { watch = std::make_unique<ReadyWatch>(); }
    void cleanup() {
        closeStepOne();
        watch.reset();
    }

    // Nothing is made ready for a window that is not on the screen: the
    // Step 1 window is built while the splash waits, and must not slow it.
    void nothingIsMadeReadyForAHiddenWindow() {
        openStepOne(Open::Hidden);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!watch->anyReadied());
    }

    // PaymentCalculator > Open shows the calculator made ready while Step 1
    // was on top; changed and closed, it is gone, and the next opening shows
    // a new one, made ready once the first had closed, at its loading values.
    void theCalculatorOpensNewAtItsLoadingValues() {
        openStepOne();
        const QPointer<form6> ready = watch->readyOver<form6>(step1.get());
        QVERIFY(ready != nullptr);
        QVERIFY(!ready->isVisible());
        QCOMPARE(NativeControls(step1.get()), QStringList());

        const auto change = [](form6* calculator) {
            QTest::keyClicks(calculator->findChild<QLineEdit*>("TXTMORT"), "200000");
            calculator->findChild<QScrollBar*>("hsbYEARS2")->setValue(15);
            calculator->findChild<QScrollBar*>("hsbAPR2")->setValue(64);
            Click(calculator, QStringLiteral("Command1"));  // CALCULATE
        };
        const Opening first =
            open<form6>(step1.get(), QStringLiteral("mnuRun"), ready, CalculatorValues, change);
        QVERIFY(first.wasReady);
        QCOMPARE(first.atOpen, kCalculatorLoaded);
        QCOMPARE(first.changed,
                 (QStringList{"200000", "15", "8", "15", "64", "$1,911.30", "$344,034.00"}));
        QVERIFY(first.window.isNull());

        const QPointer<form6> next = watch->readyOver<form6>(step1.get());
        QVERIFY(next != nullptr);
        const Opening second =
            open<form6>(step1.get(), QStringLiteral("mnuRun"), next, CalculatorValues, change);
        QVERIFY(second.wasReady);
        QCOMPARE(second.atOpen, kCalculatorLoaded);
        QVERIFY(second.window.isNull());
        QCOMPARE(NativeControls(step1.get()), QStringList());
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // The Step 1 arrow shows the Step 2 window made ready; once Step 2 is on
    // the screen, Step 1 lets its windows go and Step 2 makes Step 3 ready.
    // Step 3, changed and closed, opens new at its loading values; back on
    // top, Step 1 makes a new Step 2 and calculator ready.
    void step3OpensNewAtItsLoadingValuesAndOnlyTheTopWindowKeepsWindowsReady() {
        openStepOne();
        const QPointer<form3> step2Ready = watch->readyOver<form3>(step1.get());
        const QPointer<form6> calculatorReady = watch->readyOver<form6>(step1.get());
        QVERIFY(step2Ready != nullptr);
        QVERIFY(calculatorReady != nullptr);

        struct Seen {
            bool step2WasReady = false;
            bool step3Readied = false;
            bool step1LetGo = false;
            QStringList step1Native;
            QStringList step2Native;
            Opening first;
            Opening second;
        } seen;
        const auto change = [](form4* step3) {
            step3->findChild<QScrollBar*>("hsbAPR")->setValue(100);
            step3->findChild<QScrollBar*>("hsbYEARS")->setValue(15);
            step3->findChild<QLineEdit*>("TXTTAXES")->setText("150");
            step3->findChild<QLineEdit*>("TXTDOWN")->setText("5000");
            Click(step3, QStringLiteral("Command1"));  // Calculate
        };
        ModalDriver driver(As<form3>([&](form3* step2) {
            seen.step2WasReady = step2 == step2Ready.data();
            const QPointer<form4> ready = watch->readyOver<form4>(step2);
            seen.step3Readied = ready != nullptr;
            seen.step1LetGo = calculatorReady.isNull();
            seen.step1Native = NativeControls(step1.get());
            seen.step2Native = NativeControls(step2);
            seen.first = open<form4>(step2, QStringLiteral("Command1"), ready, Step3Values, change);
            const QPointer<form4> next = watch->readyOver<form4>(step2);
            seen.second = open<form4>(step2, QStringLiteral("Command1"), next, Step3Values, change);
            step2->close();
        }));
        Click(step1.get(), QStringLiteral("Command2"));

        QVERIFY(seen.step2WasReady);
        QVERIFY(seen.step3Readied);
        QVERIFY(seen.step1LetGo);
        QCOMPARE(seen.step1Native, QStringList());
        QCOMPARE(seen.step2Native, QStringList());
        QVERIFY(seen.first.wasReady);
        QCOMPARE(seen.first.atOpen, kStep3Loaded);
        QCOMPARE(seen.first.changed.mid(2, 7),
                 (QStringList{"15", "12.5", "15", "100", "150", "100.00", "5000"}));
        QVERIFY(seen.first.window.isNull());
        QVERIFY(seen.second.wasReady);
        QCOMPARE(seen.second.atOpen, kStep3Loaded);
        QVERIFY(seen.second.window.isNull());
        QVERIFY(step2Ready.isNull());

        QVERIFY(watch->readyOver<form3>(step1.get()) != nullptr);
        QVERIFY(watch->readyOver<form6>(step1.get()) != nullptr);
        QCOMPARE(NativeControls(step1.get()), QStringList());
        QCOMPARE(dialogs->messages(), QStringList());
    }
};

QTEST_MAIN(PreparedWindowTest)
#include "prepared_window_test.moc"
