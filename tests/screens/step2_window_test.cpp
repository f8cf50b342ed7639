// The Step 2 window, opened as the user opens it: the arrow of the Step 1
// window computes the payment range and shows Step 2 modal. While it is up
// a ModalDriver records what it shows and closes it; the checks run after.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "screens/Form8.h"
#include "screens/form3.h"
#include "window_kit/version.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

using Texts = QMap<QString, QString>;

namespace {

// What Step 2 showed while it was up.
struct Step2View {
    // Set from the result of InFront, so true means both that the handler ran and that the window
    // became active. Left false, it fails the test before the other fields are judged.
    bool opened = false;          // and active
    Texts texts;                  // every label, by name
    // Stored as a percentage so that the checks do not depend on how a bar is scaled: a bar
    // running from 0 to 50 and standing at 14 gives 28.
    QMap<QString, double> share;  // every bar: percent of its range filled
    bool hintShown = false;       // lbllower
    bool hintCaptionShown = false;
    bool modal = false;
    QWidget* opener = nullptr;
    // Centred on the available area of its screen; the position of the Step 1 window plays no
    // part.
    bool centred = false;
    QString title;
    // Starts true so that a run in which the handler is never called cannot pass for a window that
    // closed.
    bool openAfterLeaving = true;
    // Nulled by Qt when the window is destroyed, which lets a test tell a deleted window from one
    // that is only hidden.
    QPointer<QWidget> window;  // gone once closed
};

// Must run while Step 2 is still shown: isVisible is false for any child of a hidden window, and
// the window may be gone once it has been closed. The texts are copied out, so the result outlives
// the window.
Step2View Record(form3* step2) {
    Step2View seen;
    // The window's own controls, not those of the Step 3 window it keeps ready.
    const QWidget* area = step2->centralWidget();
    for (const QLabel* label : area->findChildren<QLabel*>()) {
        // Unnamed labels would all land on the same empty key and overwrite each other.
        if (!label->objectName().isEmpty()) {
            seen.texts.insert(label->objectName(), label->text());
        }
    }
    for (const QProgressBar* bar : area->findChildren<QProgressBar*>()) {
        // Held as a double so that the division below keeps its fraction.
        const double range = bar->maximum() - bar->minimum();
        seen.share.insert(bar->objectName(), 100.0 * (bar->value() - bar->minimum()) / range);
    }
    seen.hintShown = step2->findChild<QWidget*>(QStringLiteral("lbllower"))->isVisible();
    seen.hintCaptionShown = step2->findChild<QWidget*>(QStringLiteral("LBLLOWERD"))->isVisible();
    seen.modal = step2->windowModality() == Qt::ApplicationModal;
    seen.opener = step2->parentWidget();
    seen.centred = step2->frameGeometry().center() == step2->screen()->availableGeometry().center();
    seen.title = step2->windowTitle();
    return seen;
}

void PressBack(form3* step2) {
    QTest::mouseClick(step2->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
}

// The built-in worksheet (income 5000, debts 500) at the ratios given.
Texts BuiltInAt(int mortgage, int mortgageAndDebts, const QString& low, const QString& mortgageMax,
                const QString& withDebtsMax, const QString& room, const QString& roomPercent) {
    // The second column does not move with the two ratios passed in. On an income of 5000, 29
    // percent is 1450 and 41 percent is 2050; less the debts of 500 the latter leaves 1550, so
    // 1450 is the high end. The gap between the two limits is 600, and debts of 500 are 10 percent
    // of income.
    return {
        {"lblRATIO1", QString::number(mortgage)},
        {"lblRATIO2", QString::number(mortgageAndDebts)},
        {"lblmq", low},
        {"lblmq2", "$1,450.00"},
        {"lblmort", mortgageMax},
        {"lblmort2", "$1,450.00"},
        {"lblmd", withDebtsMax},
        {"lblmd2", "$2,050.00"},
        {"lbldq", room},
        {"lblDRATIO1", roomPercent},
        {"lbldq2", "$600.00"},
        {"lbld", "$500.00"},
        {"lblDRATIO3", "10"},
    };
}

// Texts that no qualification writes, whatever the ratios.
const Texts kFixedTexts = {
    {"Label18", "Max (28 / 36)"}, {"Label22", "Max (29 / 41)"}, {"lblRATIO33", "29"},
    {"lblRATIO41", "41"},         {"lblDRATIO8", "12"},
};

}  // namespace

class Step2WindowTest : public WindowTest {
    Q_OBJECT

