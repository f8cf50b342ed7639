#include "screens/what_if/loan_programs_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/what_if/loan_program_table.h"
#include "numbers/amount.h"
#include "screens/what_if/box_checks.h"
#include "screens/what_if/text_table_view.h"
#include "window_kit/amount_field.h"
#include "window_kit/figure_window.h"
#include "window_kit/spoken.h"
#include "window_kit/text.h"

namespace dwellwise {
namespace {

static_assert(kMostClosingPercent == 20, "the message names the highest closing costs");
constexpr UserMessage kClosingPercentMessage{
    kErrorTitle, "THE CLOSING COSTS MUST BE FROM 0 TO 20 PERCENT OF THE PRICE!"};

bool ClosingPercentInRange(const std::string& text) {
    const double percent = ReadAmount(text);
    return percent >= 0 && percent <= kMostClosingPercent;
}

// A program's column at least this many characters wide: about a figure
// of a million dollars.
constexpr int kLeastColumnCharacters = 16;

const QString kCashTip = QStringLiteral(
    "The cash you have for the down payment and the closing costs together: an amount such as "
    "25000.00. The closing costs are paid from it first; what is left is the down payment.");
const QString kClosingTip = QStringLiteral(
    "Closing costs in percent of the price, from 0 to 20, such as 3: paid in cash at closing");
// The FHA ratios that need a score of 580 or more: "40/50".
std::string RatiosNeedingScore580() {
    for (const ProgramGuideline& guideline : ProgramGuidelines()) {
        if (guideline.needsScoreFrom580) {
            return RatiosCaption(guideline.housing, guideline.total);
        }
    }
    return {};
}

// The figures of the two tips are those of the rules table.
const QString kScoreTip = FromUtf8(
    "Your credit score: FHA asks " +
    PermilleAsPercent(SmallestDownPermille(LoanProgram::Fha, false, CreditScore::From500To579)) +
    " down from 500 to 579, and its " + RatiosNeedingScore580() + " guideline needs 580 or more");
const QString kFirstTimeTip = FromUtf8(
    "Checked for a first-time buyer, whose smallest conventional down payment is " +
    PermilleAsPercent(SmallestDownPermille(LoanProgram::Conventional, true, CreditScore::From580)) +
    " of the price; otherwise it is " +
    PermilleAsPercent(
        SmallestDownPermille(LoanProgram::Conventional, false, CreditScore::From580)));
const QString kVaTip = QStringLiteral(
    "The VA funding fee, added to the loan: its first use, a later use, or exempt (such as "
    "for a service-connected disability), which pays none");
const QString kDownPaymentNote = QStringLiteral(
    "Each program's down payment is what the cash leaves after its closing costs; Step 3's "
    "down payment is not used here.");
const QString kPmiTip = QStringLiteral(
    "Conventional private mortgage insurance in percent of the loan a year, from 0 to 5, such "
    "as 0.5: an example, for lenders set it by the score and the down payment. It is paid "
    "while the loan is above 80% of the price.");

}  // namespace

LoanProgramsSection::LoanProgramsSection(Dialogs& dialogs, const LoanProgramChoices& start) {
    auto* layout = new QVBoxLayout(this);

    cash_ = FigureWindow::makeAmountBox(this, "txtCash",
                                        QStringLiteral("Cash for down payment and closing"));
    closingPercent_ = FigureWindow::makeAmountBox(
        this, "txtClosingPercent",
        QStringLiteral("Closing costs, percent of the price, an example"));
    score_ = new QComboBox(this);
    score_->setObjectName(QStringLiteral("cboCreditScore"));
    score_->setAccessibleName(QStringLiteral("Credit score"));
    score_->addItem(QStringLiteral("580 or more"), static_cast<int>(CreditScore::From580));
    score_->addItem(QStringLiteral("500 to 579"), static_cast<int>(CreditScore::From500To579));
    firstTimeBuyer_ = new QCheckBox(QStringLiteral("First-time &buyer"), this);
    firstTimeBuyer_->setObjectName(QStringLiteral("chkFirstTimeBuyer"));
    firstTimeBuyer_->setAccessibleName(QStringLiteral("First-time buyer"));
    vaUse_ = new QComboBox(this);
    vaUse_->setObjectName(QStringLiteral("cboVaFundingFee"));
    vaUse_->setAccessibleName(QStringLiteral("VA funding fee"));
    vaUse_->addItem(QStringLiteral("First use"), static_cast<int>(VaUse::First));
    vaUse_->addItem(QStringLiteral("Later use"), static_cast<int>(VaUse::Later));
    vaUse_->addItem(QStringLiteral("Exempt"), static_cast<int>(VaUse::Exempt));
    pmiRate_ = FigureWindow::makeAmountBox(
        this, "txtConventionalPmiRate",
        QStringLiteral("Conventional PMI rate, percent of the loan a year, an example"));
    cash_->setToolTip(kCashTip);
    closingPercent_->setToolTip(kClosingTip);
    score_->setToolTip(kScoreTip);
    firstTimeBuyer_->setToolTip(kFirstTimeTip);
    vaUse_->setToolTip(kVaTip);
    pmiRate_->setToolTip(kPmiTip);

    // The boxes start as the window was asked to open them.
    cash_->setText(FromUtf8(start.cash));
    closingPercent_->setText(FromUtf8(start.closingPercent));
    score_->setCurrentIndex(score_->findData(static_cast<int>(start.score)));
    firstTimeBuyer_->setChecked(start.firstTimeBuyer);
    vaUse_->setCurrentIndex(vaUse_->findData(static_cast<int>(start.vaUse)));
    pmiRate_->setText(FromUtf8(start.conventionalPmiRate));

    for (QLineEdit* box : {cash_, closingPercent_, pmiRate_}) {
        box->setMaximumWidth(120);
        const auto inRange = box == closingPercent_ ? ClosingPercentInRange
                             : box == pmiRate_      ? PmiRateInRange
                                                    : nullptr;
        const UserMessage* outOfRange = box == closingPercent_ ? &kClosingPercentMessage
                                        : box == pmiRate_      ? &kPmiRateMessage
                                                               : nullptr;
        static_cast<AmountField*>(box)->refuseOnLeaving(
            dialogs, [inRange, outOfRange](const std::string& text) {
                return ReactToLeavingFigureBox(text, inRange, outOfRange);
            });
        // As in the full cost, the figures follow the boxes as typed.
        connect(box, &QLineEdit::textChanged, this, &LoanProgramsSection::changed);
    }
    connect(score_, &QComboBox::currentIndexChanged, this, &LoanProgramsSection::changed);
    connect(vaUse_, &QComboBox::currentIndexChanged, this, &LoanProgramsSection::changed);
    connect(firstTimeBuyer_, &QCheckBox::toggled, this, &LoanProgramsSection::changed);

    // Two pairs a row, in the order Tab takes them: the cash and what it
    // pays first, then who the buyer is, then the fees.
    auto* boxes = new QGridLayout();
    boxes->addWidget(
        FigureWindow::makeBuddyLabel(QStringLiteral("C&ash for down payment and closing:"), cash_),
        0, 0);
    boxes->addWidget(cash_, 0, 1);
    boxes->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("Cl&osing costs, % of price:"),
                                                  closingPercent_),
                     0, 3);
    // 3% is an example, as the PMI rate is: closing costs commonly run from
    // 2% to 5% of the price.
    auto* closing = new QHBoxLayout();
    closing->addWidget(closingPercent_);
    closing->addWidget(new QLabel(QStringLiteral("(an example)")));
    boxes->addLayout(closing, 0, 4);
    boxes->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("Cred&it score:"), score_), 1, 0);
    boxes->addWidget(score_, 1, 1);
    boxes->addWidget(firstTimeBuyer_, 1, 3, 1, 2);
    boxes->addWidget(FigureWindow::makeBuddyLabel(QStringLiteral("&VA funding fee:"), vaUse_), 2,
                     0);
    boxes->addWidget(vaUse_, 2, 1);
    boxes->addWidget(
        FigureWindow::makeBuddyLabel(QStringLiteral("Co&nventional PMI rate, % a year:"), pmiRate_),
        2, 3);
    auto* pmi = new QHBoxLayout();
    pmi->addWidget(pmiRate_);
    pmi->addWidget(new QLabel(QStringLiteral("(an example)")));
    boxes->addLayout(pmi, 2, 4);
    boxes->setColumnMinimumWidth(2, 16);
    boxes->setColumnStretch(5, 1);
    layout->addLayout(boxes);
    // Step 3 has a down payment box of its own; here the cash decides it.
    auto* downPayment = new QLabel(kDownPaymentNote);
    downPayment->setObjectName(QStringLiteral("lblDownPaymentNote"));
    downPayment->setWordWrap(true);
    layout->addWidget(downPayment);
    cash_->setAccessibleDescription(kDownPaymentNote);

    calculate_ = new QPushButton(QStringLiteral("Calc&ulate"));
    calculate_->setObjectName(QStringLiteral("cmdCalculatePrograms"));
    connect(calculate_, &QPushButton::clicked, this, [this] {
        if (checkBoxes()) {
            emit changed();
        }
    });
    // A program's schedule as it will be paid: its loan, mortgage insurance,
    // taxes, insurance and HOA dues carried over.
    scheduleOf_ = new QComboBox();
    scheduleOf_->setObjectName(QStringLiteral("cboScheduleProgram"));
    scheduleOf_->setAccessibleName(QStringLiteral("Schedule of"));
    // As wide as the longest program's name: its items come with the figures.
    scheduleOf_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    scheduleOf_->setToolTip(
        QStringLiteral("The program whose loan the schedule shows: those with a price and a loan"));
    showSchedule_ = new QPushButton(QStringLiteral("Sho&w schedule"));
    showSchedule_->setObjectName(QStringLiteral("cmdShowSchedule"));
    showSchedule_->setToolTip(QStringLiteral(
        "The loan schedule of the program chosen, as it will be paid: its loan with any "
        "financed fee, its mortgage insurance and when it ends, taxes, insurance and HOA dues"));
    // The user's choice, kept while the figures change under it.
    connect(scheduleOf_, &QComboBox::activated, this,
            [this](int index) { chosenProgram_ = scheduleOf_->itemData(index).toLongLong(); });
    connect(showSchedule_, &QPushButton::clicked, this, [this] {
        if (scheduleOf_->currentIndex() >= 0) {
            emit scheduleAsked(scheduleOf_->currentData().toULongLong());
        }
    });
    auto* commands = new QHBoxLayout();
    commands->addWidget(calculate_);
    commands->addSpacing(16);
    // H is HOA dues' key in Full monthly cost, whose boxes are not shown
    // with this section: one key, one control, in each section.
    scheduleLabel_ = new QLabel(QStringLiteral("Sc&hedule of:"));
    scheduleLabel_->setBuddy(scheduleOf_);
    commands->addWidget(scheduleLabel_);
    commands->addWidget(scheduleOf_);
    commands->addWidget(showSchedule_);
    commands->addStretch(1);
    layout->addLayout(commands);

    status_ = Sentence("lblProgramsStatus", QStringLiteral("What the loan programs need"));
    layout->addWidget(status_);

    table_ = MakeTable("tblLoanPrograms", QStringLiteral("The loan programs side by side"));
    layout->addWidget(
        FigureWindow::makeBuddyLabel(QStringLiteral("The programs side b&y side:"), table_));
    layout->addWidget(table_);

    for (const auto& [name, text] :
         {std::pair{"lblProgramsDisclaimer", LoanProgramsDisclaimer()},
          std::pair{"lblMortgageInsuranceRules", MortgageInsuranceRulesText()}}) {
        auto* note = new QLabel(FromUtf8(text));
        note->setObjectName(QString::fromLatin1(name));
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addStretch(1);
}

