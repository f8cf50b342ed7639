#include "screens/what_if/what_if_window.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/what_if/what_if_csv.h"
#include "core/what_if/what_if_tables.h"
#include "core/what_if/what_if_texts.h"
#include "screens/what_if/what_if_report.h"
#include "window_kit/amount_field.h"
#include "window_kit/control_table.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/text.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

// What a refused box is set to, as on Step 3.
constexpr std::string_view kRejectedAmount = ".00";

QTableWidget* MakeTable(const char* name, const QString& accessibleName) {
    auto* table = new QTableWidget();
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    // Keyboard users move from cell to cell with the arrows; Tab leaves.
    table->setTabKeyNavigation(false);
    return table;
}

// Fills `view` with `table`; numbers are right-aligned, names left; the
// marked cell is bold and says so to assistive tools.
void Fill(QTableWidget* view, const TextTable& table) {
    view->clear();
    view->setColumnCount(static_cast<int>(table.header.size()));
    view->setRowCount(static_cast<int>(table.rows.size()));
    QStringList header;
    for (const std::string& name : table.header) {
        header << FromUtf8(name);
    }
    view->setHorizontalHeaderLabels(header);
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const std::vector<std::string>& row = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const QString text = FromUtf8(row[static_cast<std::size_t>(c)]);
            auto* item = new QTableWidgetItem(text);
            const bool figure = text.startsWith(QLatin1Char('$')) ||
                                text.startsWith(QLatin1Char('+')) ||
                                text.startsWith(QLatin1Char('-'));
            item->setTextAlignment(figure ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
            if (r == table.markedRow && c == table.markedColumn) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(view->palette().highlight().color().lighter(170));
                item->setData(Qt::AccessibleTextRole,
                              QStringLiteral("Current term and APR: ") + text);
            }
            view->setItem(r, c, item);
        }
    }
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
}

// The table no taller than its rows, so the space below goes to the page;
// a table with many rows scrolls within the page's height.
void FitHeight(QTableWidget* view) {
    int height = view->horizontalHeader()->sizeHint().height() + 2 * view->frameWidth();
    for (int r = 0; r < view->rowCount(); ++r) {
        height += view->rowHeight(r);
    }
    if (view->horizontalScrollBar()->isVisible()) {
        height += view->horizontalScrollBar()->sizeHint().height();
    }
    view->setMaximumHeight(height);
}