  private:
    QLineEdit* box(const QString& name) { return control<QLineEdit>(name); }

    void setRatios(int mortgage, int mortgageAndDebts) {
        // The scroll bars are set on the dialog that Step 1 holds, without showing it, so this has
        // to happen before Step 2 is opened and its figures are computed.
        Form8* ratios = step1->ratioDialog();
        ratios->findChild<QScrollBar*>(QStringLiteral("hsbMRATIO"))->setValue(mortgage);
        ratios->findChild<QScrollBar*>(QStringLiteral("hsbMDRATIO"))->setValue(mortgageAndDebts);
    }

    void setWorksheet(const QString& income, const QStringList& payments) {
        box(QStringLiteral("TXTINCOME"))->setText(income);
        for (int line = 1; line <= 16; ++line) {
            box(QStringLiteral("TXTPMT%1").arg(line))->setText(payments.value(line - 1));
        }
    }

    // Clicks the Step 1 arrow; once Step 2 is up and active, records it and
    // `leave` closes it.
    Step2View openStep2(const std::function<void(form3*)>& leave = PressBack) {
        Step2View seen;
        // The driver has to exist before the click, since the modal window keeps Click from
        // returning until it is closed. The handler fills `seen` by reference during that wait.
        ModalDriver driver(As<form3>([&](form3* step2) {
            // Keys and the focus need the window active, which can come
            // after it is shown.
            const bool active = InFront(step2);
            seen = Record(step2);
            seen.opened = active;
            seen.window = step2;
            leave(step2);
            seen.openAfterLeaving = step2->isVisible();
        }));
        Click(step1.get(), QStringLiteral("Command2"));
        return seen;
    }

  private slots:
    void initTestCase() { SetUpApplication(); }
    // Qt Test runs init and cleanup around each data row as well as each plain test, so ratios and
    // worksheet entries set by one row do not reach the next.
    void init() { openStepOne(); }
    void cleanup() { closeStepOne(); }

