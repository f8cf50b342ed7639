#include "screens/schedule/loan_schedule_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "core/schedule/payment_month.h"
#include "core/schedule/schedule_csv.h"
#include "numbers/number_format.h"
#include "screens/schedule/schedule_chart.h"
#include "screens/schedule/schedule_report.h"
#include "screens/schedule/schedule_table.h"
#include "window_kit/amount_field.h"
#include "window_kit/control_table.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/prepared_window.h"
#include "window_kit/table_keys.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"
#include "worksheet/messages.h"

namespace dwellwise {

namespace {

// Holds the chart's place until the chart is drawn: as large as the chart
// asks to be, so that the window opens at the size it keeps.
class ChartRoom final : public QWidget {
  public:
    explicit ChartRoom(const QWidget* chart)
        : hint_(chart->sizeHint()), leastHint_(chart->minimumSizeHint()) {
        setMinimumSize(chart->minimumSize());
    }
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return leastHint_; }

  private:
    QSize hint_;
    QSize leastHint_;
};

// What a box of the window is set to when leaving it refused its text, as
// on the step windows.
const QString kRejectedAmount = QStringLiteral(".00");

// The least size the window opens at, whatever its contents.
constexpr QSize kLeastSize(760, 540);

// Where each summary line stands in the grid: its row and which pair of
// columns (0: the first name and figure, 1: the second).
struct LinePlace {
    int row = 0;
    int pair = 0;
};

// The loan's own lines (SummaryLines) go down the first pair, what the
// schedule as paid adds down the second, with the months the loan is paid
// off in beside "Paid off after" and the line below it; once both pairs are
// full, the rest go two to a row under them.
std::vector<LinePlace> PlaceLines(const std::vector<SummaryLine>& lines, std::size_t ownLines) {
    std::vector<LinePlace> places(lines.size());
    const auto rows = static_cast<int>(ownLines);
    std::vector<bool> taken(ownLines, false);
    int payoffRow = -1;
    for (std::size_t line = 0; line < std::min(ownLines, lines.size()); ++line) {
        places[line] = {static_cast<int>(line), 0};
        if (lines[line].name == "Paid off after") {
            payoffRow = static_cast<int>(line);
        }
    }
    int nextRow = 0;
    int overflow = 0;
    for (std::size_t line = ownLines; line < lines.size(); ++line) {
        int row = -1;
        if (payoffRow >= 0 && lines[line].name == "Paid off in") {
            row = payoffRow;
        } else if (payoffRow >= 0 && payoffRow + 1 < rows &&
                   lines[line].name == "Paid off without the extras in") {
            row = payoffRow + 1;
        }
        if (row >= 0 && !taken[static_cast<std::size_t>(row)]) {
            taken[static_cast<std::size_t>(row)] = true;
            places[line] = {row, 1};
            continue;
        }
        while (nextRow < rows && taken[static_cast<std::size_t>(nextRow)]) {
            ++nextRow;
        }
        if (nextRow < rows) {
            taken[static_cast<std::size_t>(nextRow)] = true;
            places[line] = {nextRow, 1};
            continue;
        }
        places[line] = {rows + overflow / 2, overflow % 2};
        ++overflow;
    }
    return places;
}

// The request with a first payment: its own, or the one a new schedule
// starts with today.
PaidScheduleRequest WithFirstPayment(PaidScheduleRequest request) {
    if (!request.firstPayment) {
        const PaymentMonth today = TodaysMonth();
        request.firstPayment = DefaultFirstPayment(today.year, today.month);
    }
    return request;
}

QLabel* MakeNote(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

LoanScheduleWindow::LoanScheduleWindow(QWidget* opener, Dialogs& dialogs,
                                       const PaidScheduleRequest& request, const QString& heading)
    : FigureWindow(opener, dialogs, QStringLiteral("LoanScheduleWindow"),
                   QStringLiteral("Loan Schedule"),
                   QStringLiteral("The schedule could not be exported to %1. %2")),
      request_(WithFirstPayment(request)),
      heading_(heading) {
    QVBoxLayout* layout = body();
    addHeading(heading_);

    summaryBox_ = new QGroupBox(QStringLiteral("Summary"));
    auto* summaryLayout = new QVBoxLayout(summaryBox_);
    summaryGrid_ = new QGridLayout();
    // A gap between the two pairs of names and figures; spare width goes
    // after the figures, so that each stays beside its name.
    summaryGrid_->setColumnMinimumWidth(2, 24);
    summaryGrid_->setColumnStretch(5, 1);
    summaryLayout->addLayout(summaryGrid_);
    // The loan's own lines, which every schedule has, are made first, so
    // that they come first in the focus order as in the summary.
    for (std::size_t line = 0; line < SummaryLines(ScheduleSummary{}).size(); ++line) {
        addSummaryLine();
    }
    note_ = MakeNote(summaryBox_, "lblTotalNote");
    note_->setTextFormat(Qt::AutoText);
    summaryLayout->addWidget(note_);
    paidNotes_ = MakeNote(summaryBox_, "lblPaidNotes");
    summaryLayout->addWidget(paidNotes_);
    layout->addWidget(summaryBox_);

    auto* inputs = new QHBoxLayout();
    QGroupBox* extras = makeExtrasBox();
    QGroupBox* payments = makePaymentsBox();
    showYearlyExtraMonth();
    connect(yearlyMonth_, &QSpinBox::valueChanged, this, &LoanScheduleWindow::showYearlyExtraMonth);
    connect(firstMonth_, &QComboBox::currentIndexChanged, this,
            &LoanScheduleWindow::showYearlyExtraMonth);
    inputs->addWidget(extras, 1);
    inputs->addWidget(payments, 1);
    layout->addLayout(inputs);
    // The figures are painted first; the boxes, whose texts the figures
    // already show, a frame later.
    paintAfterFirstFrame(extras);
    paintAfterFirstFrame(payments);
    // Said under the boxes, where the user is typing.
    waiting_ = MakeNote(nullptr, "lblWaiting");
    QFont bold = waiting_->font();
    bold.setBold(true);
    waiting_->setFont(bold);
    waiting_->hide();
    layout->addWidget(waiting_);

    auto* periods = new QHBoxLayout();
    periods->addWidget(new QLabel(QStringLiteral("Show:")));
    auto* byMonth = new QRadioButton(QStringLiteral("By &month"));
    byMonth->setObjectName(QStringLiteral("optByMonth"));
    byYear_ = new QRadioButton(QStringLiteral("By ye&ar"));
    byYear_->setObjectName(QStringLiteral("optByYear"));
    byCalendarYear_ = new QRadioButton(QStringLiteral("By ca&lendar year"));
    byCalendarYear_->setObjectName(QStringLiteral("optByCalendarYear"));
    byMonth->setChecked(true);
    byMonth->setToolTip(QStringLiteral("One row for each payment"));
    byYear_->setToolTip(
        QStringLiteral("One row for each year of the loan: the sums of its "
                       "payments, and the balance at its end"));
    byCalendarYear_->setToolTip(
        QStringLiteral("One row for each calendar year the payments fall in, from the first "
                       "payment's date: the sums of its payments, and the balance at its end"));
    auto* group = new QButtonGroup(this);
    for (QRadioButton* choice : {byMonth, byYear_, byCalendarYear_}) {
        group->addButton(choice);
        periods->addWidget(choice);
    }
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked) {
            showPeriod();
        }
    });
    periods->addStretch(1);
    layout->addLayout(periods);

    split_ = new QSplitter(Qt::Horizontal);
    table_ = new ScheduleTable(this);
    view_ = new QTableView();
    view_->setObjectName(QStringLiteral("tblSchedule"));
    view_->setAccessibleName(QStringLiteral("Schedule"));
    view_->setModel(table_);
    view_->verticalHeader()->hide();
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    UseTableKeys(view_);
    split_->addWidget(view_);
    // Building, laying out and drawing the chart's lines takes about as
    // long as the rest of the window: the window is painted first, with the
    // chart's room kept, and the lines are built, put in the room and drawn
    // right after (placeChart), in the next frame.
    chart_ = new ScheduleChart(this);
    chart_->hide();
    split_->addWidget(new ChartRoom(chart_));
    afterFirstFrame([this] { placeChart(); });
    split_->setChildrenCollapsible(false);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);
    layout->addWidget(split_, 1);

    // The columns are measured in the fonts they are shown in, which come
    // with polishing.
    view_->ensurePolished();
    view_->horizontalHeader()->ensurePolished();
    recompute();
    split_->setSizes({view_->minimumWidth(), 380});
    extraMonthly_->setFocus(Qt::OtherFocusReason);
    fitToScreen(kLeastSize, QSize(980, 680));
    fitted_ = true;
}

