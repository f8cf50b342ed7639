// The loan schedule window, opened from the payment calculator and from
// Step 3 through their Schedule menus, with scripted dialogs.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "core/schedule/loan_schedule.h"
#include "fake_dialogs.h"
#include "modal_driver.h"
#include "screens/feature_windows.h"
#include "screens/form2.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "screens/schedule/loan_schedule_window.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// What the schedule window showed while it was up.
struct Seen {
    bool opened = false;
    QString heading;
    QString loan;
    QString totalInterest;
    QString payoff;
    int rows = 0;
    QStringList firstRow;
    QStringList lastRow;
    int yearRows = 0;
    QStringList firstYear;
};

QStringList RowOf(const QTableView* view, int row) {
    QStringList cells;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        cells << view->model()->index(row, column).data().toString();
    }
    return cells;
}

QString Figure(const QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(name));
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class LoanScheduleWindowTest : public WindowTest {
    Q_OBJECT

    // Runs `open` and, while the schedule window is up, reads it, runs
    // `act` on it and closes it with Escape.
    Seen openSchedule(const std::function<void()>& open,
                      const std::function<void(LoanScheduleWindow*)>& act = {}) {
        Seen seen;
        ModalDriver driver(As<LoanScheduleWindow>([&](LoanScheduleWindow* window) {
            seen.opened = true;
            auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
            seen.heading = window->findChild<QLabel*>(QStringLiteral("lblHeading"))->text();
            seen.loan = Figure(window, "Loan");
            seen.totalInterest = Figure(window, "Total interest");
            seen.payoff = Figure(window, "Paid off after");
            seen.rows = view->model()->rowCount();
            seen.firstRow = RowOf(view, 0);
            seen.lastRow = RowOf(view, seen.rows - 1);
            window->findChild<QRadioButton*>(QStringLiteral("optByYear"))->click();
            seen.yearRows = view->model()->rowCount();
            seen.firstYear = RowOf(view, 0);
            window->findChild<QRadioButton*>(QStringLiteral("optByMonth"))->click();
            if (act) {
                act(window);
            }
            QTest::keyClick(window, Qt::Key_Escape);
        }));
        open();
        return seen;
    }

    std::unique_ptr<form6> calculatorWith(const QString& amount, int aprEighths, int years = 30) {
        auto calc = std::make_unique<form6>(step1.get(), *dialogs);
        calc->show();
        calc->findChild<QLineEdit*>(QStringLiteral("TXTMORT"))->setText(amount);
        calc->findChild<QScrollBar*>(QStringLiteral("hsbAPR2"))->setValue(aprEighths);
        calc->findChild<QScrollBar*>(QStringLiteral("hsbYEARS2"))->setValue(years);
        return calc;
    }

    // Chooses an entry of the window's Schedule menu, which must be enabled.
    static void trigger(QWidget* window, const char* name) {
        auto* action = window->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action != nullptr && action->isEnabled(), name);
        Trigger(window, QLatin1String(name));
    }

  private slots:
    void initTestCase() {
        SetUpApplication();
        // Opened by the menus, as the program does.
        SetFeatureWindows({.loanSchedule = OpenLoanSchedule});
    }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    // The calculator's loan, term and APR, to the cent: the first and last
    // months, and the same loan by year.
    void fromTheCalculator() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);  // 6%
        const Seen seen = openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.loan, QStringLiteral("$200,000.00"));
        QCOMPARE(seen.totalInterest, QStringLiteral("$231,677.04"));
        QCOMPARE(seen.rows, 360);
        QCOMPARE(seen.firstRow,
                 (QStringList{"1", "$1,199.10", "$199.10", "$1,000.00", "$.00", "$199,800.90"}));
        QCOMPARE(seen.lastRow.at(0), QStringLiteral("360"));
        QCOMPARE(seen.lastRow.at(1), QStringLiteral("$1,200.14"));
        QCOMPARE(seen.lastRow.at(5), QStringLiteral("$.00"));
        QCOMPARE(seen.yearRows, 30);
        QCOMPARE(seen.firstYear.at(0), QStringLiteral("1"));
        QCOMPARE(seen.firstYear.at(1), QStringLiteral("$14,389.20"));  // 12 × 1,199.10
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Refused as CALCULATE refuses, with no window.
    void refusalsOpenNothing_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("no amount")
            << ""
            << "OOPS!|CHECK FIGURES...There is no amount financed to make a schedule for!";
        QTest::newRow("not a number") << "12a"
                                      << "ERROR!|Enter Numeric Only";
        QTest::newRow("too large")
            << "9e20"
            << "OOPS!|CHECK FIGURES...The amounts entered are too large to calculate!";
    }
    void refusalsOpenNothing() {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        auto calc = calculatorWith(amount, 44);
        const Seen seen = openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); });
        QVERIFY(!seen.opened);
        QCOMPARE(dialogs->messages(), QStringList{message});
    }

    // Step 3's entries wait for prices, go when a figure changes, and open
    // the loan of the price less the down payment.
    void fromStep3() {
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(QStringLiteral("$1,000.00"), QStringLiteral("$1,400.00"));
        step3.show();
        auto* low = step3.findChild<QAction*>(QStringLiteral("mnuLowLoan"));
        auto* high = step3.findChild<QAction*>(QStringLiteral("mnuHighLoan"));
        QVERIFY(low != nullptr && high != nullptr);
        QVERIFY(!low->isEnabled() && !high->isEnabled());
        auto* down = step3.findChild<QLineEdit*>(QStringLiteral("TXTDOWN"));
        down->setText(QStringLiteral("20000"));
        step3.Command1_Click();
        QVERIFY(low->isEnabled() && high->isEnabled());
        step3.findChild<QScrollBar*>(QStringLiteral("hsbAPR"))->setValue(48);
        QVERIFY(!low->isEnabled() && !high->isEnabled());
        step3.Command1_Click();
        QVERIFY(low->isEnabled());

        const QString price = step3.findChild<QLabel*>(QStringLiteral("LBLLOAN2"))->text();
        const std::optional<std::string> loan = LoanOfPrice(price.toStdString(), "20,000.00");
        QVERIFY(loan.has_value());
        Seen seen = openSchedule([&] { trigger(&step3, "mnuHighLoan"); });
        QVERIFY(seen.opened);
        QVERIFY2(seen.heading.contains(price), qPrintable(seen.heading));
        const ScheduleResult expected = ComputeSchedule({*loan, 30, 48, {}, {}, {}});
        QCOMPARE(seen.rows, static_cast<int>(expected.schedule.rows.size()));
        QCOMPARE(seen.loan.remove(QLatin1Char('$')).remove(QLatin1Char(',')),
                 QString::fromStdString(*loan));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Extras shorten the loan; an extra that is not a number is refused
    // with the box's own message and the focus on it.
    void extraPayments() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        QString payoffAfter;
        QString refusedFocus;
        const Seen seen = openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                auto* monthly = window->findChild<QLineEdit*>(QStringLiteral("txtExtraMonthly"));
                monthly->setText(QStringLiteral("200"));
                window->cmdRecalculate_Click();
                payoffAfter = Figure(window, "Paid off after");
                auto* once = window->findChild<QLineEdit*>(QStringLiteral("txtExtraOnce"));
                once->setText(QStringLiteral("1x"));
                window->cmdRecalculate_Click();
                QWidget* focus = window->focusWidget();
                refusedFocus = focus ? focus->objectName() : QString();
            });
        QCOMPARE(seen.payoff, QStringLiteral("30 years"));
        QCOMPARE(payoffAfter, QStringLiteral("21 years"));  // 252 payments
        QCOMPARE(refusedFocus, QStringLiteral("txtExtraOnce"));
        QCOMPARE(dialogs->messages(), QStringList{"ERROR!|Enter Numeric Only"});
    }

    // File > Export CSV writes one row per month through the safe save.
    void exportsCsv() {
        auto calc = calculatorWith(QStringLiteral("1200"), 96, 1);  // 12%, 1 year
        const QString file = path(QStringLiteral("schedule.csv"));
        dialogs->answerFile(file);
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [](LoanScheduleWindow* window) { window->mnuExportCsv_Click(); });
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QCOMPARE(lines.size(), 14);  // header, 12 months, nothing after the last CR LF
        QCOMPARE(lines.at(0), QByteArray("Month,Payment,Principal,Interest,Extra,Balance\r"));
        QCOMPARE(lines.at(1), QByteArray("1,106.62,94.62,12.00,0.00,1105.38\r"));
        QVERIFY2(lines.at(12).endsWith(",0.00\r"), lines.at(12).constData());
        QCOMPARE(dialogs->calls.first().request.defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // File > Print prints the report over as many pages as 360 rows need.
    void printsTheReportOverPages() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        const QString pdf = path(QStringLiteral("schedule.pdf"));
        dialogs->answerPrinter(pdf);
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [](LoanScheduleWindow* window) { window->mnuPrint_Click(); });
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        const qsizetype pages = QString::fromLatin1(bytes).count(
            QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        QVERIFY2(pages >= 6 && pages <= 14, QByteArray::number(pages).constData());
        QCOMPARE(dialogs->messages(), QStringList());
        // Every page repeats the column headings and has its number at the foot.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
        }
        for (const qsizetype page : {qsizetype{2}, pages}) {
            QProcess text;
            text.start(pdftotext,
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(20000));
            const QString shown = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(shown.contains(QRegularExpression(QStringLiteral(
                         "No\\.\\s+Payment\\s+Principal\\s+Interest\\s+Extra\\s+Balance"))),
                     qPrintable(shown.left(300)));
            QVERIFY2(shown.trimmed().endsWith(QString::number(page)), qPrintable(shown.right(100)));
        }
    }
};

QTEST_MAIN(LoanScheduleWindowTest)
#include "loan_schedule_window_test.moc"
