// The loan schedule window, opened from the payment calculator and from
// Step 3 through their Schedule menus, with scripted dialogs.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <functional>
#include <memory>

#include "core/loan_schedule.h"
#include "fake_dialogs.h"
#include "modal_driver.h"
#include "screens/feature_windows.h"
#include "screens/form2.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "screens/schedule/loan_schedule_window.h"
#include "screens/schedule/schedule_chart.h"
#include "shown_messages.h"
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

// The table's headings as they read, each on one line.
QStringList Headings(const QTableView* view) {
    QStringList headings;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        headings << view->model()
                        ->headerData(column, Qt::Horizontal)
                        .toString()
                        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return headings;
}

QString Figure(const QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(name));
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

// The summary as the window shows it: "Loan: $200,000.00", one per line,
// row by row, each row's first name and figure, then its second.
QStringList SummaryShown(const QWidget* window) {
    auto* box = window->findChild<QGroupBox*>();
    auto* grid = box->findChild<QGridLayout*>();
    QStringList lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (const int column : {0, 3}) {
            QLayoutItem* name = grid->itemAtPosition(row, column);
            QLayoutItem* value = grid->itemAtPosition(row, column + 1);
            if (name != nullptr && value != nullptr && name != value &&
                name->widget()->isVisible()) {
                lines << qobject_cast<QLabel*>(name->widget())->text() + QLatin1Char(' ') +
                             qobject_cast<QLabel*>(value->widget())->text();
            }
        }
    }
    return lines;
}

// The object names of the summary's figures as the eye reads them: the
// first pair of columns down and then the second, as far as the loan's
// own twelve lines go, then the rows under them across.
QStringList SummaryNames(const QWidget& window) {
    auto* grid = window.findChild<QGroupBox*>()->findChild<QGridLayout*>();
    QStringList names;
    const auto add = [&](int row, int column) {
        QLayoutItem* value = grid->itemAtPosition(row, column);
        if (value != nullptr && value->widget()->isVisible()) {
            names << value->widget()->objectName();
        }
    };
    for (const int column : {1, 4}) {
        for (int row = 0; row < 12; ++row) {
            add(row, column);
        }
    }
    for (int row = 12; row < grid->rowCount(); ++row) {
        add(row, 1);
        add(row, 4);
    }
    return names;
}

// The text of the PDF's pages, as pdftotext lays it out; empty without it.
QString PdfText(const QString& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        return {};
    }
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(20000);
    // The printer's ligatures as letters, and runs of spaces as one.
    return QString::fromUtf8(text.readAllStandardOutput())
        .replace(QChar(0xFB00), QStringLiteral("ff"))
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"))
        .replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
}

// The lines of `shown` that `printed` lacks.
QStringList Missing(const QStringList& shown, const QString& printed) {
    QStringList missing;
    for (const QString& line : shown) {
        if (!printed.contains(line)) {
            missing << line;
        }
    }
    return missing;
}

QString ReadAll(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromLatin1(in.readAll()) : QString();
}

// Types `text` into the box as keys, replacing what it held.
void TypeInto(QWidget* window, const char* box, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(QLatin1String(box));
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// An amount as shown ("$1,199.10", "250.55") in cents.
qint64 Cents(QString text) {
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return qRound64(text.toDouble() * 100);
}

// The texts the chart shows: its title, legend, axes and marks.
QStringList ChartTexts(const QWidget* window) {
    auto* view = window->findChild<QChartView*>();
    QStringList texts;
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) {
        return texts;
    }
    for (const QGraphicsItem* item : view->scene()->items()) {
        if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
            if (simple->isVisible()) {
                texts << simple->text();
            }
        }
    }
    return texts;
}

// Conventional PMI at the rate, on the price, typed as the user types them.
void AskForPmi(QWidget* window, const QString& rate, const QString& price) {
    window->findChild<QComboBox*>(QStringLiteral("cboMortgageInsurance"))->setCurrentIndex(1);
    TypeInto(window, "txtPmiRate", rate);
    TypeInto(window, "txtPrice", price);
}