QGroupBox* LoanScheduleWindow::makeExtrasBox() {
    auto* extrasBox = new QGroupBox(QStringLiteral("Extra payments"));
    auto* extras = new QGridLayout(extrasBox);
    extraMonthly_ =
        makeAmountBox(extrasBox, "txtExtraMonthly", QStringLiteral("Extra every month"));
    onceMonth_ = new QSpinBox(extrasBox);
    onceMonth_->setObjectName(QStringLiteral("spnOnceMonth"));
    onceMonth_->setAccessibleName(QStringLiteral("Payment number of the one-time extra"));
    onceMonth_->setRange(1, request_.loan.years * 12);
    onceAmount_ = makeAmountBox(extrasBox, "txtExtraOnce", QStringLiteral("One-time extra"));
    yearlyMonth_ = new QSpinBox(extrasBox);
    yearlyMonth_->setObjectName(QStringLiteral("spnYearlyMonth"));
    yearlyMonth_->setAccessibleName(QStringLiteral("Month of the loan year of the yearly extra"));
    yearlyMonth_->setRange(1, 12);
    yearlyAmount_ = makeAmountBox(extrasBox, "txtExtraYearly", QStringLiteral("Yearly extra"));
    halfEveryTwoWeeks_ = new QCheckBox(QStringLiteral("Half the payment every t&wo weeks"));
    halfEveryTwoWeeks_->setObjectName(QStringLiteral("chkHalfEveryTwoWeeks"));
    extras->addWidget(makeBuddyLabel(QStringLiteral("Extra &every month:"), extraMonthly_), 0, 0);
    extras->addWidget(extraMonthly_, 0, 1, 1, 3);
    extras->addWidget(makeBuddyLabel(QStringLiteral("Extra &once, with payment no."), onceMonth_),
                      1, 0);
    extras->addWidget(onceMonth_, 1, 1);
    extras->addWidget(makeBuddyLabel(QStringLiteral("amo&unt:"), onceAmount_), 1, 2);
    extras->addWidget(onceAmount_, 1, 3);
    extras->addWidget(
        makeBuddyLabel(QStringLiteral("Extra each &year, in its month no."), yearlyMonth_), 2, 0);
    // The calendar month the yearly extra falls in, beside its number: the
    // table's dates are what the user reads the months by.
    yearlyCalendarMonth_ = new QLabel(extrasBox);
    yearlyCalendarMonth_->setObjectName(QStringLiteral("lblYearlyExtraMonth"));
    yearlyCalendarMonth_->setTextFormat(Qt::PlainText);
    auto* yearlyMonth = new QHBoxLayout();
    yearlyMonth->addWidget(yearlyMonth_);
    yearlyMonth->addWidget(yearlyCalendarMonth_);
    extras->addLayout(yearlyMonth, 2, 1);
    extras->addWidget(makeBuddyLabel(QStringLiteral("amou&nt:"), yearlyAmount_), 2, 2);
    extras->addWidget(yearlyAmount_, 2, 3);
    extras->addWidget(halfEveryTwoWeeks_, 3, 0, 1, 4);
    QLabel* modelled = MakeNote(extrasBox, "lblHalfEveryTwoWeeks");
    modelled->setText(QStringLiteral(
        "Modelled as an extra of one twelfth of the payment each month: servicers apply "
        "such payments in different ways."));
    extras->addWidget(modelled, 4, 0, 1, 4);
    unused_ = MakeNote(extrasBox, "lblUnusedExtras");
    extras->addWidget(unused_, 5, 0, 1, 4);
    extras->setRowStretch(6, 1);

    extraMonthly_->setToolTip(QStringLiteral(
        "Paid with every monthly payment, on top of it, until the loan is paid off"));
    onceMonth_->setToolTip(QStringLiteral("The number of the payment the one-time extra is paid "
                                          "with: 1 for the first, up to %1 for the last")
                               .arg(request_.loan.years * 12));
    onceAmount_->setToolTip(
        QStringLiteral("Paid once, on top of the payment with the number at the left"));
    yearlyMonth_->setToolTip(QStringLiteral(
        "The month of each loan year the yearly extra is paid in: 1 to 12, where 1 is the "
        "first payment of the year"));
    yearlyAmount_->setToolTip(QStringLiteral(
        "Paid every year, on top of the payment of the month at the left, until the loan is "
        "paid off"));
    halfEveryTwoWeeks_->setToolTip(QStringLiteral(
        "26 half payments a year are 13 payments: one twelfth of the payment is paid as an "
        "extra with every payment, on top of any extra every month"));
    for (QLineEdit* box : {extraMonthly_, onceAmount_, yearlyAmount_}) {
        connect(box, &QLineEdit::textChanged, this, &LoanScheduleWindow::recompute);
    }
    for (QSpinBox* box : {onceMonth_, yearlyMonth_}) {
        connect(box, &QSpinBox::valueChanged, this, &LoanScheduleWindow::recompute);
    }
    halfEveryTwoWeeks_->setChecked(request_.loan.halfEveryTwoWeeks);
    connect(halfEveryTwoWeeks_, &QCheckBox::toggled, this, &LoanScheduleWindow::recompute);
    return extrasBox;
}

