#include "screens/what_if/what_if_window.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/what_if/loan_program_table.h"
#include "core/what_if/what_if_csv.h"
#include "core/what_if/what_if_tables.h"
#include "core/what_if/what_if_texts.h"
#include "numbers/number_parse.h"
#include "screens/what_if/loan_programs_section.h"
#include "screens/what_if/text_table_view.h"
#include "screens/what_if/what_if_report.h"
#include "window_kit/amount_field.h"
#include "window_kit/control_table.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/spoken.h"
#include "window_kit/table_keys.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

// Set once by the program before any window opens.
ProgramScheduleOpener& ScheduleOpener() {
    static ProgramScheduleOpener opener;
    return opener;
}

const QString kHoaTip = QStringLiteral(
    "HOA dues, paid every month on top of the mortgage payment: an amount such as 150.00");
const QString kPmiTip = QStringLiteral(
    "Private mortgage insurance in percent of the loan a year, from 0 to 5, such as 0.5: "
    "paid with every monthly payment while the down payment is below 20% of the price");

// Why a full-cost box holds no value the calculation takes yet; empty when
// it does.
QString WaitReason(const QString& hoa, const QString& pmiRate) {
    if (IsNumberBeyondRange(Utf8(hoa))) {
        return QStringLiteral(
            "The HOA dues are too large to calculate: the figures wait for an amount such as "
            "150.00.");
    }
    if (CheckAmountEntry(Utf8(hoa)) != AmountEntryVerdict::Accepted) {
        return QStringLiteral("The figures wait for HOA dues that are an amount, such as 150.00.");
    }
    if (CheckAmountEntry(Utf8(pmiRate)) != AmountEntryVerdict::Accepted ||
        !PmiRateInRange(Utf8(pmiRate))) {
        return QStringLiteral("The figures wait for a PMI rate from 0 to 5 percent, such as 0.5.");
    }
    return {};
}

}  // namespace

WhatIfWindow::WhatIfWindow(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request)
    : FigureWindow(opener, dialogs, QStringLiteral("WhatIfWindow"), QStringLiteral("What If"),
                   QStringLiteral("The comparison could not be exported to %1. %2")),
      request_(request) {
    addHeading(QStringLiteral("What if..."));
    QLabel* used = Sentence("lblValuesUsed", QStringLiteral("Values used"));
    used->setText(FromUtf8(ValuesUsedText(request_.choices, request_.fromStep3, request_.ratios)));
    body()->addWidget(used);

    sections_ = new QTabWidget();
    sections_->setObjectName(QStringLiteral("tabSections"));
    sections_->setAccessibleName(QStringLiteral("Comparisons"));
    addSection(QStringLiteral("&Debts to clear"), &WhatIfWindow::buildDebtsPage,
               &WhatIfWindow::showDebts);
    addSection(QStringLiteral("&Scenarios"), &WhatIfWindow::buildScenariosPage,
               &WhatIfWindow::showScenarios);
    fullCostPage_ = addSection(QStringLiteral("Full &monthly cost"),
                               &WhatIfWindow::buildFullCostPage, &WhatIfWindow::showFullCost);
    programsPage_ =
        addSection(QStringLiteral("Loan p&rograms"), &WhatIfWindow::buildLoanProgramsPage,
                   &WhatIfWindow::showLoanPrograms);
    body()->addWidget(sections_, 1);
    makeBoxes();

    comparison_ = CompareWhatIf(request_);
    makeSection(sections_->currentIndex());
    // The boxes hold the request's HOA dues and PMI rate, and the figures
    // are those of the boxes as they then read.
    {
        const QSignalBlocker hoaQuiet(hoa_), pmiQuiet(pmiRate_);
        hoa_->setText(FromUtf8(request_.hoa));
        pmiRate_->setText(FromUtf8(request_.pmiRate));
    }
    recomputeFullCost();
    showLoanPrograms();
    // The values used are read first; Tab goes on to the sections.
    used->setFocus(Qt::OtherFocusReason);
    fit();
    connect(sections_, &QTabWidget::currentChanged, this, [this](int index) {
        if (makeSection(index)) {
            fit();
        }
    });
    // The section in view is painted with the window's first frame; the
    // others are made right after it.
    afterFirstFrame([this] { makeEverySection(); });
}

QWidget* WhatIfWindow::addSection(const QString& title, void (WhatIfWindow::*build)(QWidget*),
                                  void (WhatIfWindow::*show)()) {
    auto* page = new QWidget();
    sections_->addTab(page, title);
    sectionList_.push_back({page, build, show});
    return page;
}