// The columns share the width the table has, each at least as wide as its
// texts.
void StretchColumns(QTableWidget* view, std::initializer_list<int> columns) {
    for (int column : columns) {
        view->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
}

QLabel* Sentence(const char* name, const QString& accessibleName) {
    auto* label = MakeFigureLabel(nullptr, accessibleName);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab stops on it, so that a screen reader reads it as the focus
    // arrives and the keyboard can select and copy it.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

}  // namespace

WhatIfWindow::WhatIfWindow(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request)
    : FigureWindow(opener, dialogs, QStringLiteral("WhatIfWindow"), QStringLiteral("What If"),
                   QStringLiteral("The comparison could not be exported to %1. %2")),
      request_(request) {
    setMinimumSize(820, 520);
    resize(1000, 640);
    addHeading(QStringLiteral("What if..."));
    QLabel* used = Sentence("lblValuesUsed", QStringLiteral("Values used"));
    used->setText(FromUtf8(ChoicesText(request_.choices, request_.fromStep3)) +
                  QStringLiteral(" Debt guideline %1/%2.")
                      .arg(request_.ratios.mortgage)
                      .arg(request_.ratios.mortgageAndDebts));
    body()->addWidget(used);

    auto* sections = new QTabWidget();
    sections->setObjectName(QStringLiteral("tabSections"));
    sections->setAccessibleName(QStringLiteral("Comparisons"));
    sections->addTab(makeDebtsPage(), QStringLiteral("&Debts to clear"));
    sections->addTab(makeScenariosPage(), QStringLiteral("&Scenarios"));
    sections->addTab(makeFullCostPage(), QStringLiteral("Full &monthly cost"));
    body()->addWidget(sections, 1);

    comparison_ = CompareWhatIf(request_);
    showComparison();
    sections->setFocus(Qt::OtherFocusReason);
}

QWidget* WhatIfWindow::makeDebtsPage() {
    auto* page = new QWidget();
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
    return page;
}

QWidget* WhatIfWindow::makeScenariosPage() {
    auto* page = new QWidget();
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
    return page;
}

QWidget* WhatIfWindow::makeFullCostPage() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    auto* inputs = new QHBoxLayout();
    hoa_ = makeAmountBox(page, "txtHoa", QStringLiteral("HOA dues per month"));
    pmiRate_ = makeAmountBox(page, "txtPmiRate", QStringLiteral("PMI rate, percent a year"));
    for (QLineEdit* box : {hoa_, pmiRate_}) {
        box->setMaximumWidth(120);
        connect(static_cast<AmountField*>(box), &AmountField::left, this,
                [this, box] { checkBox(box); });
    }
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

    breakdown_ = MakeTable("tblFullCost", QStringLiteral("The monthly cost at each end"));
    layout->addWidget(makeBuddyLabel(QStringLiteral("The monthly cost at each &end:"), breakdown_));
    layout->addWidget(breakdown_);
    auto* note = new QLabel(QStringLiteral(
        "Each price is the highest whose principal and interest, taxes, insurance, HOA dues "
        "and PMI together fit that end of the payment range. PMI is paid while the down "
        "payment is below 20% of the price. With neither, a price can be a cent below "
        "Step 3's, which is rounded to the nearest cent rather than kept within the "
        "payment."));
    note->setObjectName(QStringLiteral("lblFullCostNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

void WhatIfWindow::showComparison() {
    showDebts();
    showGrid();
    showGuidelines();
    showFullCost();
}

void WhatIfWindow::showDebts() {
    rangeNow_->setText(FromUtf8(PriceRangeText(comparison_.debts.before)));
    plan_->setText(FromUtf8(ClearingPlanText(comparison_.debts)));
    Fill(debts_, DebtsTable(comparison_.debts));
    StretchColumns(debts_, {1});
    FitHeight(debts_);
}

void WhatIfWindow::showGrid() {
    Fill(grid_, GridTable(comparison_.grid));
    for (int column = 1; column < grid_->columnCount(); ++column) {
        StretchColumns(grid_, {column});
    }
    FitHeight(grid_);
}

void WhatIfWindow::showGuidelines() {
    Fill(guidelines_, GuidelinesTable(comparison_.guidelines));
    StretchColumns(guidelines_, {4});
    FitHeight(guidelines_);
}

void WhatIfWindow::showFullCost() {
    plainRange_->setText(FromUtf8(PriceRangeText(comparison_.debts.before)));
    fullRange_->setText(
        FromUtf8(FullCostRangeText(comparison_.debts.before, comparison_.fullCost)));
    Fill(breakdown_, FullCostTable(comparison_.fullCost));
    FitHeight(breakdown_);
    int width = 2 * breakdown_->frameWidth();
    for (int column = 0; column < breakdown_->columnCount(); ++column) {
        width += breakdown_->columnWidth(column);
    }
    breakdown_->setMaximumWidth(width);
}

bool WhatIfWindow::checkBox(QLineEdit* box) {
    if (checking_) {
        return true;
    }
    const LeaveFieldReaction reaction = ReactToLeaving(Utf8(box->text()), kRejectedAmount);
    if (!reaction.message) {
        return true;
    }
    QScopedValueRollback guard(checking_, true);
    dialogs().inform(this, FromUtf8(reaction.message->title), FromUtf8(reaction.message->text));
    box->setText(FromUtf8(reaction.replacement));
    box->setFocus(Qt::OtherFocusReason);
    // The click that left the box is not carried out: the user answered
    // the message instead.
    SwallowPendingMousePress(this);
    return false;
}

void WhatIfWindow::cmdCalculate_Click() {
    for (QLineEdit* box : {hoa_, pmiRate_}) {
        if (!checkBox(box)) {
            return;
        }
    }
    request_.hoa = Utf8(hoa_->text());
    request_.pmiRate = Utf8(pmiRate_->text());
    // Only the full cost depends on these boxes.
    comparison_.fullCost = SolveFullCostFor(request_, comparison_.debts.before);
    showFullCost();
}

std::string WhatIfWindow::csvText() const {
    return WhatIfCsv(request_, comparison_);
}

QString WhatIfWindow::reportHtml() const {
    return WhatIfReportHtml(request_, comparison_);
}

void OpenWhatIf(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request) {
    WhatIfWindow window(opener, dialogs, request);
    ShowModal(&window);
}

}  // namespace dwellwise