QGroupBox* LoanScheduleWindow::makePaymentsBox() {
    auto* paymentsBox = new QGroupBox(QStringLiteral("Paid with each payment"));
    auto* grid = new QGridLayout(paymentsBox);
    firstMonth_ = new QComboBox(paymentsBox);
    firstMonth_->setObjectName(QStringLiteral("cboFirstMonth"));
    firstMonth_->setAccessibleName(QStringLiteral("Month of the first payment"));
    const QLocale english(QLocale::English);
    for (int month = 1; month <= 12; ++month) {
        firstMonth_->addItem(english.standaloneMonthName(month));
    }
    firstYear_ = new QSpinBox(paymentsBox);
    firstYear_->setObjectName(QStringLiteral("spnFirstYear"));
    firstYear_->setAccessibleName(QStringLiteral("Year of the first payment"));
    firstYear_->setRange(kEarliestFirstPayment.year, kLatestFirstPayment.year);
    firstMonth_->setCurrentIndex(request_.firstPayment->month - 1);
    firstYear_->setValue(request_.firstPayment->year);
    taxes_ = makeAmountBox(paymentsBox, "txtTaxes", QStringLiteral("Taxes a month"));
    insurance_ = makeAmountBox(paymentsBox, "txtInsurance", QStringLiteral("Insurance a month"));
    hoa_ = makeAmountBox(paymentsBox, "txtHoa", QStringLiteral("HOA dues a month"));
    insuranceChoice_ = new QComboBox(paymentsBox);
    insuranceChoice_->setObjectName(QStringLiteral("cboMortgageInsurance"));
    insuranceChoice_->setAccessibleName(QStringLiteral("Mortgage insurance"));
    // In the order of MortgageInsuranceChoice.
    insuranceChoice_->addItems(
        {QStringLiteral("None"), QStringLiteral("Conventional PMI"), QStringLiteral("FHA MIP")});
    pmiRate_ = makeAmountBox(paymentsBox, "txtPmiRate", QStringLiteral("PMI rate"));
    price_ = makeAmountBox(paymentsBox, "txtPrice", QStringLiteral("Home's price"));
    askAt80_ = new QCheckBox(QStringLiteral("A&sk to cancel at 80%"));
    askAt80_->setObjectName(QStringLiteral("chkAskAt80"));

    grid->addWidget(makeBuddyLabel(QStringLiteral("Fi&rst payment:"), firstMonth_), 0, 0);
    auto* date = new QHBoxLayout();
    date->addWidget(firstMonth_, 1);
    date->addWidget(firstYear_);
    grid->addLayout(date, 0, 1, 1, 3);
    grid->addWidget(makeBuddyLabel(QStringLiteral("&Taxes a month:"), taxes_), 1, 0);
    grid->addWidget(taxes_, 1, 1);
    grid->addWidget(makeBuddyLabel(QStringLiteral("&Insurance:"), insurance_), 1, 2);
    grid->addWidget(insurance_, 1, 3);
    grid->addWidget(makeBuddyLabel(QStringLiteral("&HOA dues a month:"), hoa_), 2, 0);
    grid->addWidget(hoa_, 2, 1);
    grid->addWidget(makeBuddyLabel(QStringLiteral("Mort&gage insurance:"), insuranceChoice_), 3, 0);
    grid->addWidget(insuranceChoice_, 3, 1, 1, 3);
    grid->addWidget(makeBuddyLabel(QStringLiteral("&PMI rate, % a year:"), pmiRate_), 4, 0);
    grid->addWidget(pmiRate_, 4, 1);
    grid->addWidget(makeBuddyLabel(QStringLiteral("Pri&ce:"), price_), 4, 2);
    grid->addWidget(price_, 4, 3);
    grid->addWidget(askAt80_, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);

    firstMonth_->setToolTip(QStringLiteral(
        "The month of the first payment: each payment after it falls one calendar month later"));
    firstYear_->setToolTip(QStringLiteral("The year of the first payment: %1 to %2")
                               .arg(kEarliestFirstPayment.year)
                               .arg(kLatestFirstPayment.year));
    taxes_->setToolTip(QStringLiteral(
        "Real estate taxes paid with every payment, an amount a month such as 250.00; empty "
        "for none"));
    insurance_->setToolTip(QStringLiteral(
        "Homeowner's insurance paid with every payment, an amount a month such as 100.00; "
        "empty for none"));
    hoa_->setToolTip(QStringLiteral(
        "HOA dues paid with every payment, an amount a month such as 150.00; empty for none"));
    insuranceChoice_->setToolTip(QStringLiteral(
        "None; conventional PMI at a rate, until it ends by its rules; or FHA MIP, where the "
        "loan is the base loan and its upfront premium is added to it"));
    pmiRate_->setToolTip(
        QStringLiteral("Conventional PMI in percent of the loan a year, from 0 to 5, such as 0.5"));
    price_->setToolTip(QStringLiteral(
        "The home's price, at least the loan, such as 250000: PMI and FHA MIP depend on the "
        "loan's share of it"));
    askAt80_->setToolTip(QStringLiteral(
        "The borrower asks to cancel PMI once the balance reaches 80% of the price; without "
        "the request it ends at 78% or at the midpoint of the term"));

    // The request's figures, before the boxes are connected: the window
    // computes once they are all in place.
    taxes_->setText(FromUtf8(request_.taxes));
    insurance_->setText(FromUtf8(request_.insurance));
    hoa_->setText(FromUtf8(request_.hoa));
    pmiRate_->setText(FromUtf8(request_.pmiRate));
    price_->setText(FromUtf8(request_.price));
    insuranceChoice_->setCurrentIndex(static_cast<int>(request_.mortgageInsurance));
    askAt80_->setChecked(request_.pmiRequestAt80);
    enableInsuranceBoxes();
    for (QLineEdit* box : {taxes_, insurance_, hoa_, pmiRate_, price_}) {
        connect(box, &QLineEdit::textChanged, this, &LoanScheduleWindow::recompute);
        connect(static_cast<AmountField*>(box), &AmountField::left, this,
                [this, box] { checkLeaving(box); });
    }
    connect(firstMonth_, &QComboBox::currentIndexChanged, this, &LoanScheduleWindow::recompute);
    connect(firstYear_, &QSpinBox::valueChanged, this, &LoanScheduleWindow::recompute);
    connect(insuranceChoice_, &QComboBox::currentIndexChanged, this, [this] {
        enableInsuranceBoxes();
        recompute();
    });
    connect(askAt80_, &QCheckBox::toggled, this, &LoanScheduleWindow::recompute);
    return paymentsBox;
}