bool WhatIfWindow::made(const QWidget* page) const {
    return std::any_of(sectionList_.begin(), sectionList_.end(), [page](const Section& section) {
        return section.page == page && section.made;
    });
}

bool WhatIfWindow::makeSection(int index) {
    if (index < 0 || index >= static_cast<int>(sectionList_.size())) {
        return false;
    }
    Section& section = sectionList_[static_cast<std::size_t>(index)];
    if (section.made) {
        return false;
    }
    section.made = true;
    (this->*section.build)(section.page);
    (this->*section.show)();
    if (section.page->isVisible()) {
        // A page made as it is shown: what its layout took in would
        // otherwise appear only once the event loop turns, after a frame
        // without it.
        for (QWidget* child : section.page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
                child->show();
            }
        }
    }
    // A hidden page's changes stop at the page: the sizes the window is
    // fitted to are measured again.
    section.page->updateGeometry();
    sections_->updateGeometry();
    return true;
}

void WhatIfWindow::makeEverySection() {
    bool madeAny = false;
    for (int index = 0; index < static_cast<int>(sectionList_.size()); ++index) {
        madeAny = makeSection(index) || madeAny;
    }
    // The window as large as the sections' figures need, as if they had
    // all been there when it opened.
    if (madeAny) {
        fit();
    }
}

void WhatIfWindow::fit() {
    const QSize before = size();
    fitToScreen(QSize(820, 520), QSize(1000, 640));
    // Pages made after the window was shown may need more room than the one
    // it opened with: where that grows it, it stands where it would have
    // opened at that size, whole on the screen.
    if (isVisible() && size() != before) {
        CentreOnScreen(this);
    }
}

void WhatIfWindow::makeBoxes() {
    hoa_ = makeAmountBox(fullCostPage_, "txtHoa", QStringLiteral("HOA dues per month"));
    pmiRate_ =
        makeAmountBox(fullCostPage_, "txtPmiRate", QStringLiteral("PMI rate, percent a year"));
    hoa_->setToolTip(kHoaTip);
    pmiRate_->setToolTip(kPmiTip);
    for (QLineEdit* box : {hoa_, pmiRate_}) {
        box->setMaximumWidth(120);
        const bool rate = box == pmiRate_;
        static_cast<AmountField*>(box)->refuseOnLeaving(dialogs(), [rate](const std::string& text) {
            return rate ? ReactToLeavingFigureBox(text, PmiRateInRange, &kPmiRateMessage)
                        : ReactToLeavingFigureBox(text);
        });
        // The figures follow the boxes as they are typed: solving takes
        // microseconds.
        connect(box, &QLineEdit::textChanged, this, &WhatIfWindow::recomputeFullCost);
    }
    programs_ = new LoanProgramsSection(dialogs(), request_.programs);
    programs_->setParent(programsPage_);
    connect(programs_, &LoanProgramsSection::changed, this, &WhatIfWindow::showLoanPrograms);
    programs_->offerSchedules(static_cast<bool>(ScheduleOpener()));
    connect(programs_, &LoanProgramsSection::scheduleAsked, this, [this](std::size_t row) {
        // Offered only for the figures shown, which are the boxes' now.
        if (row < comparison_.programs.rows.size() && ScheduleOpener()) {
            ScheduleOpener()(this, dialogs(), comparison_.programs.rows[row], request_);
        }
    });
    // The programs pay the HOA dues of the full-cost box too.
    connect(hoa_, &QLineEdit::textChanged, this, &WhatIfWindow::showLoanPrograms);
}

void WhatIfWindow::buildDebtsPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    rangeNow_ = Sentence("lblRangeNow", QStringLiteral("Home price range now"));
    plan_ = Sentence("lblPlan", QStringLiteral("Debts to clear"));
    debts_ = MakeTable("tblDebts", QStringLiteral("Clearing each line alone"));
    auto* now = new QHBoxLayout();
    now->addWidget(new QLabel(QStringLiteral("Home price range now:")));
    now->addWidget(rangeNow_, 1);
    layout->addLayout(now);
    layout->addWidget(plan_);
    layout->addWidget(makeBuddyLabel(QStringLiteral("Clearing each &line alone:"), debts_));
    layout->addWidget(debts_);
    layout->addStretch(1);
}

