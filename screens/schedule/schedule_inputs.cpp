/*
 * Builds two groups of boxes side by side, the extra payments and what is paid with each payment,
 * and turns what they hold into a PaidScheduleRequest. The request given at construction stays in
 * start_: it gives starting values to the boxes and, in request(), the fields that no box covers.
 * An edit sends changed(), which carries no figures, so a listener calls request() to read the
 * boxes as they stand. For a result of the calculation, inputOf() finds the box to blame and
 * describeRefusal() puts the reason on it for a screen reader. Both groups must be built before
 * any of these run, as they use the boxes without a null check.
 */
#include "screens/schedule/schedule_inputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <initializer_list>
#include <utility>

#include "core/schedule/payment_month.h"
#include "screens/schedule/schedule_note.h"
#include "window_kit/amount_field.h"
#include "window_kit/figure_window.h"
#include "window_kit/text.h"

namespace dwellwise {

ScheduleInputs::ScheduleInputs(Dialogs& dialogs, const PaidScheduleRequest& request)
    : start_(request) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order matters: showYearlyExtraMonth() reads yearlyMonth_ and writes
    // yearlyCalendarMonth_, both made by makeExtras(), and reads firstMonth_, made by
    // makePayments(). It is called once by hand because the boxes got their starting values before
    // the connections below exist.
    extras_ = makeExtras();
    payments_ = makePayments(dialogs);
    showYearlyExtraMonth();
    connect(yearlyMonth_, &QSpinBox::valueChanged, this, &ScheduleInputs::showYearlyExtraMonth);
    // makePayments() has already connected this signal to changed(), and Qt runs connections in
    // the order they were made, so listeners of changed() run before the label is rewritten. That
    // does no harm to the figures: request() reads the boxes, not the label.
    connect(firstMonth_, &QComboBox::currentIndexChanged, this,
            &ScheduleInputs::showYearlyExtraMonth);
    // Adding the groups to the layout makes this widget their parent and so their owner: both were
    // created without one. The equal stretch of 1 shares the spare width evenly.
    layout->addWidget(extras_, 1);
    layout->addWidget(payments_, 1);
}