void LoanScheduleWindow::showYearlyExtraMonth() {
    const QString month =
        FromUtf8(YearlyExtraMonthText(firstMonth_->currentIndex() + 1, yearlyMonth_->value()));
    yearlyCalendarMonth_->setText(month);
    // Read with the box, without the brackets.
    yearlyMonth_->setAccessibleDescription(month.mid(1, month.size() - 2));
}

void LoanScheduleWindow::enableInsuranceBoxes() {
    const auto choice = static_cast<MortgageInsuranceChoice>(insuranceChoice_->currentIndex());
    pmiRate_->setEnabled(choice == MortgageInsuranceChoice::ConventionalPmi);
    askAt80_->setEnabled(choice == MortgageInsuranceChoice::ConventionalPmi);
    price_->setEnabled(choice != MortgageInsuranceChoice::None);
}

PaidScheduleRequest LoanScheduleWindow::typedRequest() const {
    PaidScheduleRequest request = request_;
    request.loan.extraMonthly = Utf8(extraMonthly_->text());
    request.loan.extraOnce = {onceMonth_->value(), Utf8(onceAmount_->text())};
    request.loan.extraYearly = {yearlyMonth_->value(), Utf8(yearlyAmount_->text())};
    request.loan.halfEveryTwoWeeks = halfEveryTwoWeeks_->isChecked();
    request.firstPayment = PaymentMonth{firstYear_->value(), firstMonth_->currentIndex() + 1};
    request.taxes = Utf8(taxes_->text());
    request.insurance = Utf8(insurance_->text());
    request.hoa = Utf8(hoa_->text());
    request.mortgageInsurance =
        static_cast<MortgageInsuranceChoice>(insuranceChoice_->currentIndex());
    request.pmiRate = Utf8(pmiRate_->text());
    request.price = Utf8(price_->text());
    request.pmiRequestAt80 = askAt80_->isChecked();
    return request;
}