bool Enabled(const QWidget* window, const char* action) {
    return window->findChild<QAction*>(QLatin1String(action))->isEnabled();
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
        // Today, for every test: a first payment in March 2027.
        qputenv("DWELLWISE_TODAY", "2027-01-15");
        SetUpApplication();
        // Opened by the menus, as the program does.
        SetFeatureWindows({.loanSchedule = OpenLoanSchedule});
    }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    // The calculator's loan, term and APR, to the cent: the first and last
    // months, dated from the month after next, and the same loan by year of
    // the loan and by calendar year. Nothing but the loan is paid with the
    // payments until an amount is typed: the taxes, insurance and HOA boxes
    // start empty and their columns come with what is typed into them.
    void fromTheCalculator() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);  // 6%
        QStringList headings;
        QStringList boxes;
        QStringList calendarYear;
        QStringList typedHeadings;
        QStringList typedRow;
        QStringList clearedHeadings;
        const Seen seen = openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
                headings = Headings(view);
                for (const char* box : {"txtTaxes", "txtInsurance", "txtHoa"}) {
                    boxes << window->findChild<QLineEdit*>(QLatin1String(box))->text();
                }
                window->findChild<QRadioButton*>(QStringLiteral("optByCalendarYear"))->click();
                calendarYear = RowOf(view, 0);
                window->findChild<QRadioButton*>(QStringLiteral("optByMonth"))->click();
                TypeInto(window, "txtInsurance", QStringLiteral("80"));
                typedHeadings = Headings(view);
                typedRow = RowOf(view, 0);
                TypeInto(window, "txtInsurance", QString());
                clearedHeadings = Headings(view);
            });
        QVERIFY(seen.opened);
        QCOMPARE(seen.loan, QStringLiteral("$200,000.00"));
        QCOMPARE(seen.totalInterest, QStringLiteral("$231,677.04"));
        QCOMPARE(seen.rows, 360);
        QCOMPARE(seen.firstRow, (QStringList{"1", "2027-03", "$1,199.10", "$199.10", "$1,000.00",
                                             "$.00", "$199,800.90"}));
        QCOMPARE(seen.lastRow.at(0), QStringLiteral("360"));
        QCOMPARE(seen.lastRow.at(1), QStringLiteral("2057-02"));
        QCOMPARE(seen.lastRow.at(2), QStringLiteral("$1,200.14"));
        QCOMPARE(seen.lastRow.at(6), QStringLiteral("$.00"));
        QCOMPARE(seen.yearRows, 30);
        QCOMPARE(seen.firstYear.at(0), QStringLiteral("1"));
        QCOMPARE(seen.firstYear.at(1), QStringLiteral("$14,389.20"));  // 12 × 1,199.10
        // March to December 2027: ten payments.
        QCOMPARE(calendarYear.at(0), QStringLiteral("2027"));
        QCOMPARE(calendarYear.at(1), QStringLiteral("$11,991.00"));
        QCOMPARE(headings, (QStringList{"No.", "Date", "Payment", "Principal", "Interest", "Extra",
                                        "Balance"}));
        QCOMPARE(boxes, (QStringList{"", "", ""}));
        QCOMPARE(typedHeadings, headings + QStringList({"Insurance", "Total payment"}));
        QCOMPARE(typedRow.mid(7), (QStringList{"$80.00", "$1,279.10"}));
        QCOMPARE(clearedHeadings, headings);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Terms in cents, as a loan program's cost gives them, open with their
    // figures in the boxes as plain text and the first whole payment worked
    // out by hand: $181,000 at 5.5% for 30 years pays $1,027.70, with taxes
    // of $250, insurance of $100, no HOA dues and PMI at 0.5% of the loan on
    // a $200,000 home, $75.42: $1,453.12.
    void fromTermsInCents() {
        PaidScheduleTerms terms;
        terms.loan.loan = 18'100'000;
        terms.loan.years = 30;
        terms.loan.aprEighths = 44;
        terms.taxes = 25'000;
        terms.insurance = 10'000;
        terms.hoa = 0;
        terms.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
        terms.pmiRateThousandths = 500;
        terms.price = 20'000'000;
        QStringList boxes;
        int choice = -1;
        const Seen seen = openSchedule(
            [&] {
                OpenLoanScheduleOfTerms(step1.get(), *dialogs, terms,
                                        QStringLiteral("Loan Schedule: a program"));
            },
            [&](LoanScheduleWindow* window) {
                for (const char* box : {"txtExtraMonthly", "txtTaxes", "txtInsurance", "txtHoa",
                                        "txtPmiRate", "txtPrice"}) {
                    boxes << window->findChild<QLineEdit*>(QLatin1String(box))->text();
                }
                choice = window->findChild<QComboBox*>(QStringLiteral("cboMortgageInsurance"))
                             ->currentIndex();
            });
        QVERIFY(seen.opened);
        QCOMPARE(seen.heading, QStringLiteral("Loan Schedule: a program"));
        QCOMPARE(seen.loan, QStringLiteral("$181,000.00"));
        QCOMPARE(boxes, (QStringList{"", "250.00", "100.00", "0.00", "0.5", "200000.00"}));
        QCOMPARE(choice, 1);
        QCOMPARE(seen.firstRow.at(1), QStringLiteral("2027-03"));
        QCOMPARE(seen.firstRow.at(2), QStringLiteral("$1,027.70"));
        QCOMPARE(seen.firstRow.back(), QStringLiteral("$1,453.12"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Refused as CALCULATE refuses, with no window.
    void refusalsOpenNothing_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("no amount")
            << ""
            << "OOPS!|CHECK FIGURES...There is no amount financed to make a schedule for!";
        QTest::newRow("not a number") << "12a" << kShownNotNumeric;
        QTest::newRow("too large") << "9e20" << kShownTooLarge;
    }
    void refusalsOpenNothing() {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        auto calc = calculatorWith(amount, 44);
        const Seen seen = openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); });
        QVERIFY(!seen.opened);
        QCOMPARE(dialogs->messages(), QStringList{message});
    }

    // Step 3's entries wait for prices and go when a figure changes.
    void step3EntriesWaitForPrices() {
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(QStringLiteral("$1,000.00"), QStringLiteral("$1,400.00"));
        step3.show();
        auto* low = step3.findChild<QAction*>(QStringLiteral("mnuLowLoan"));
        auto* high = step3.findChild<QAction*>(QStringLiteral("mnuHighLoan"));
        QVERIFY(low != nullptr && high != nullptr);
        QVERIFY(!low->isEnabled() && !high->isEnabled());
        step3.Command1_Click();
        QVERIFY(low->isEnabled() && high->isEnabled());
        step3.findChild<QScrollBar*>(QStringLiteral("hsbAPR"))->setValue(48);
        QVERIFY(!low->isEnabled() && !high->isEnabled());
        step3.Command1_Click();
        QVERIFY(low->isEnabled());
    }

    // Lowest / Highest Price Loan open the lower and the higher of Step 3's
    // two prices, whichever label holds it: at mortgage ratios of 30 to 33
    // Step 2's first payment can be its higher one (33/41 on the built-in
    // worksheet gives $1,550.00 and $1,450.00). The loan is the price less
    // the down payment, and the heading writes both as dollars.
    void fromStep3_data() {
        QTest::addColumn<QString>("firstPayment");
        QTest::addColumn<QString>("secondPayment");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("priceLabel");
        QTest::addColumn<QString>("end");
        QTest::newRow("in order, lowest") << "$1,000.00"
                                          << "$1,400.00"
                                          << "mnuLowLoan"
                                          << "LBLLOAN"
                                          << "the lowest price";
        QTest::newRow("in order, highest") << "$1,000.00"
                                           << "$1,400.00"
                                           << "mnuHighLoan"
                                           << "LBLLOAN2"
                                           << "the highest price";
        QTest::newRow("33/41, lowest") << "$1,550.00"
                                       << "$1,450.00"
                                       << "mnuLowLoan"
                                       << "LBLLOAN2"
                                       << "the lowest price";
        QTest::newRow("33/41, highest") << "$1,550.00"
                                        << "$1,450.00"
                                        << "mnuHighLoan"
                                        << "LBLLOAN"
                                        << "the highest price";
    }
    void fromStep3() {
        QFETCH(QString, firstPayment);
        QFETCH(QString, secondPayment);
        QFETCH(QString, entry);
        QFETCH(QString, priceLabel);
        QFETCH(QString, end);
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(firstPayment, secondPayment);
        step3.show();
        step3.findChild<QLineEdit*>(QStringLiteral("TXTDOWN"))->setText(QStringLiteral("20000"));
        step3.Command1_Click();

        const QString price = step3.findChild<QLabel*>(priceLabel)->text();
        const std::optional<std::string> loan = LoanOfPrice(price.toStdString(), "20,000.00");
        QVERIFY(loan.has_value());
        Seen seen = openSchedule([&] { trigger(&step3, qPrintable(entry)); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.heading,
                 QStringLiteral("Loan Schedule: %1 of %2, less $20,000.00 down").arg(end, price));
        const int aprEighths = step3.findChild<QScrollBar*>(QStringLiteral("hsbAPR"))->value();
        const ScheduleResult expected = ComputeSchedule({*loan, 30, aprEighths, {}, {}, {}});
        QCOMPARE(seen.rows, static_cast<int>(expected.schedule.rows.size()));
        QCOMPARE(seen.loan.remove(QLatin1Char('$')).remove(QLatin1Char(',')),
                 QString::fromStdString(*loan));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Step 3's taxes and insurance a month are paid with each payment of
    // its loan, in their columns and in the whole payment; HOA dues and
    // mortgage insurance wait to be asked for, and the price is Step 3's.
    void step3sTaxesAndInsuranceArePaidWithEachPayment() {
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(QStringLiteral("$1,000.00"), QStringLiteral("$1,400.00"));
        step3.show();
        step3.findChild<QLineEdit*>(QStringLiteral("TXTTAXES"))->setText(QStringLiteral("321.45"));
        step3.findChild<QLineEdit*>(QStringLiteral("TXTINSUR"))->setText(QStringLiteral("87.5"));
        step3.Command1_Click();
        const QString price = step3.findChild<QLabel*>(QStringLiteral("LBLLOAN"))->text();
        QStringList boxes;
        QStringList headings;
        QStringList first;
        QString choice;
        QStringList summary;
        const Seen seen = openSchedule(
            [&] { trigger(&step3, "mnuLowLoan"); },
            [&](LoanScheduleWindow* window) {
                for (const char* box : {"txtTaxes", "txtInsurance", "txtHoa", "txtPrice"}) {
                    boxes << window->findChild<QLineEdit*>(QLatin1String(box))->text();
                }
                choice = window->findChild<QComboBox*>(QStringLiteral("cboMortgageInsurance"))
                             ->currentText();
                auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
                headings = Headings(view);
                first = RowOf(view, 0);
                summary = SummaryShown(window);
            });
        QVERIFY(seen.opened);
        QCOMPARE(dialogs->messages(), QStringList());
        QString plainPrice = price;
        plainPrice.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        QCOMPARE(
            boxes.mid(0, 3),
            (QStringList{step3.findChild<QLineEdit*>(QStringLiteral("TXTTAXES"))->text(),
                         step3.findChild<QLineEdit*>(QStringLiteral("TXTINSUR"))->text(), ""}));
        QCOMPARE(Cents(boxes.at(3)), Cents(plainPrice));
        QCOMPARE(choice, QStringLiteral("None"));
        QCOMPARE(headings, (QStringList{"No.", "Date", "Payment", "Principal", "Interest", "Extra",
                                        "Balance", "Taxes", "Insurance", "Total payment"}));
        QCOMPARE(first.mid(7, 2), (QStringList{"$321.45", "$87.50"}));
        QCOMPARE(Cents(first.at(9)), Cents(first.at(2)) + 32145 + 8750);
        QVERIFY2(summary.contains(QStringLiteral("Taxes a month: $321.45")) &&
                     summary.contains(QStringLiteral("Insurance a month: $87.50")),
                 qPrintable(summary.join(QLatin1Char('|'))));
    }

    // Conventional PMI is charged until the payment the summary names, by
    // the rule it names, and no longer: the table's column, the summary and
    // the chart's mark agree on the payment and its month.
    void pmiEndsWhereTheSummarySays_data() {
        QTest::addColumn<bool>("askAt80");
        QTest::addColumn<QString>("endedBy");
        QTest::newRow("asked for at 80%") << true << "the request at 80%";
        QTest::newRow("not asked for") << false << "the scheduled 78%";
    }
    void pmiEndsWhereTheSummarySays() {
        QFETCH(bool, askAt80);
        QFETCH(QString, endedBy);
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        QStringList summary;
        QString last;
        QStringList lastRow;
        QStringList nextRow;
        QStringList chartTexts;
        openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                AskForPmi(window, QStringLiteral("0.5"), QStringLiteral("220000"));
                window->findChild<QCheckBox*>(QStringLiteral("chkAskAt80"))->setChecked(askAt80);
                summary = SummaryShown(window);
                last = Figure(window, "Last payment with PMI");
                // "payment 53, July 2031"
                const int payment =
                    last.section(QLatin1Char(','), 0, 0).remove(QStringLiteral("payment ")).toInt();
                auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
                lastRow = RowOf(view, payment - 1);
                nextRow = RowOf(view, payment);
                chartTexts = ChartTexts(window);
            });
        QCOMPARE(dialogs->messages(), QStringList());
        QVERIFY2(summary.contains(QStringLiteral("PMI ended by: ") + endedBy),
                 qPrintable(summary.join(QLatin1Char('|'))));
        QVERIFY2(summary.contains(QStringLiteral("PMI a month: $83.33")),  // 0.5% × 200,000 / 12
                 qPrintable(summary.join(QLatin1Char('|'))));
        QVERIFY2(last.startsWith(QStringLiteral("payment ")), qPrintable(last));
        // The row of that payment is dated with the month named, and pays
        // the PMI; the next pays none.
        const QString month = last.section(QStringLiteral(", "), 1);
        QCOMPARE(lastRow.at(0), last.section(QLatin1Char(','), 0, 0).remove("payment "));
        QCOMPARE(QDate::fromString(lastRow.at(1), QStringLiteral("yyyy-MM"))
                     .toString(QStringLiteral("MMMM yyyy")),
                 month);
        QCOMPARE(lastRow.at(7), QStringLiteral("$83.33"));  // Mortgage insurance
        QCOMPARE(nextRow.at(7), QStringLiteral("$.00"));
        QVERIFY2(chartTexts.contains(QStringLiteral("Last PMI: ") + month),
                 qPrintable(chartTexts.join(QLatin1Char('|'))));
    }

    // A box of what is paid with each payment that holds no value the
    // calculation takes holds the figures, as the extras' boxes do; leaving
    // it gives the refusal's message, ".00" where it is no amount (a price
    // below the loan stays to be corrected) and the focus back.
    void aBadPaymentBoxIsRefusedOnLeaving_data() {
        QTest::addColumn<int>("insurance");  // None, Conventional PMI, FHA MIP
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("taxes, not a number")
            << 0 << "txtTaxes"
            << "1x"
            << QStringLiteral(
                   "The figures wait for \u201CTaxes a month\u201D to be an amount: "
                   "Enter Numeric Only")
            << kShownNotNumeric << ".00";
        QTest::newRow("HOA dues, below zero")
            << 0 << "txtHoa"
            << "-5"
            << QStringLiteral(
                   "The figures wait for \u201CHOA dues a month\u201D to be an "
                   "amount: PLEASE ENTER POSITIVE NUMBERS ONLY!")
            << kShownNegative << ".00";
        QTest::newRow("PMI rate above 5%")
            << 1 << "txtPmiRate"
            << "7"
            << QStringLiteral(
                   "The figures wait for \u201CPMI rate\u201D: THE PMI RATE MUST BE "
                   "FROM 0 TO 5 PERCENT OF THE LOAN!")
            << kShownPmiRate << ".00";
        QTest::newRow("price below the loan")
            << 1 << "txtPrice"
            << "100000"
            << QStringLiteral(
                   "The figures wait for \u201CHome's price\u201D: CHECK "
                   "FIGURES...The home's price is below the amount financed!")
            << "OOPS!|CHECK FIGURES...The home's price is below the amount financed!"
            << "100000";
        QTest::newRow("FHA without a price")
            << 2 << "txtPrice"
            << ""
            << QStringLiteral(
                   "The figures wait for \u201CHome's price\u201D: PLEASE ENTER THE "
                   "HOME'S PRICE FOR ITS MORTGAGE INSURANCE!")
            << "OOPS!|PLEASE ENTER THE HOME'S PRICE FOR ITS MORTGAGE INSURANCE!"
            << "";
    }
    void aBadPaymentBoxIsRefusedOnLeaving() {
        QFETCH(int, insurance);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        QFETCH(QString, message);
        QFETCH(QString, after);
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        QString note;
        bool exportWhileBad = true;
        bool summaryWhileBad = true;
        QString left;
        QString focus;
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [&](LoanScheduleWindow* window) {
                         QVERIFY(InFront(window));
                         window->findChild<QComboBox*>(QStringLiteral("cboMortgageInsurance"))
                             ->setCurrentIndex(insurance);
                         if (insurance == 1) {
                             TypeInto(window, "txtPmiRate", QStringLiteral("0.5"));
                             TypeInto(window, "txtPrice", QStringLiteral("250000"));
                         }
                         TypeInto(window, qPrintable(box), text);
                         auto* label = window->findChild<QLabel*>(QStringLiteral("lblWaiting"));
                         note = label->isVisible() ? label->text() : QString();
                         exportWhileBad = Enabled(window, "mnuExportCsv");
                         summaryWhileBad = window->findChild<QGroupBox*>()->isEnabled();
                         auto* edit = window->findChild<QLineEdit*>(box);
                         QTest::keyClick(edit, Qt::Key_Tab);
                         left = edit->text();
                         focus = window->focusWidget()->objectName();
                     });
        QCOMPARE(note, waiting);
        QVERIFY(!exportWhileBad && !summaryWhileBad);
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(left, after);
        QCOMPARE(focus, box);
    }

    // The exported file holds what the table shows, row for row and cell
    // for cell, with every column a schedule as paid can have.
    void theCsvIsTheTableShown() {
        auto calc = calculatorWith(QStringLiteral("200000"), 52, 15);  // 6.5%
        const QString file = path(QStringLiteral("paid.csv"));
        dialogs->answerFile(file);
        QStringList headings;
        QList<QStringList> shown;
        openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                TypeInto(window, "txtExtraMonthly", QStringLiteral("100"));
                window->findChild<QCheckBox*>(QStringLiteral("chkHalfEveryTwoWeeks"))
                    ->setChecked(true);
                window->findChild<QComboBox*>(QStringLiteral("cboFirstMonth"))
                    ->setCurrentIndex(10);  // November
                window->findChild<QSpinBox*>(QStringLiteral("spnFirstYear"))->setValue(2031);
                TypeInto(window, "txtTaxes", QStringLiteral("250.55"));
                TypeInto(window, "txtInsurance", QStringLiteral("99.99"));
                TypeInto(window, "txtHoa", QStringLiteral("150"));
                AskForPmi(window, QStringLiteral("0.55"), QStringLiteral("215000"));
                auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
                headings = Headings(view);
                for (int row = 0; row < view->model()->rowCount(); ++row) {
                    shown << RowOf(view, row);
                }
                window->mnuExportCsv_Click();
            });
        QCOMPARE(dialogs->messages(), QStringList());
        const QStringList lines = ReadAll(file).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(headings.size(), 12);
        headings.replace(0, QStringLiteral("Month"));
        QCOMPARE(lines.value(0).split(QLatin1Char(',')), headings);
        QCOMPARE(lines.size() - 1, shown.size());
        QCOMPARE(shown.first().at(1), QStringLiteral("2031-11"));
        for (qsizetype row = 0; row < shown.size(); ++row) {
            QStringList cells = shown.at(row);
            for (QString& cell : cells) {
                cell.remove(QLatin1Char('$')).remove(QLatin1Char(','));
                if (cell.startsWith(QLatin1Char('.'))) {
                    cell.prepend(QLatin1Char('0'));
                }
            }
            QCOMPARE(lines.at(row + 1).split(QLatin1Char(',')), cells);
        }
    }

    // The figures follow the boxes as they are typed: 200 typed after 100 is
    // what the summary, the exported CSV and the printed report all use.
    void typedExtrasAreWhatLeavesTheWindow() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        const QString csv = path(QStringLiteral("typed.csv"));
        const QString pdf = path(QStringLiteral("typed.pdf"));
        dialogs->answerFile(csv);
        dialogs->answerPrinter(pdf);
        QString with100;
        QString with200;
        QStringList summary;
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [&](LoanScheduleWindow* window) {
                         TypeInto(window, "txtExtraMonthly", QStringLiteral("100"));
                         with100 = Figure(window, "Paid off after");
                         TypeInto(window, "txtExtraMonthly", QStringLiteral("200"));
                         with200 = Figure(window, "Paid off after");
                         summary = SummaryShown(window);
                         window->mnuExportCsv_Click();
                         window->mnuPrint_Click();
                     });
        QCOMPARE(with100, QStringLiteral("24 years 7 months"));
        QCOMPARE(with200, QStringLiteral("21 years"));  // 252 payments
        QVERIFY2(summary.contains(QStringLiteral("Paid off after: 21 years")),
                 qPrintable(summary.join(QLatin1Char('|'))));
        const QStringList rows = ReadAll(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 1 + 252);
        QCOMPARE(rows.at(1), QStringLiteral("1,2027-03,1199.10,199.10,1000.00,200.00,199600.90"));
        const QString printed = PdfText(pdf);
        if (printed.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
        }
        QCOMPARE(Missing(summary, printed), QStringList());
        QVERIFY(printed.contains(
            QStringLiteral("1 2027-03 $1,199.10 $199.10 $1,000.00 $200.00 $199,600.90")));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // While a box holds no amount the figures wait for it: a note says so,
    // the figures are greyed, and nothing can be exported or printed; an
    // amount again brings all back. No message box interrupts the typing.
    void aBadBoxHoldsTheFigures_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");
        QTest::newRow("every month, not a number")
            << "txtExtraMonthly"
            << "1x"
            << QStringLiteral(
                   "The figures wait for \u201CExtra every month\u201D to be an amount: "
                   "Enter Numeric Only");
        QTest::newRow("once, below zero")
            << "txtExtraOnce"
            << "-5"
            << QStringLiteral(
                   "The figures wait for \u201COne-time extra\u201D to be an amount: "
                   "PLEASE ENTER POSITIVE NUMBERS ONLY!");
        QTest::newRow("yearly, too large")
            << "txtExtraYearly"
            << "1e300"
            << QStringLiteral(
                   "The figures wait for \u201CYearly extra\u201D to be an amount: CHECK "
                   "FIGURES...The amounts entered are too large to calculate!");
        QTest::newRow("yearly, beyond the double range")
            << "txtExtraYearly"
            << "1e400"
            << QStringLiteral(
                   "The figures wait for \u201CYearly extra\u201D to be an amount: CHECK "
                   "FIGURES...The amounts entered are too large to calculate!");
    }
    void aBadBoxHoldsTheFigures() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        bool exportWhileBad = true;
        bool printWhileBad = true;
        bool summaryWhileBad = true;
        QString note;
        bool exportAfter = false;
        bool printAfter = false;
        QString noteAfter;
        QString described;  // what a screen reader reads with the box
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [&](LoanScheduleWindow* window) {
                         TypeInto(window, qPrintable(box), text);
                         exportWhileBad = Enabled(window, "mnuExportCsv");
                         printWhileBad = Enabled(window, "mnuprint");
                         summaryWhileBad = window->findChild<QGroupBox*>()->isEnabled();
                         auto* label = window->findChild<QLabel*>(QStringLiteral("lblWaiting"));
                         note = label->isVisible() ? label->text() : QString();
                         described = window->findChild<QLineEdit*>(box)->accessibleDescription();
                         TypeInto(window, qPrintable(box), QStringLiteral("50"));
                         exportAfter = Enabled(window, "mnuExportCsv");
                         printAfter = Enabled(window, "mnuprint");
                         noteAfter = label->isVisible() ? label->text() : QString();
                     });
        QCOMPARE(note, waiting);
        QCOMPARE(described, waiting);
        QVERIFY(!exportWhileBad && !printWhileBad && !summaryWhileBad);
        QVERIFY(exportAfter && printAfter);
        QCOMPARE(noteAfter, QString());
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // An extra that the loan never reaches gets a note, and the payment
    // number takes only the payments of the term.
    void unusedExtrasAreNamed() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48, 15);
        int mostPayments = 0;
        QString note;
        QString noteBefore;
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [&](LoanScheduleWindow* window) {
                         auto* once = window->findChild<QSpinBox*>(QStringLiteral("spnOnceMonth"));
                         mostPayments = once->maximum();
                         auto* label =
                             window->findChild<QLabel*>(QStringLiteral("lblUnusedExtras"));
                         once->setValue(170);
                         TypeInto(window, "txtExtraOnce", QStringLiteral("1000"));
                         noteBefore = label->isVisible() ? label->text() : QString();
                         TypeInto(window, "txtExtraMonthly", QStringLiteral("1000"));
                         note = label->isVisible() ? label->text() : QString();
                     });
        QCOMPARE(mostPayments, 180);
        QCOMPARE(noteBefore, QString());
        QVERIFY2(note.startsWith(QStringLiteral("The one-time extra with payment 170 is not paid: "
                                                "the loan is paid off with payment ")),
                 qPrintable(note));
    }

    // Beside the yearly extra's month of the loan year, the calendar month
    // it falls in, for the first payment's month as it is chosen: the
    // month the table's rows with the yearly extra are dated in.
    void theYearlyExtraNamesItsCalendarMonth_data() {
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("monthOfLoanYear");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dated");  // the rows' month, "-07"
        QTest::newRow("February, month 6") << 2 << 6 << "(each July)"
                                           << "-07";
        QTest::newRow("March, month 1") << 3 << 1 << "(each March)"
                                        << "-03";
        QTest::newRow("November, month 3, over the year's end") << 11 << 3 << "(each January)"
                                                                << "-01";
        QTest::newRow("January, month 12") << 1 << 12 << "(each December)"
                                           << "-12";
    }
    void theYearlyExtraNamesItsCalendarMonth() {
        QFETCH(int, firstMonth);
        QFETCH(int, monthOfLoanYear);
        QFETCH(QString, shown);
        QFETCH(QString, dated);
        auto calc = calculatorWith(QStringLiteral("200000"), 48, 15);
        QString before;
        QString text;
        QString description;
        QStringList datesWithExtra;
        openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                auto* label = window->findChild<QLabel*>(QStringLiteral("lblYearlyExtraMonth"));
                // The first payment of March 2027, month 1.
                before = label->text();
                window->findChild<QComboBox*>(QStringLiteral("cboFirstMonth"))
                    ->setCurrentIndex(firstMonth - 1);
                auto* month = window->findChild<QSpinBox*>(QStringLiteral("spnYearlyMonth"));
                month->setValue(monthOfLoanYear);
                TypeInto(window, "txtExtraYearly", QStringLiteral("1000"));
                text = label->isVisible() ? label->text() : QString();
                description = month->accessibleDescription();
                auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
                const QStringList headings = Headings(view);
                const auto date = headings.indexOf(QStringLiteral("Date"));
                const auto extra = headings.indexOf(QStringLiteral("Extra"));
                for (int row = 0; row < view->model()->rowCount(); ++row) {
                    const QStringList cells = RowOf(view, row);
                    if (cells.at(extra) != QStringLiteral("$.00")) {
                        datesWithExtra << cells.at(date);
                    }
                }
            });
        QCOMPARE(before, QStringLiteral("(each March)"));
        QCOMPARE(text, shown);
        QCOMPARE(description, shown.mid(1, shown.size() - 2));
        QVERIFY2(datesWithExtra.size() > 10, qPrintable(datesWithExtra.join(QLatin1Char(' '))));
        for (const QString& at : datesWithExtra) {
            QVERIFY2(at.endsWith(dated), qPrintable(datesWithExtra.join(' ')));
        }
    }

    // The window opens with the focus in its first box; Tab and Shift+Tab
    // leave the table; every input says what it takes.
    void keyboardAndTips() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        QString first;
        QString afterTab;
        QString afterBacktab;
        QStringList untipped;
        qsizetype inputs = 0;
        bool openAfterEnter = false;
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [&](LoanScheduleWindow* window) {
                         first = window->focusWidget()->objectName();
                         // Enter in a box has nothing to press: the figures are already
                         // those of the boxes, and the window stays.
                         QTest::keyClick(window->focusWidget(), Qt::Key_Return);
                         openAfterEnter = window->isVisible();
                         auto* view = window->findChild<QTableView*>(QStringLiteral("tblSchedule"));
                         for (const auto key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                             view->setFocus(Qt::OtherFocusReason);
                             view->setCurrentIndex(view->model()->index(0, 0));
                             QTest::keyClick(view, key);
                             (key == Qt::Key_Tab ? afterTab : afterBacktab) =
                                 window->focusWidget()->objectName();
                         }
                         const QList<QWidget*> boxes = window->findChildren<QWidget*>(
                             QRegularExpression(QStringLiteral("^(txt|spn|opt|cbo|chk)")));
                         inputs = boxes.size();
                         for (QWidget* input : boxes) {
                             if (input->toolTip().isEmpty()) {
                                 untipped << input->objectName();
                             }
                         }
                     });
        QCOMPARE(first, QStringLiteral("txtExtraMonthly"));
        QVERIFY(openAfterEnter);
        QVERIFY2(afterTab != QStringLiteral("tblSchedule"), qPrintable(afterTab));
        QVERIFY2(afterBacktab != QStringLiteral("tblSchedule"), qPrintable(afterBacktab));
        QCOMPARE(inputs, qsizetype{18});
        QCOMPARE(untipped, QStringList());
    }

    // What a screen reader hears of the window opened with everything a
    // loan program gives it: each choice box is named by what it takes and
    // gives its item as its value; no two of the controls Tab stops on
    // share a name; Tab reaches every summary figure, in the summary's
    // order, before the boxes; the table gives its columns' headings.
    void aReaderHearsWhatEachControlIs() {
        PaidScheduleRequest request;
        request.loan.amount = "190000";
        request.loan.years = 30;
        request.loan.aprEighths = 48;
        request.firstPayment = PaymentMonth{2027, 2};
        request.taxes = "250";
        request.insurance = "100";
        request.hoa = "150";
        request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
        request.pmiRate = "0.5";
        request.price = "200000";
        LoanScheduleWindow window(step1.get(), *dialogs, request, QStringLiteral("Loan"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const std::pair<const char*, std::pair<const char*, const char*>> choices[] = {
            {"cboFirstMonth", {"Month of the first payment", "February"}},
            {"cboMortgageInsurance", {"Mortgage insurance", "Conventional PMI"}},
        };
        for (const auto& [name, heard] : choices) {
            QAccessibleInterface* choice =
                QAccessible::queryAccessibleInterface(window.findChild<QComboBox*>(name));
            QCOMPARE(choice->text(QAccessible::Name), QLatin1String(heard.first));
            QCOMPARE(choice->text(QAccessible::Value), QLatin1String(heard.second));
            QCOMPARE(choice->role(), QAccessible::ComboBox);
        }

        QStringList names;
        QStringList shared;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisible() || (control->focusPolicy() & Qt::TabFocus) == 0 ||
                control->focusProxy() != nullptr) {
                continue;
            }
            const QString name =
                QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            if (names.contains(name)) {
                shared << name;
            }
            names << name;
        }
        QCOMPARE(shared, QStringList());

        // Back from the first box, through the summary to its first line.
        window.findChild<QLineEdit*>(QStringLiteral("txtExtraMonthly"))
            ->setFocus(Qt::TabFocusReason);
        const QStringList lines = SummaryNames(window);
        QStringList reached;
        for (qsizetype step = 0; step < lines.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            reached.prepend(FocusName());
        }
        QCOMPARE(reached, lines);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(!FocusName().startsWith(QStringLiteral("lbl")), qPrintable(FocusName()));

        // The table's first row of children holds its column headers, as a
        // reader walks it (after the corner of the row headers Qt counts).
        auto* view = window.findChild<QTableView*>(QStringLiteral("tblSchedule"));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        const QStringList headings = Headings(view);
        QStringList headers;
        for (int child = 0; child <= static_cast<int>(headings.size()); ++child) {
            QAccessibleInterface* header = table->child(child);
            if (header != nullptr && header->role() == QAccessible::ColumnHeader) {
                headers << header->text(QAccessible::Name).replace(QLatin1Char('\n'), ' ');
            }
        }
        QCOMPARE(headers, headings);
    }

    // Each access key goes to its box or choice, and no two controls of
    // the window (nor the File menu) share one.
    void accessKeysGoToTheirControls() {
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        QStringList wrong;
        QStringList keys;
        openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                QVERIFY(InFront(window));
                // PMI, so that its boxes are on.
                window->findChild<QComboBox*>(QStringLiteral("cboMortgageInsurance"))
                    ->setCurrentIndex(1);
                const std::pair<Qt::Key, const char*> focused[] = {
                    {Qt::Key_E, "txtExtraMonthly"},
                    {Qt::Key_O, "spnOnceMonth"},
                    {Qt::Key_U, "txtExtraOnce"},
                    {Qt::Key_Y, "spnYearlyMonth"},
                    {Qt::Key_N, "txtExtraYearly"},
                    {Qt::Key_W, "chkHalfEveryTwoWeeks"},
                    {Qt::Key_R, "cboFirstMonth"},
                    {Qt::Key_T, "txtTaxes"},
                    {Qt::Key_I, "txtInsurance"},
                    {Qt::Key_H, "txtHoa"},
                    {Qt::Key_G, "cboMortgageInsurance"},
                    {Qt::Key_P, "txtPmiRate"},
                    {Qt::Key_C, "txtPrice"},
                };
                for (const auto& [key, name] : focused) {
                    QTest::keyClick(window, key, Qt::AltModifier);
                    if (window->focusWidget() == nullptr ||
                        window->focusWidget()->objectName() != QLatin1String(name)) {
                        wrong << QLatin1String(name);
                    }
                }
                // A button's key presses it, as a click would, just after.
                auto* askAt80 = window->findChild<QCheckBox*>(QStringLiteral("chkAskAt80"));
                QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
                if (!QTest::qWaitFor([askAt80] { return !askAt80->isChecked(); })) {
                    wrong << askAt80->objectName();
                }
                const std::pair<Qt::Key, const char*> chosen[] = {{Qt::Key_L, "optByCalendarYear"},
                                                                  {Qt::Key_A, "optByYear"},
                                                                  {Qt::Key_M, "optByMonth"}};
                for (const auto& [key, name] : chosen) {
                    auto* choice = window->findChild<QRadioButton*>(QLatin1String(name));
                    QTest::keyClick(window, key, Qt::AltModifier);
                    if (!QTest::qWaitFor([choice] { return choice->isChecked(); })) {
                        wrong << choice->objectName();
                    }
                }
                const QRegularExpression accessKey(QStringLiteral("&([^&])"));
                keys << QStringLiteral("F");  // File
                for (const QLabel* label : window->findChildren<QLabel*>()) {
                    if (label->buddy() != nullptr) {
                        keys << accessKey.match(label->text()).captured(1).toUpper();
                    }
                }
                for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                    if (const auto match = accessKey.match(button->text()); match.hasMatch()) {
                        keys << match.captured(1).toUpper();
                    }
                }
            });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(' ')));
        QStringList once = keys;
        once.removeDuplicates();
        keys.sort();
        QCOMPARE(keys.size(), once.size());
        QVERIFY2(!keys.contains(QString()), qPrintable(keys.join(' ')));
    }

    // The year axis has ticks on whole years, each reading its own year
    // (with 15 and 25 years a tick once stood at 7.5 and read "7"); the
    // dollar axis groups thousands; resting on a line shows its figures.
    // The chart is drawn just after the window's first frame: read once
    // it is shown, as the user sees it.
    void chartAxesAndTips_data() {
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("lastYear");
        QTest::newRow("15 years") << 15 << "14";
        QTest::newRow("25 years") << 25 << "25";
        QTest::newRow("30 years") << 30 << "30";
        QTest::newRow("7 years") << 7 << "7";
    }
    void chartAxesAndTips() {
        QFETCH(int, years);
        QFETCH(QString, lastYear);
        auto calc = calculatorWith(QStringLiteral("200000"), 48, years);
        QStringList yearLabels;
        QStringList dollarLabels;
        QStringList misread;
        QString tip;
        openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                auto* view = window->findChild<QChartView*>();
                if (!QTest::qWaitFor([view] { return view->isVisible(); })) {
                    misread << QStringLiteral("the chart is never shown");
                    return;
                }
                QChart* chart = view->chart();
                auto* yearAxis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
                auto* dollarAxis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
                if (yearAxis == nullptr || dollarAxis == nullptr) {
                    misread << QStringLiteral("no labelled axes");
                    return;
                }
                const QLocale english(QLocale::English);
                for (const QString& label : yearAxis->categoriesLabels()) {
                    const double at = yearAxis->endValue(label);
                    if (label != QString::number(at) || at != std::floor(at)) {
                        misread << label;
                    }
                    yearLabels << label;
                }
                for (const QString& label : dollarAxis->categoriesLabels()) {
                    const double at = dollarAxis->endValue(label);
                    if (label != QLatin1Char('$') + english.toString(qint64(at))) {
                        misread << label;
                    }
                    dollarLabels << label;
                }
                auto* balance = qobject_cast<QLineSeries*>(chart->series().value(0));
                emit balance->hovered(QPointF(7.0, 0.0), true);
                tip = QToolTip::text();
            });
        QCOMPARE(misread, QStringList());
        QCOMPARE(yearLabels.first(), QStringLiteral("0"));
        QCOMPARE(yearLabels.last(), lastYear);
        QVERIFY2(yearLabels.size() >= 3 && yearLabels.size() <= 11,
                 qPrintable(yearLabels.join(' ')));
        QVERIFY2(dollarLabels.contains(QStringLiteral("$200,000")),
                 qPrintable(dollarLabels.join(' ')));
        QVERIFY2(tip.startsWith(QStringLiteral("Year 7, payment 84: balance $")), qPrintable(tip));
    }

    // Printed before the window has painted its first frame, when the
    // chart is not yet drawn, the report still holds the chart.
    void printsTheChartBeforeTheFirstFrame() {
        PaidScheduleRequest request;
        request.loan.amount = "200000";
        request.loan.years = 30;
        const QString pdf = path(QStringLiteral("early.pdf"));
        dialogs->answerPrinter(pdf);
        {
            LoanScheduleWindow window(nullptr, *dialogs, request, QStringLiteral("Loan"));
            window.mnuPrint_Click();
            // The picture was taken of the chart with its lines: a point
            // for the loan and one after each of the 360 payments.
            const QChart* chart = window.findChild<QChartView*>()->chart();
            const auto* balance = qobject_cast<const QLineSeries*>(chart->series().value(0));
            QCOMPARE(balance->count(), 361);
        }
        QCOMPARE(dialogs->messages(), QStringList());
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromLatin1(printed.readAll())
                     .contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))),
                 "the chart is not in the report");
    }

    // The chart's lines are drawn after the window's first frame: a box
    // refused before then still greys the chart they are drawn in, and the
    // chart comes back once the box holds an amount.
    void aChartDrawnWhileTheFiguresWaitIsGreyed() {
        PaidScheduleRequest request;
        request.loan.amount = "200000";
        request.loan.years = 30;
        LoanScheduleWindow window(nullptr, *dialogs, request, QStringLiteral("Loan"));
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtExtraMonthly"));
        box->setText(QStringLiteral("1e300"));
        window.show();
        auto* view = window.findChild<QChartView*>();
        QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
        QVERIFY(QTest::qWaitFor([view] { return !view->chart()->series().isEmpty(); }));
        QVERIFY2(view->chart()->opacity() < 1.0, "the chart is not greyed");
        box->setText(QStringLiteral("50"));
        QCOMPARE(view->chart()->opacity(), 1.0);
    }

    // The boxes are painted a frame after the figures: once the window is
    // up they are painted, and the figures were there with them.
    void theBoxesArePaintedOnceTheWindowIsUp() {
        PaidScheduleRequest request;
        request.loan.amount = "200000";
        LoanScheduleWindow window(nullptr, *dialogs, request, QStringLiteral("Loan"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* name : {"txtExtraMonthly", "txtTaxes", "cboMortgageInsurance"}) {
            auto* box = window.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(QTest::qWaitFor([box] { return box->updatesEnabled(); }), name);
            const QImage shown = box->grab().toImage();
            const QImage blank = [&] {
                QImage image(shown.size(), shown.format());
                image.setDevicePixelRatio(shown.devicePixelRatio());
                image.fill(window.palette().window().color());
                return image;
            }();
            QVERIFY2(shown != blank, name);
        }
        QCOMPARE(Figure(&window, "Loan"), QStringLiteral("$200,000.00"));
    }

    // At the chart's least width, the legend names each line whole and in
    // view: the one without the extras too, once extras are paid.
    void theLegendNamesEachLineWhole() {
        PaidScheduleRequest request;
        request.loan.amount = "200000";
        const PaidScheduleResult without = ComputePaidSchedule(request);
        request.loan.extraMonthly = "150";
        const PaidScheduleResult withExtras = ComputePaidSchedule(request);
        QCOMPARE(withExtras.status, PaidScheduleStatus::Computed);
        ScheduleChart chart;
        chart.setSchedule(without.paid, nullptr, QStringLiteral("Chart"));
        chart.resize(chart.minimumSize());
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.setSchedule(withExtras.paid, &without.paid.schedule, QStringLiteral("Chart"));
        QTest::qWait(50);
        const QRectF inView = chart.mapToScene(chart.viewport()->rect()).boundingRect();
        QStringList shown;
        for (const QGraphicsItem* item : chart.scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible() && !text->toPlainText().isEmpty()) {
                shown << text->toPlainText();
                QVERIFY2(inView.contains(text->sceneBoundingRect()),
                         qPrintable(text->toPlainText() + QStringLiteral(" is cut off")));
            }
        }
        for (const char* name :
             {"Balance", "Principal paid", "Interest paid", "Without the extras"}) {
            QVERIFY2(shown.contains(QLatin1String(name)), qPrintable(shown.join(QLatin1Char('|'))));
        }
    }

    // Preparing the window for the program's first one leaves no window,
    // shown or not, and asks nothing.
    void preparingLeavesNoWindow() {
        const qsizetype before = QApplication::topLevelWidgets().size();
        PrepareLoanScheduleWindow(*dialogs);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
        QVERIFY(dialogs->calls.isEmpty());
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
        QCOMPARE(lines.at(0), QByteArray("Month,Date,Payment,Principal,Interest,Extra,Balance\r"));
        QCOMPARE(lines.at(1), QByteArray("1,2027-03,106.62,94.62,12.00,0.00,1105.38\r"));
        QVERIFY2(lines.at(12).endsWith(",0.00\r"), lines.at(12).constData());
        QCOMPARE(dialogs->calls.first().request.defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // The printed report of a schedule as paid has what the window shows:
    // every summary line, the notes and the table's columns, by month and
    // by calendar year, every heading broken only between its words; and
    // what was typed that the summary does not show: the extras, the price
    // and the LTV.
    void printsThePaidSchedule_data() {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("headings");  // their first lines, then their second
        QTest::newRow("by month") << "optByMonth"
                                  << "No. Date Payment Principal Interest Extra Balance Taxes "
                                     "Insurance HOA Mortgage Total\n insurance payment\n";
        QTest::newRow("by calendar year")
            << "optByCalendarYear"
            << "Calendar Payment Principal Interest Extra Balance Taxes Insurance HOA Mortgage "
               "Total\n year insurance payment\n";
    }
    void printsThePaidSchedule() {
        QFETCH(QString, period);
        QFETCH(QString, headings);
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        const QString pdf = path(QStringLiteral("paid.pdf"));
        dialogs->answerPrinter(pdf);
        QStringList summary;
        QString note;
        QStringList first;
        openSchedule(
            [&] { trigger(calc.get(), "mnuShowSchedule"); },
            [&](LoanScheduleWindow* window) {
                TypeInto(window, "txtExtraMonthly", QStringLiteral("1000"));
                window->findChild<QSpinBox*>(QStringLiteral("spnOnceMonth"))->setValue(12);
                TypeInto(window, "txtExtraOnce", QStringLiteral("5000"));
                window->findChild<QSpinBox*>(QStringLiteral("spnYearlyMonth"))->setValue(6);
                TypeInto(window, "txtExtraYearly", QStringLiteral("2500.50"));
                TypeInto(window, "txtTaxes", QStringLiteral("1250"));
                TypeInto(window, "txtInsurance", QStringLiteral("199.99"));
                TypeInto(window, "txtHoa", QStringLiteral("450"));
                AskForPmi(window, QStringLiteral("0.5"), QStringLiteral("220000"));
                window->findChild<QRadioButton*>(period)->click();
                summary = SummaryShown(window);
                note = window->findChild<QLabel*>(QStringLiteral("lblPaidNotes"))->text();
                first = RowOf(window->findChild<QTableView*>(), 0);
                window->mnuPrint_Click();
            });
        QCOMPARE(dialogs->messages(), QStringList());
        const QString printed = PdfText(pdf);
        if (printed.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
        }
        QCOMPARE(Missing(summary, printed), QStringList());
        QVERIFY2(note.startsWith(QStringLiteral("PMI ends on request at 80%")), qPrintable(note));
        QVERIFY(printed.contains(QStringLiteral("PMI ends on request at 80%")));
        // As typed: the first payment falls in March, so the sixth month of
        // each loan year is August; $200,000 of $220,000 is 90.91%.
        const QStringList typed{
            QStringLiteral("Extra every month: $1,000.00"),
            QStringLiteral("Extra once: $5,000.00 with payment 12"),
            QStringLiteral("Extra each year: $2,500.50 in month 6 of each loan year (each August)"),
            QStringLiteral("Price: $220,000.00"),
            QStringLiteral("LTV: 90.91%"),
        };
        QCOMPARE(Missing(typed, printed), QStringList());
        // Every column, each amount whole on one line.
        QVERIFY2(printed.contains(headings),
                 qPrintable(printed.mid(printed.indexOf(QStringLiteral("Mortgage")) - 200, 400)));
        QVERIFY2(printed.contains(first.join(QLatin1Char(' '))),
                 qPrintable(printed.mid(printed.indexOf(QStringLiteral("Mortgage")) - 200, 400)));
    }

    // File > Print prints the report as the window shows the schedule, by
    // month or by year, over as many pages as it needs: the window's summary
    // lines, the chart, the rows under a heading repeated on every page, a
    // row of totals, and the page number at the foot of each page.
    void printsTheReportAsShown_data() {
        QTest::addColumn<bool>("byYear");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<int>("fewestPages");
        QTest::addColumn<int>("mostPages");
        QTest::newRow("by month") << false << "No. Date Payment Principal Interest Extra Balance"
                                  << "1 2027-03 $1,199.10 $199.10 $1,000.00 $.00 $199,800.90" << 6
                                  << 14;
        QTest::newRow("by year") << true << "Year Payment Principal Interest Extra Balance"
                                 << "1 $14,389.20 $2,456.01 $11,933.19 $.00 $197,543.99" << 1 << 3;
    }
    void printsTheReportAsShown() {
        QFETCH(bool, byYear);
        QFETCH(QString, headings);
        QFETCH(QString, firstRow);
        QFETCH(int, fewestPages);
        QFETCH(int, mostPages);
        auto calc = calculatorWith(QStringLiteral("200000"), 48);
        const QString pdf = path(QStringLiteral("schedule.pdf"));
        dialogs->answerPrinter(pdf);
        QStringList summary;
        openSchedule([&] { trigger(calc.get(), "mnuShowSchedule"); },
                     [&](LoanScheduleWindow* window) {
                         if (byYear) {
                             window->findChild<QRadioButton*>(QStringLiteral("optByYear"))->click();
                         }
                         summary = SummaryShown(window);
                         window->mnuPrint_Click();
                     });
        QCOMPARE(dialogs->messages(), QStringList());
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLatin1(printed.readAll());
        const qsizetype pages =
            bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        QVERIFY2(pages >= fewestPages && pages <= mostPages, QByteArray::number(pages).constData());
        QVERIFY2(bytes.contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))),
                 "the chart is not in the report");
        const QString text = PdfText(pdf);
        if (text.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
        }
        // The loan's twelve lines, the first payment and the month it is
        // paid off in.
        QCOMPARE(summary.size(), 14);
        QCOMPARE(Missing(summary, text), QStringList());
        QVERIFY2(text.contains(headings + QLatin1Char('\n')), qPrintable(text.left(2000)));
        QVERIFY2(text.contains(firstRow), qPrintable(text.left(2000)));
        QVERIFY2(text.contains(QStringLiteral("Total $431,677.04 $200,000.00 $231,677.04 $.00")),
                 qPrintable(text.right(500)));
        // Every page repeats the column headings and has its number at the foot.
        const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), pages);
        for (qsizetype page = 1; page < pages; ++page) {
            const QString shown = pageTexts.at(page);
            QVERIFY2(shown.contains(headings), qPrintable(shown.left(300)));
            QVERIFY2(shown.trimmed().endsWith(QString::number(page + 1)),
                     qPrintable(shown.right(100)));
        }
    }
};

QTEST_MAIN(LoanScheduleWindowTest)
#include "loan_schedule_window_test.moc"