// Creates the boxes of the extras, lays them out in a grid of four columns and connects them last,
// so that setting ranges and starting values here sends no changed().
QGroupBox* ScheduleInputs::makeExtras() {
    auto* extrasBox = new QGroupBox(QStringLiteral("Extra payments"));
    auto* extras = new QGridLayout(extrasBox);
    extraMonthly_ = FigureWindow::makeAmountBox(extrasBox, "txtExtraMonthly",
                                                QStringLiteral("Extra every month"));
    onceMonth_ = new QSpinBox(extrasBox);
    onceMonth_->setObjectName(QStringLiteral("spnOnceMonth"));
    onceMonth_->setAccessibleName(QStringLiteral("Payment number of the one-time extra"));
    // The one-time extra can go with any payment of the full term: a 30-year loan gives 1 to 360.
    // The tooltip below computes the same limit, so the two must change together.
    onceMonth_->setRange(1, start_.loan.years * 12);
    onceAmount_ =
        FigureWindow::makeAmountBox(extrasBox, "txtExtraOnce", QStringLiteral("One-time extra"));
    yearlyMonth_ = new QSpinBox(extrasBox);
    yearlyMonth_->setObjectName(QStringLiteral("spnYearlyMonth"));
    yearlyMonth_->setAccessibleName(QStringLiteral("Month of the loan year of the yearly extra"));
    yearlyMonth_->setRange(1, 12);
    yearlyAmount_ =
        FigureWindow::makeAmountBox(extrasBox, "txtExtraYearly", QStringLiteral("Yearly extra"));
    // Made without a parent; adding it to the grid, which is already installed on extrasBox, hands
    // it over to that box.
    halfEveryTwoWeeks_ = new QCheckBox(QStringLiteral("Half the payment every t&wo weeks"));
    halfEveryTwoWeeks_->setObjectName(QStringLiteral("chkHalfEveryTwoWeeks"));
    extras->addWidget(
        FigureWindow::makeBuddyLabel(QStringLiteral("Extra &every month:"), extraMonthly_), 0, 0);
    extras->addWidget(extraMonthly_, 0, 1, 1, 3);
    extras->addWidget(
        FigureWindow::makeBuddyLabel(QStringLiteral("Extra &once, with payment no."), onceMonth_),
        1, 0);
    extras->addWidget(onceMonth_, 1, 1);
    extras->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("amo&unt:"), onceAmount_), 1, 2);
    extras->addWidget(onceAmount_, 1, 3);
    extras->addWidget(FigureWindow::makeBuddyLabel(
                          QStringLiteral("Extra each &year, in its month no."), yearlyMonth_),
                      2, 0);
    // The calendar month the yearly extra falls in, beside its number: the
    // table's dates are what the user reads the months by.
    yearlyCalendarMonth_ = new QLabel(extrasBox);
    yearlyCalendarMonth_->setObjectName(QStringLiteral("lblYearlyExtraMonth"));
    yearlyCalendarMonth_->setTextFormat(Qt::PlainText);
    auto* yearlyMonth = new QHBoxLayout();
    yearlyMonth->addWidget(yearlyMonth_);
    yearlyMonth->addWidget(yearlyCalendarMonth_);
    extras->addLayout(yearlyMonth, 2, 1);
    extras->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("amou&nt:"), yearlyAmount_), 2,
                      2);
    extras->addWidget(yearlyAmount_, 2, 3);
    extras->addWidget(halfEveryTwoWeeks_, 3, 0, 1, 4);
    // One twelfth comes from 26 half payments making 13 whole ones a year. With a payment of
    // $1,200 that is $15,600 a year, the same as 12 payments of $1,300, so $100 extra with each.
    QLabel* modelled = MakeScheduleNote(extrasBox, "lblHalfEveryTwoWeeks");
    modelled->setText(QStringLiteral(
        "Modelled as an extra of one twelfth of the payment each month: servicers apply "
        "such payments in different ways."));
    extras->addWidget(modelled, 4, 0, 1, 4);
    unused_ = MakeScheduleNote(extrasBox, "lblUnusedExtras");
    extras->addWidget(unused_, 5, 0, 1, 4);
    // Row 6 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    extras->setRowStretch(6, 1);

    extraMonthly_->setToolTip(QStringLiteral(
        "Paid with every monthly payment, on top of it, until the loan is paid off"));
    onceMonth_->setToolTip(QStringLiteral("The number of the payment the one-time extra is paid "
                                          "with: 1 for the first, up to %1 for the last")
                               .arg(start_.loan.years * 12));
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
        connect(box, &QLineEdit::textChanged, this, &ScheduleInputs::changed);
    }
    // Connected only after the ranges are set: a new spin box stands at 0, and setRange() moves it
    // to 1, which would already count as an edit.
    for (QSpinBox* box : {onceMonth_, yearlyMonth_}) {
        connect(box, &QSpinBox::valueChanged, this, &ScheduleInputs::changed);
    }
    // Checked before the connection on the next line, so that taking over the request's choice
    // does not look like a click by the user.
    halfEveryTwoWeeks_->setChecked(start_.loan.halfEveryTwoWeeks);
    connect(halfEveryTwoWeeks_, &QCheckBox::toggled, this, &ScheduleInputs::changed);
    return extrasBox;
}