QWidget* LoanScheduleWindow::inputOf(const PaidScheduleResult& result) const {
    if (result.status == PaidScheduleStatus::ScheduleRefused) {
        switch (result.schedule.input) {
            case ScheduleInput::ExtraOnce:
                return onceAmount_;
            case ScheduleInput::ExtraYearly:
                return yearlyAmount_;
            default:
                return extraMonthly_;
        }
    }
    switch (result.input) {
        case PaidScheduleInput::FirstPayment:
            return firstYear_;
        case PaidScheduleInput::Taxes:
            return taxes_;
        case PaidScheduleInput::Insurance:
            return insurance_;
        case PaidScheduleInput::Hoa:
            return hoa_;
        case PaidScheduleInput::PmiRate:
            return pmiRate_;
        case PaidScheduleInput::Price:
            return price_;
        case PaidScheduleInput::Loan:
            break;
    }
    return extraMonthly_;
}

void LoanScheduleWindow::recompute() {
    const PaidScheduleRequest request = typedRequest();
    const PaidScheduleResult result = ComputePaidSchedule(request);
    if (result.status != PaidScheduleStatus::Computed) {
        QWidget* refused = inputOf(result);
        const PaidScheduleStatus status = result.status;
        const bool notAnAmount = status == PaidScheduleStatus::ScheduleRefused ||
                                 status == PaidScheduleStatus::NotNumeric ||
                                 status == PaidScheduleStatus::Negative ||
                                 status == PaidScheduleStatus::TooLarge;
        const QString message = FromUtf8(PaidScheduleRefusalMessage(result).text);
        setWaiting(refused,
                   notAnAmount
                       ? QStringLiteral("The figures wait for \u201C%1\u201D to be an amount: %2")
                             .arg(refused->accessibleName(), message)
                       : QStringLiteral("The figures wait for \u201C%1\u201D: %2")
                             .arg(refused->accessibleName(), message));
        return;
    }
    paid_ = result.paid;
    withoutExtras_.reset();
    if (paid_.schedule.totalExtra > 0) {
        PaidScheduleRequest plain = request;
        plain.loan.extraMonthly.clear();
        plain.loan.extraOnce = {};
        plain.loan.extraYearly = {};
        plain.loan.halfEveryTwoWeeks = false;
        const PaidScheduleResult without = ComputePaidSchedule(plain);
        if (without.status == PaidScheduleStatus::Computed) {
            withoutExtras_ = without.paid.schedule;
        }
    }
    showSchedule();
    setWaiting(nullptr, {});
}