void WhatIfWindow::buildScenariosPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    grid_ = MakeTable("tblGrid", QStringLiteral("Home price range by term and APR"));
    guidelines_ = MakeTable("tblGuidelines", QStringLiteral("Guidelines side by side"));
    layout->addWidget(makeBuddyLabel(
        QStringLiteral("Home price range by &term and APR (the current one in bold):"), grid_));
    layout->addWidget(grid_);
    layout->addWidget(makeBuddyLabel(QStringLiteral("&Guidelines side by side:"), guidelines_));
    layout->addWidget(guidelines_);
    auto* note = new QLabel(QStringLiteral(
        "Lender guidelines are common rules of lenders, shown for comparison: 31/43 allows "
        "31% of the income for the mortgage and 43% for the mortgage and debts together; "
        "41 (back-end only) sets only the 41% for both."));
    note->setObjectName(QStringLiteral("lblGuidelinesNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void WhatIfWindow::buildFullCostPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* inputs = new QHBoxLayout();
    inputs->addWidget(makeBuddyLabel(QStringLiteral("&HOA dues per month:"), hoa_));
    inputs->addWidget(hoa_);
    inputs->addSpacing(16);
    inputs->addWidget(
        makeBuddyLabel(QStringLiteral("&PMI, percent of the loan a year:"), pmiRate_));
    inputs->addWidget(pmiRate_);
    auto* calculate = new QPushButton(QStringLiteral("&Calculate"));
    calculate->setObjectName(QStringLiteral("cmdCalculate"));
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, &WhatIfWindow::cmdCalculate_Click);
    inputs->addSpacing(16);
    inputs->addWidget(calculate);
    inputs->addStretch(1);
    layout->addLayout(inputs);

    auto* ranges = new QGridLayout();
    plainRange_ = Sentence("lblPlainRange", QStringLiteral("Home price range, Step 3"));
    fullRange_ = Sentence("lblFullRange", QStringLiteral("Home price range with the full cost"));
    ranges->addWidget(new QLabel(QStringLiteral("Home price range, Step 3:")), 0, 0);
    ranges->addWidget(plainRange_, 0, 1);
    ranges->addWidget(new QLabel(QStringLiteral("Home price range with the full cost:")), 1, 0);
    ranges->addWidget(fullRange_, 1, 1);
    ranges->setColumnStretch(1, 1);
    layout->addLayout(ranges);

    twentyPercent_ = Sentence("lblTwentyPercent", QStringLiteral("Where PMI would begin"));
    layout->addWidget(twentyPercent_);

    breakdown_ =
        MakeTable("tblFullCost", QStringLiteral("The price and its monthly cost at each end"));
    layout->addWidget(
        makeBuddyLabel(QStringLiteral("The price and its monthly cost at each &end:"), breakdown_));
    layout->addWidget(breakdown_);
    auto* note = new QLabel(QStringLiteral(
        "Each price is found as Step 3 finds its own: what the payment leaves after taxes, "
        "insurance, HOA dues and PMI is taken as a loan, the down payment is added and the "
        "price is rounded to the nearest cent, so that with neither HOA dues nor PMI it is "
        "Step 3's price. Each part of the monthly cost is in whole cents, and together they "
        "stay within the payment. PMI is paid while the down payment is below 20% of the "
        "price."));
    note->setObjectName(QStringLiteral("lblFullCostNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void WhatIfWindow::buildLoanProgramsPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(programs_);
}

void WhatIfWindow::showDebts() {
    rangeNow_->setText(FromUtf8(PriceRangeText(comparison_.debts.before)));
    plan_->setText(FromUtf8(ClearingPlanText(comparison_.debts)));
    Fill(debts_, DebtsTable(comparison_.debts));
    // Nine columns within a window of 1024 pixels: the figures' headings
    // break between words, and spare width goes to the creditors' names.
    WrapColumns(debts_, 2, 0);
    StretchColumns(debts_, {1});
    FitHeight(debts_);
}

void WhatIfWindow::showScenarios() {
    showGrid();
    showGuidelines();
}

void WhatIfWindow::showGrid() {
    Fill(grid_, GridTable(comparison_.grid));
    WrapRanges(grid_);
    FitWidth(grid_, false);
    FitHeight(grid_);
}

void WhatIfWindow::showGuidelines() {
    Fill(guidelines_, GuidelinesTable(comparison_.guidelines));
    // The figures' headings break between words, as the debts table's do:
    // room for the scroll bar beside the page, within 1024 pixels.
    WrapColumns(guidelines_, 2, 0);
    StretchColumns(guidelines_, {0});
    FitHeight(guidelines_);
}

void WhatIfWindow::showFullCost() {
    plainRange_->setText(FromUtf8(PriceRangeText(comparison_.debts.before)));
    if (!waitReason_.isEmpty()) {
        fullRange_->setText(waitReason_);
        // Heard as it appears, where the focus is in the box it waits for.
        if (fullRange_->accessibleDescription() != waitReason_) {
            Announce(fullRange_);
        }
        twentyPercent_->clear();
        Fill(breakdown_, FullCostTable(FullCostResult{FullCostStatus::TooLarge, {}, {}}));
    } else {
        fullRange_->setAccessibleDescription(QString());
        fullRange_->setText(
            FromUtf8(FullCostRangeText(comparison_.debts.before, comparison_.fullCost)));
        twentyPercent_->setText(FromUtf8(FullCostNoteText(comparison_.fullCost)));
        Fill(breakdown_, FullCostTable(comparison_.fullCost));
    }
    twentyPercent_->setVisible(!twentyPercent_->text().isEmpty());
    FitHeight(breakdown_);
    StretchColumns(breakdown_, {});
}

void WhatIfWindow::recomputeFullCost() {
    waitReason_ = WaitReason(hoa_->text(), pmiRate_->text());
    if (waitReason_.isEmpty()) {
        request_.hoa = Utf8(hoa_->text());
        request_.pmiRate = Utf8(pmiRate_->text());
        // Only the full cost depends on these boxes.
        comparison_.fullCost = SolveFullCostFor(comparison_, request_.hoa, request_.pmiRate);
    }
    updateOutputs();
    // A section not yet made shows the figures of the boxes when it is.
    if (made(fullCostPage_)) {
        showFullCost();
    }
}

void WhatIfWindow::showLoanPrograms() {
    request_.programs = programs_->choices();
    // The HOA dues as their box reads now, even while the full cost waits
    // for its PMI rate.
    WhatIfRequest asTyped = request_;
    asTyped.hoa = Utf8(hoa_->text());
    comparison_.programs = SolveLoanProgramsFor(asTyped);
    // An empty cash box is where the section starts, not a fault: it says
    // what it needs, and the other sections still go out.
    const LoanProgramsStatus status = comparison_.programs.status;
    programsWaitReason_.clear();
    if (status != LoanProgramsStatus::Calculated && status != LoanProgramsStatus::NeedsCash) {
        // The box the figures wait for is named, where it is one.
        const std::string box = status == LoanProgramsStatus::NotAnAmount
                                    ? LoanProgramsBoxWaitText(asTyped.programs)
                                    : std::string();
        programsWaitReason_ =
            status == LoanProgramsStatus::NotAnAmount &&
                    CheckAmountEntry(asTyped.hoa) != AmountEntryVerdict::Accepted
                ? QStringLiteral(
                      "The figures wait for HOA dues, in Full monthly cost, that are "
                      "an amount, such as 150.00.")
                : FromUtf8(box.empty() ? LoanProgramsStatusText(status) : box);
    }
    updateOutputs();
    programs_->showResult(comparison_.programs, programsWaitReason_);
}

void WhatIfWindow::updateOutputs() {
    // Nothing leaves the window for figures it does not show.
    setOutputsEnabled(waitReason_.isEmpty() && programsWaitReason_.isEmpty());
}

bool WhatIfWindow::checkBox(QLineEdit* box) {
    return static_cast<AmountField*>(box)->checkAsLeft();
}

void WhatIfWindow::cmdCalculate_Click() {
    for (QLineEdit* box : {hoa_, pmiRate_}) {
        if (!checkBox(box)) {
            return;
        }
    }
    recomputeFullCost();
}

std::string WhatIfWindow::csvText() const {
    return WhatIfCsv(request_, comparison_);
}

QString WhatIfWindow::csvName() const {
    return QStringLiteral("What If for %1 a month at %2-%3")
        .arg(FromUtf8(request_.sheet.income))
        .arg(request_.ratios.mortgage)
        .arg(request_.ratios.mortgageAndDebts);
}

QString WhatIfWindow::reportHtml() const {
    return WhatIfReportHtml(request_, comparison_);
}

void SetProgramScheduleOpener(ProgramScheduleOpener opener) {
    ScheduleOpener() = std::move(opener);
}

void OpenWhatIf(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request) {
    WhatIfWindow window(opener, dialogs, request);
    ShowModal(&window);
}

}  // namespace dwellwise