    void paymentRange_data() {
        QTest::addColumn<QString>("income");  // empty: the built-in worksheet
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<int>("mortgage");
        QTest::addColumn<int>("mortgageAndDebts");
        QTest::addColumn<Texts>("expected");
        QTest::addColumn<QString>("hint");        // empty: hidden
        QTest::addColumn<QList<double>>("bars");  // Gauge1, Gauge2, Gauge6

        // Low end: 28 percent of 5000 is 1400, while 36 percent is 1800 and leaves 1300 after
        // debts of 500; the smaller, 1300, wins. The hint is the 100 between them, and the room
        // for debts is 1800 - 1400 = 400, or 8 percent.
        QTest::newRow("built-in worksheet, 28/36")
            << QString() << QStringList() << 28 << 36
            << BuiltInAt(28, 36, "$1,300.00", "$1,400.00", "$1,800.00", "$400.00", "8") << "$100.00"
            << QList<double>{28, 36, 8};
        // 33 percent is 1650, and 2050 - 500 = 1550 is still the smaller, so the hint stays at
        // 100.
        QTest::newRow("ratios 33/41 raise the low end")
            << QString() << QStringList() << 33 << 41
            << BuiltInAt(33, 41, "$1,550.00", "$1,650.00", "$2,050.00", "$400.00", "8") << "$100.00"
            << QList<double>{33, 41, 8};
        // Here 2050 - 500 = 1550 exceeds the 1400 allowed for the mortgage alone. The debts no
        // longer lower the range, so the hint is hidden.
        QTest::newRow("ratios 28/41 make room for the debts")
            << QString() << QStringList() << 28 << 41
            << BuiltInAt(28, 41, "$1,400.00", "$1,400.00", "$2,050.00", "$650.00", "13")
            << QString() << QList<double>{28, 41, 13};
        // 360 - 900 and 410 - 900 are both negative, so the ends show a plain 0 with no dollar
        // format. The hint is worked out from the unclamped figure: 280 - (360 - 900) = 820, not
        // 280 - 0.
        QTest::newRow("debts of 90 percent clamp both ends to 0")
            << "1000" << QStringList{"900"} << 28 << 36
            << Texts{{"lblRATIO1", "28"},  {"lblRATIO2", "36"},    {"lblmq", "0"},
                     {"lblmq2", "0"},      {"lblmort", "$280.00"}, {"lblmort2", "$290.00"},
                     {"lblmd", "$360.00"}, {"lblmd2", "$410.00"},  {"lbldq", "$80.00"},
                     {"lblDRATIO1", "8"},  {"lbldq2", "$120.00"},  {"lbld", "$900.00"},
                     {"lblDRATIO3", "90"}}
            << "$820.00" << QList<double>{28, 36, 8};
    }
    void paymentRange() {
        QFETCH(QString, income);
        QFETCH(QStringList, payments);
        QFETCH(int, mortgage);
        QFETCH(int, mortgageAndDebts);
        QFETCH(Texts, expected);
        QFETCH(QString, hint);
        QFETCH(QList<double>, bars);
        if (!income.isEmpty()) {
            setWorksheet(income, payments);
        }
        setRatios(mortgage, mortgageAndDebts);

        const Step2View seen = openStep2();

        QVERIFY(seen.opened);
        QVERIFY(!seen.openAfterLeaving);
        Texts all = expected;
        all.insert(kFixedTexts);
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QString shown = seen.texts.value(it.key(), QStringLiteral("<missing>"));
            QVERIFY2(shown == it.value(),
                     qPrintable(QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                                    .arg(it.key(), shown, it.value())));
        }
        QCOMPARE(seen.hintShown, !hint.isEmpty());
        QCOMPARE(seen.hintCaptionShown, !hint.isEmpty());
        // The amount is compared only when the hint is visible; hidden, the label's text is not
        // part of what the row expects.
        if (!hint.isEmpty()) {
            QCOMPARE(seen.texts.value(QStringLiteral("lbllower")), hint);
        }
        QCOMPARE(seen.share.value(QStringLiteral("Gauge1")), bars.at(0));
        QCOMPARE(seen.share.value(QStringLiteral("Gauge2")), bars.at(1));
        QCOMPARE(seen.share.value(QStringLiteral("Gauge6")), bars.at(2));
        // Step 1 shows the same debt total that Step 2 was built from.
        QCOMPARE(step1->findChild<QLabel*>(QStringLiteral("LBLDEBTS"))->text(),
                 expected.value(QStringLiteral("lbld")));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // "LENDER LOAN REQUIREMENTS" heads the guideline table: over both
    // column headings, above them.
    void tableHeadingStandsOverBothColumns() {
        // Built directly and never shown, since only the layout is read. It is a local whose
        // parent is the Step 1 window, so it is destroyed before cleanup closes that window.
        form3 step2(step1.get(), *dialogs);
        const QRect heading = step2.findChild<QLabel*>(QStringLiteral("Label17"))->geometry();
        const QRect standard = step2.findChild<QLabel*>(QStringLiteral("Label19"))->geometry();
        const QRect flexible = step2.findChild<QLabel*>(QStringLiteral("Label21"))->geometry();
        // QRect::bottom is the last row inside the rectangle, so a strict comparison lets the
        // heading touch the columns but not overlap them.
        QVERIFY(heading.bottom() < standard.top() && heading.bottom() < flexible.top());
        QVERIFY(heading.left() <= standard.left() && heading.right() >= flexible.right());
        QVERIFY(step2.findChild<QLabel*>(QStringLiteral("Label17"))->alignment() &
                Qt::AlignHCenter);
    }