void LoanScheduleWindow::checkLeaving(QLineEdit* box) {
    if (checking_) {
        return;
    }
    const PaidScheduleResult result = ComputePaidSchedule(typedRequest());
    if (result.status == PaidScheduleStatus::Computed ||
        result.status == PaidScheduleStatus::ScheduleRefused || inputOf(result) != box) {
        return;
    }
    QScopedValueRollback guard(checking_, true);
    const UserMessage message = PaidScheduleRefusalMessage(result);
    dialogs().inform(this, FromUtf8(message.title), FromUtf8(message.text));
    // A text that is no amount the box takes is replaced, as the step
    // windows replace it; a price below the loan stays to be corrected.
    if (result.status == PaidScheduleStatus::NotNumeric ||
        result.status == PaidScheduleStatus::Negative ||
        result.status == PaidScheduleStatus::TooLarge ||
        result.status == PaidScheduleStatus::PmiRateOutOfRange) {
        box->setText(kRejectedAmount);
    }
    box->setFocus(Qt::OtherFocusReason);
    // The click that left the box is not carried out: the user answered
    // the message instead.
    SwallowPendingMousePress(this);
}

void LoanScheduleWindow::showSchedule() {
    summary_ = SummarizeSchedule(paid_.schedule);
    showSummary();
    unused_->setText(FromUtf8(summary_.unusedNote));
    unused_->setVisible(!summary_.unusedNote.empty());
    showPeriod();
    if (chartPlaced()) {
        drawChart();
    }
}