// Creates the boxes of the right-hand group, fills them from start_, and only then connects them.
// `dialogs` is passed on to the amount boxes for the refusals shown on leaving them.
QGroupBox* ScheduleInputs::makePayments(Dialogs& dialogs) {
    auto* paymentsBox = new QGroupBox(QStringLiteral("Paid with each payment"));
    auto* grid = new QGridLayout(paymentsBox);
    firstMonth_ = new QComboBox(paymentsBox);
    firstMonth_->setObjectName(QStringLiteral("cboFirstMonth"));
    firstMonth_->setAccessibleName(QStringLiteral("Month of the first payment"));
    // The month names stay English, like the other texts here, whatever the system's locale.
    const QLocale english(QLocale::English);
    // Added from January on, so an item's index is its month less one: March is month 3 at index
    // 2. The other methods convert back by adding 1.
    for (int month = 1; month <= 12; ++month) {
        firstMonth_->addItem(english.standaloneMonthName(month));
    }
    firstYear_ = new QSpinBox(paymentsBox);
    firstYear_->setObjectName(QStringLiteral("spnFirstYear"));
    firstYear_->setAccessibleName(QStringLiteral("Year of the first payment"));
    // The range has to come before setValue(): a spin box ends at 99 by default and would cut a
    // year such as 2030 down to that. A year outside this range is likewise moved to its nearest
    // end.
    firstYear_->setRange(kEarliestFirstPayment.year, kLatestFirstPayment.year);
    // The request must carry a first payment, as its month and year are read here without asking
    // whether there is one.
    firstMonth_->setCurrentIndex(start_.firstPayment->month - 1);
    firstYear_->setValue(start_.firstPayment->year);
    taxes_ = FigureWindow::makeAmountBox(paymentsBox, "txtTaxes", QStringLiteral("Taxes a month"));
    insurance_ = FigureWindow::makeAmountBox(paymentsBox, "txtInsurance",
                                             QStringLiteral("Insurance a month"));
    hoa_ = FigureWindow::makeAmountBox(paymentsBox, "txtHoa", QStringLiteral("HOA dues a month"));
    insuranceChoice_ = new QComboBox(paymentsBox);
    insuranceChoice_->setObjectName(QStringLiteral("cboMortgageInsurance"));
    insuranceChoice_->setAccessibleName(QStringLiteral("Mortgage insurance"));
    // In the order of MortgageInsuranceChoice.
    insuranceChoice_->addItems(
        {QStringLiteral("None"), QStringLiteral("Conventional PMI"), QStringLiteral("FHA MIP")});
    pmiRate_ = FigureWindow::makeAmountBox(paymentsBox, "txtPmiRate", QStringLiteral("PMI rate"));
    price_ = FigureWindow::makeAmountBox(paymentsBox, "txtPrice", QStringLiteral("Home's price"));
    askAt80_ = new QCheckBox(QStringLiteral("A&sk to cancel at 80%"));
    askAt80_->setObjectName(QStringLiteral("chkAskAt80"));

    grid->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("Fi&rst payment:"), firstMonth_), 0,
                    0);
    auto* date = new QHBoxLayout();
    date->addWidget(firstMonth_, 1);
    date->addWidget(firstYear_);
    grid->addLayout(date, 0, 1, 1, 3);
    grid->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("&Taxes a month:"), taxes_), 1, 0);
    grid->addWidget(taxes_, 1, 1);
    grid->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("&Insurance:"), insurance_), 1, 2);
    grid->addWidget(insurance_, 1, 3);
    grid->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("&HOA dues a month:"), hoa_), 2, 0);
    grid->addWidget(hoa_, 2, 1);
    grid->addWidget(
        FigureWindow::makeBuddyLabel(QStringLiteral("Mort&gage insurance:"), insuranceChoice_), 3,
        0);
    grid->addWidget(insuranceChoice_, 3, 1, 1, 3);
    grid->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("&PMI rate, % a year:"), pmiRate_),
                    4, 0);
    grid->addWidget(pmiRate_, 4, 1);
    grid->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("Pri&ce:"), price_), 4, 2);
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
    taxes_->setText(FromUtf8(start_.taxes));
    insurance_->setText(FromUtf8(start_.insurance));
    hoa_->setText(FromUtf8(start_.hoa));
    pmiRate_->setText(FromUtf8(start_.pmiRate));
    price_->setText(FromUtf8(start_.price));
    insuranceChoice_->setCurrentIndex(static_cast<int>(start_.mortgageInsurance));
    askAt80_->setChecked(start_.pmiRequestAt80);
    // Called by hand, since the choice is not connected yet, and choosing the item already current
    // would send no signal anyway.
    enableInsuranceBoxes();
    for (const auto& [box, input] :
         {std::pair{taxes_, PaidScheduleInput::Taxes},
          std::pair{insurance_, PaidScheduleInput::Insurance},
          std::pair{hoa_, PaidScheduleInput::Hoa}, std::pair{pmiRate_, PaidScheduleInput::PmiRate},
          std::pair{price_, PaidScheduleInput::Price}}) {
        connect(box, &QLineEdit::textChanged, this, &ScheduleInputs::changed);
        // Refused on leaving it only for what the calculation refuses in
        // this box: a refusal of another input is the figures' note.
        static_cast<AmountField*>(box)->refuseOnLeaving(
            dialogs, [this, input = input](const std::string& text) {
                // The whole request is computed afresh at the time of the call, so the answer
                // reflects the other boxes as they are then, not as they were when connected.
                return PaidScheduleLeaving(ComputePaidSchedule(request()), input, text);
            });
    }
    connect(firstMonth_, &QComboBox::currentIndexChanged, this, &ScheduleInputs::changed);
    connect(firstYear_, &QSpinBox::valueChanged, this, &ScheduleInputs::changed);
    // One lambda rather than two connections, to fix the order: the boxes are turned on or off
    // first, and listeners of changed() then find them in their new state.
    connect(insuranceChoice_, &QComboBox::currentIndexChanged, this, [this] {
        enableInsuranceBoxes();
        emit changed();
    });
    connect(askAt80_, &QCheckBox::toggled, this, &ScheduleInputs::changed);
    return paymentsBox;
}