LoanProgramChoices LoanProgramsSection::choices() const {
    LoanProgramChoices choices;
    choices.cash = Utf8(cash_->text());
    choices.closingPercent = Utf8(closingPercent_->text());
    choices.score = static_cast<CreditScore>(score_->currentData().toInt());
    choices.firstTimeBuyer = firstTimeBuyer_->isChecked();
    choices.vaUse = static_cast<VaUse>(vaUse_->currentData().toInt());
    choices.conventionalPmiRate = Utf8(pmiRate_->text());
    return choices;
}

void LoanProgramsSection::showResult(const LoanProgramsResult& result, const QString& wait) {
    const QString status = wait.isEmpty() ? FromUtf8(LoanProgramsStatusText(result.status)) : wait;
    status_->setText(status);
    status_->setVisible(!status.isEmpty());
    // What the figures wait for is heard as it appears, once.
    if (wait.isEmpty()) {
        status_->setAccessibleDescription(QString());
    } else if (status_->accessibleDescription() != wait) {
        Announce(status_);
    }
    // Only figures the boxes hold now are offered, and only a loan has a
    // schedule; the program the user chose is chosen again whenever it is
    // offered, also after figures that did not offer it.
    scheduleOf_->clear();
    const TextTable table = LoanProgramsTable(result);
    if (wait.isEmpty()) {
        for (std::size_t row = 0; row < result.rows.size(); ++row) {
            const ProgramRow& program = result.rows[row];
            if (program.noPrice == NoPrice::None && program.totalLoan > 0) {
                scheduleOf_->addItem(FromUtf8(table.header[row + 1]),
                                     QVariant::fromValue<qulonglong>(row));
            }
        }
    }
    if (const int again = scheduleOf_->findData(
            QVariant::fromValue<qulonglong>(static_cast<qulonglong>(chosenProgram_)));
        chosenProgram_ >= 0 && again >= 0) {
        scheduleOf_->setCurrentIndex(again);
    }
    const bool any = scheduleOf_->count() > 0;
    scheduleOf_->setEnabled(any);
    showSchedule_->setEnabled(any);
    // Without figures the table keeps its headings, the programs' names.
    Fill(table_, table);
    // Each program's cell names the rule behind it and the rule's date.
    const std::vector<ProgramFigure> figures = LoanProgramFigures(result, FigureStyle::Shown);
    for (int r = 0; r < table_->rowCount() && r < static_cast<int>(figures.size()); ++r) {
        const std::vector<std::string>& sources = figures[static_cast<std::size_t>(r)].sources;
        for (int c = 1; c < table_->columnCount() && c <= static_cast<int>(sources.size()); ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            const std::string& source = sources[static_cast<std::size_t>(c - 1)];
            if (item == nullptr) {
                continue;
            }
            // A screen reader hears the tooltip's rule and date as the
            // cell's description.
            if (!source.empty()) {
                item->setToolTip(FromUtf8(source));
                item->setData(Qt::AccessibleDescriptionRole, FromUtf8(source));
            }
        }
    }
    // Five programs side by side within the window: a note wraps in its
    // cell rather than widen its program's column.
    WrapColumns(table_, 1, kLeastColumnCharacters);
    FitHeight(table_);
}

void LoanProgramsSection::offerSchedules(bool offered) {
    for (QWidget* control :
         {static_cast<QWidget*>(scheduleLabel_), static_cast<QWidget*>(scheduleOf_),
          static_cast<QWidget*>(showSchedule_)}) {
        control->setVisible(offered);
    }
}

bool LoanProgramsSection::checkBox(QLineEdit* box) {
    return static_cast<AmountField*>(box)->checkAsLeft();
}

bool LoanProgramsSection::checkBoxes() {
    for (QLineEdit* box : {cash_, closingPercent_, pmiRate_}) {
        if (!checkBox(box)) {
            return false;
        }
    }
    return true;
}

void LoanProgramsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!calculate_->isDefault()) {
        otherDefault_ = nullptr;
        for (QPushButton* button : window()->findChildren<QPushButton*>()) {
            if (button->isDefault()) {
                otherDefault_ = button;
            }
        }
        calculate_->setDefault(true);
    }
}

void LoanProgramsSection::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Making the other button the default again takes it from this one.
    if (otherDefault_ != nullptr) {
        otherDefault_->setDefault(true);
    } else {
        calculate_->setDefault(false);
    }
}

}  // namespace dwellwise