void LoanScheduleWindow::addSummaryLine() {
    auto* name = new QLabel(summaryBox_);
    QLabel* value = MakeFigureLabel(summaryBox_, QString());
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Tab stops on it, as on What If's figures, so that a screen reader
    // reads it as the focus arrives and the keyboard can select and copy
    // it; selectable text alone takes the focus only from a click.
    value->setFocusPolicy(Qt::StrongFocus);
    // Read in the summary's order, before the boxes, however late it is made.
    if (!lines_.empty()) {
        setTabOrder(lines_.back().second, value);
    }
    lines_.emplace_back(name, value);
}

void LoanScheduleWindow::showSummary() {
    const std::vector<SummaryLine> lines = PaidSummaryLines(paid_);
    const std::size_t ownLines = SummaryLines(ScheduleSummary{}).size();
    const std::vector<LinePlace> places = PlaceLines(lines, ownLines);
    while (lines_.size() < lines.size()) {
        addSummaryLine();
    }
    // Tab reads the figures as the eye does: the first pair of columns
    // down, then the second, then the rows under them across.
    std::vector<std::pair<std::tuple<int, int, int>, QLabel*>> reading;
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        auto [nameLabel, value] = lines_[line];
        summaryGrid_->removeWidget(nameLabel);
        summaryGrid_->removeWidget(value);
        const bool used = line < lines.size();
        nameLabel->setVisible(used);
        value->setVisible(used);
        if (!used) {
            value->setObjectName(QString());
            continue;
        }
        const QString name = FromUtf8(lines[line].name);
        nameLabel->setText(name + QLatin1Char(':'));
        value->setObjectName(QStringLiteral("lbl") + name);
        // Apart from the box of the same figure ("Taxes a month").
        value->setAccessibleName(name + QStringLiteral(" in the summary"));
        value->setText(FromUtf8(lines[line].value));
        const LinePlace place = places[line];
        summaryGrid_->addWidget(nameLabel, place.row, 3 * place.pair);
        summaryGrid_->addWidget(value, place.row, 3 * place.pair + 1);
        const bool below = place.row >= static_cast<int>(ownLines);
        reading.emplace_back(
            below ? std::tuple{2, place.row, place.pair} : std::tuple{place.pair, place.row, 0},
            value);
    }
    std::sort(reading.begin(), reading.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t at = 1; at < reading.size(); ++at) {
        setTabOrder(reading[at - 1].second, reading[at].second);
    }
    note_->setText(FromUtf8(summary_.totalNote));
    QStringList notes;
    for (const std::string& note : PaidSummaryNotes(paid_)) {
        notes << FromUtf8(note);
    }
    paidNotes_->setText(notes.join(QLatin1Char('\n')));
    paidNotes_->setVisible(!notes.isEmpty());
}

bool LoanScheduleWindow::chartPlaced() const {
    return split_->indexOf(chart_) >= 0;
}

void LoanScheduleWindow::drawChart() const {
    chart_->setSchedule(paid_, withoutExtras_ ? &*withoutExtras_ : nullptr,
                        ScheduleChartDescription(paid_, summary_));
}

void LoanScheduleWindow::placeChart() const {
    if (chartPlaced()) {
        return;
    }
    delete split_->replaceWidget(1, chart_);
    chart_->setVisible(true);
    drawChart();
}

ScheduleTable::Period LoanScheduleWindow::period() const {
    return byCalendarYear_->isChecked() ? ScheduleTable::Period::CalendarYear
           : byYear_->isChecked()       ? ScheduleTable::Period::Year
                                        : ScheduleTable::Period::Month;
}

void LoanScheduleWindow::showPeriod() {
    table_->setSchedule(paid_, period());
    sizeColumns();
}