void ScheduleInputs::showYearlyExtraMonth() {
    // The combo box counts months from 0, the text function is given them from 1. The spin box
    // already holds 1 to 12.
    const QString month =
        FromUtf8(YearlyExtraMonthText(firstMonth_->currentIndex() + 1, yearlyMonth_->value()));
    // The label keeps the brackets; the description below drops the first and last character, so a
    // text of seven characters gives the five from the second on. If the text's form changes, that
    // cut must change with it.
    yearlyCalendarMonth_->setText(month);
    // Read with the box, without the brackets.
    yearlyMonth_->setAccessibleDescription(month.mid(1, month.size() - 2));
}

// None turns all three off, conventional PMI turns all three on, and FHA MIP leaves only the price
// on. Turning a box off does not clear it: its text is there again when the choice goes back, and
// request() still passes it on meanwhile.
void ScheduleInputs::enableInsuranceBoxes() {
    const auto choice = static_cast<MortgageInsuranceChoice>(insuranceChoice_->currentIndex());
    pmiRate_->setEnabled(choice == MortgageInsuranceChoice::ConventionalPmi);
    askAt80_->setEnabled(choice == MortgageInsuranceChoice::ConventionalPmi);
    price_->setEnabled(choice != MortgageInsuranceChoice::None);
}

// Starts from a copy of start_ and overwrites what the boxes cover, so that the rest, such as the
// loan's term, passes through unchanged. Amounts go on as typed text, unparsed: an empty or
// malformed one is left for the calculation to judge.
PaidScheduleRequest ScheduleInputs::request() const {
    PaidScheduleRequest request = start_;
    request.loan.extraMonthly = Utf8(extraMonthly_->text());
    request.loan.extraOnce = {onceMonth_->value(), Utf8(onceAmount_->text())};
    request.loan.extraYearly = {yearlyMonth_->value(), Utf8(yearlyAmount_->text())};
    request.loan.halfEveryTwoWeeks = halfEveryTwoWeeks_->isChecked();
    // Year first, then month: with 2030 and March chosen, index 2 gives {2030, 3}.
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

// Does not check that anything was refused: it names a box for a good result too, so the caller
// has to look at the status first. The pointer still belongs to this widget's group boxes.
QWidget* ScheduleInputs::inputOf(const PaidScheduleResult& result) const {
    // With this status the reason lies one level down, in the result of the inner schedule, and
    // result.input is not consulted. The two extras with a month lead to their amount box, not to
    // the month's spin box.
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
        // The loan itself has no box here, so it falls to the first box of the extras, as does an
        // inner input without a case above.
        case PaidScheduleInput::Loan:
            break;
    }
    return extraMonthly_;
}

// Sets the reason on one box and clears the others in the same pass, so an earlier refusal does
// not linger. Passing null, or a widget outside the list, clears them all.
void ScheduleInputs::describeRefusal(QWidget* refused, const QString& why) {
    for (QWidget* box :
         std::initializer_list<QWidget*>{extraMonthly_, onceAmount_, yearlyAmount_, firstYear_,
                                         taxes_, insurance_, hoa_, pmiRate_, price_}) {
        box->setAccessibleDescription(box == refused ? why : QString());
    }
}

void ScheduleInputs::showUnusedExtras(const QString& note) {
    unused_->setText(note);
    // An empty note hides the label, so that its grid row takes no room for it.
    unused_->setVisible(!note.isEmpty());
}

void ScheduleInputs::focusFirst() {
    extraMonthly_->setFocus(Qt::OtherFocusReason);
}

}  // namespace dwellwise