    void opensModalAndCentredOverStep1() {
        const Step2View seen = openStep2();
        QVERIFY(seen.opened);
        QVERIFY(seen.modal);
        QCOMPARE(seen.opener, step1.get());
        QVERIFY(seen.centred);
        QCOMPARE(seen.title, QStringLiteral("Dwellwise " DWELLWISE_VERSION));
    }

    void closePaths_data() {
        QTest::addColumn<std::function<void(form3*)>>("leave");
        // Each value is wrapped explicitly because Qt Test requires a cell to have exactly the
        // type its column was declared with; a bare lambda or function name has another type.
        QTest::newRow("back button") << std::function<void(form3*)>(PressBack);
        QTest::newRow("File > Close") << std::function<void(form3*)>([](form3* step2) {
            step2->findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
        });
        QTest::newRow("Edit > Worksheet") << std::function<void(form3*)>([](form3* step2) {
            step2->findChild<QAction*>(QStringLiteral("mnuworksheet"))->trigger();
        });
        QTest::newRow("Escape") << std::function<void(form3*)>(
            [](form3* step2) { QTest::keyClick(step2, Qt::Key_Escape); });
        QTest::newRow("close box") << std::function<void(form3*)>([](form3* step2) {
            QCloseEvent event;  // as the window manager sends it
            QApplication::sendEvent(step2->windowHandle(), &event);
        });
    }
    void closePaths() {
        QFETCH(std::function<void(form3*)>, leave);
        box(QStringLiteral("DESC6"))->setText(QStringLiteral("Gym"));
        box(QStringLiteral("TXTPMT6"))->setText(QStringLiteral("40"));
        // A copy taken after the edits, so the later comparison covers the Gym line and shows that
        // neither opening nor closing Step 2 alters the worksheet.
        const Worksheet before = *step1->worksheet();

        const Step2View seen = openStep2(leave);

        QVERIFY(seen.opened);
        // The extra 40 brings the debts to 540, and 1800 - 540 = 1260. This shows that the edit
        // reached Step 2.
        QCOMPARE(seen.texts.value(QStringLiteral("lblmq")), QStringLiteral("$1,260.00"));
        QVERIFY(!seen.openAfterLeaving);
        QVERIFY(seen.window.isNull());
        QVERIFY(step1->isVisible());
        QCOMPARE(*step1->worksheet(), before);
        QCOMPARE(step1->findChild<QLabel*>(QStringLiteral("LBLDEBTS"))->text(),
                 QStringLiteral("$540.00"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // The hint's amount is left alone when the hint is hidden, so a window
    // that outlived its closing would still show the earlier amount.
    void eachOpeningStartsAfresh() {
        const Step2View first = openStep2();
        QVERIFY(first.opened);
        QCOMPARE(first.texts.value(QStringLiteral("lbllower")), QStringLiteral("$100.00"));

        // At 28/41 the debts fit and the hint stays hidden, so its label must still be empty. The
        // 100.00 of the first opening would appear here if the window were reused.
        setRatios(28, 41);
        const Step2View second = openStep2();
        QVERIFY(second.opened);
        QVERIFY(!second.hintShown);
        QCOMPARE(second.texts.value(QStringLiteral("lbllower")), QString());
        QCOMPARE(second.texts.value(QStringLiteral("lblmq")), QStringLiteral("$1,400.00"));

        setRatios(28, 36);
        const Step2View third = openStep2();
        QVERIFY(third.hintShown);
        QCOMPARE(third.texts.value(QStringLiteral("lbllower")), QStringLiteral("$100.00"));
        QCOMPARE(third.texts.value(QStringLiteral("lblmq")), QStringLiteral("$1,300.00"));
    }
};

QTEST_MAIN(Step2WindowTest)
#include "step2_window_test.moc"