void LoanScheduleWindow::sizeColumns() {
    // Sized from the widest figure each column holds in any period, not by
    // measuring every row: the cells of a 480-row table are written only
    // when they are shown. A heading wider than its figures widens its
    // column, and a column never narrows under the user's eyes.
    using Column = ScheduleTable::Column;
    const QFontMetrics metrics(view_->font());
    QHeaderView* header = view_->horizontalHeader();
    const std::vector<Column>& columns = table_->columns();
    for (std::size_t at = 0; at < columns.size(); ++at) {
        const Column column = columns[at];
        const int section = static_cast<int>(at);
        const QString widest = column == Column::Number ? QStringLiteral("0000")
                               : column == Column::Date
                                   ? QStringLiteral("0000-00")
                                   : FromUtf8(FormatCentsAsDollars(table_->widestAmount(column)));
        int& width = columnWidths_[column];
        width = std::max(
            {width, metrics.horizontalAdvance(widest) + 14, header->sectionSizeHint(section)});
        view_->setColumnWidth(section, width);
    }
    // Every column shows whole, beside the scroll bar the rows need; the
    // window's contents scroll instead where the screen is narrower.
    const int least =
        header->length() + 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
    view_->setMinimumWidth(least);
    view_->setMinimumHeight(header->sizeHint().height() +
                            6 * view_->verticalHeader()->defaultSectionSize());
    // Where the table and the chart do not fit side by side on the screen,
    // the chart goes under the table.
    const int sideBySide = least + chart_->minimumWidth() + split_->handleWidth() +
                           body()->contentsMargins().left() + body()->contentsMargins().right();
    split_->setOrientation(sideBySide > RoomOnScreen(this).width() ? Qt::Vertical : Qt::Horizontal);
    // The splitter's room in the window is measured again: it is told of
    // its children's new least sizes only once it is shown.
    split_->updateGeometry();
    // Only a table that needs other room sizes the window again: a window
    // the user made smaller stays so while they type.
    if (fitted_ && least != tableLeast_) {
        fitToScreen(kLeastSize, size());
    }
    tableLeast_ = least;
}

void LoanScheduleWindow::setWaiting(QWidget* refused, const QString& why) {
    const bool waiting = refused != nullptr;
    waiting_->setText(why);
    waiting_->setAccessibleName(why);
    waiting_->setVisible(waiting);
    // Read with the box by a screen reader, where the user is typing.
    for (QWidget* box :
         std::initializer_list<QWidget*>{extraMonthly_, onceAmount_, yearlyAmount_, firstYear_,
                                         taxes_, insurance_, hoa_, pmiRate_, price_}) {
        box->setAccessibleDescription(box == refused ? why : QString());
    }
    // The figures stay in view, greyed, for the amounts before the change.
    for (QWidget* figures : std::initializer_list<QWidget*>{summaryBox_, view_, chart_}) {
        figures->setEnabled(!waiting);
    }
    setOutputsEnabled(!waiting);
}

std::string LoanScheduleWindow::csvText() const {
    return PaidScheduleCsv(paid_);
}

QString LoanScheduleWindow::csvName() const {
    return QStringLiteral("Loan schedule %1 at %2 for %3 %4")
        .arg(FromUtf8(request_.loan.amount), FromUtf8(summary_.apr))
        .arg(request_.loan.years)
        .arg(request_.loan.years == 1 ? QStringLiteral("year") : QStringLiteral("years"));
}

QString LoanScheduleWindow::reportHtml() const {
    // Printed before the window was first painted, the chart is drawn now.
    placeChart();
    // The chart as the window shows it, at most as wide as a page's text.
    QImage chart = chart_->grab().toImage();
    constexpr int kWidest = 640;
    if (chart.width() / chart.devicePixelRatio() > kWidest) {
        const qreal ratio = chart.devicePixelRatio();
        chart = chart.scaledToWidth(static_cast<int>(kWidest * ratio), Qt::SmoothTransformation);
        chart.setDevicePixelRatio(ratio);
    }
    std::vector<std::string> notes{summary_.totalNote, summary_.unusedNote};
    for (const std::string& note : PaidSummaryNotes(paid_)) {
        notes.push_back(note);
    }
    return ScheduleReportHtml(heading_, PrintedSummaryLines(typedRequest(), paid_), notes, *table_,
                              chart);
}

bool OpenLoanSchedule(QWidget* opener, Dialogs& dialogs, const PaidScheduleRequest& request,
                      const QString& heading) {
    const PaidScheduleRequest opened = WithFirstPayment(request);
    const PaidScheduleResult result = ComputePaidSchedule(opened);
    if (result.status != PaidScheduleStatus::Computed) {
        const UserMessage message = PaidScheduleRefusalMessage(result);
        dialogs.inform(opener, FromUtf8(message.title), FromUtf8(message.text));
        return false;
    }
    LoanScheduleWindow window(opener, dialogs, opened, heading);
    ShowModal(&window);
    return true;
}

void PrepareLoanScheduleWindow(Dialogs& dialogs) {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    PaidScheduleRequest sample;
    sample.loan.amount = "200000";
    LoanScheduleWindow window(nullptr, dialogs, sample, QStringLiteral("Loan Schedule"));
    DrawOffScreen(&window);
}

}  // namespace dwellwise
