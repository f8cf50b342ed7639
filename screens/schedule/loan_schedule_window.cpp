#include "screens/schedule/loan_schedule_window.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "core/schedule/schedule_csv.h"
#include "numbers/number_format.h"
#include "screens/schedule/schedule_chart.h"
#include "screens/schedule/schedule_report.h"
#include "screens/schedule/schedule_table.h"
#include "window_kit/control_table.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/text.h"
#include "worksheet/messages.h"

namespace dwellwise {

namespace {

// The summary's figures, in the order shown: name and member.
struct Figure {
    const char* name;
    std::string ScheduleSummary::*text;
};
constexpr Figure kFigures[] = {
    {"Loan", &ScheduleSummary::loan},
    {"APR", &ScheduleSummary::apr},
    {"Term", &ScheduleSummary::term},
    {"Monthly principal and interest", &ScheduleSummary::payment},
    {"Number of payments", &ScheduleSummary::payments},
    {"Total interest", &ScheduleSummary::totalInterest},
    {"Total paid", &ScheduleSummary::totalPaid},
    {"Paid off after", &ScheduleSummary::payoff},
    {"Payment \u00D7 months", &ScheduleSummary::calculatorTotal},
    {"Months saved by the extras", &ScheduleSummary::monthsSaved},
    {"Interest saved by the extras", &ScheduleSummary::interestSaved},
};

}  // namespace

LoanScheduleWindow::LoanScheduleWindow(QWidget* opener, Dialogs& dialogs,
                                       const ScheduleRequest& request, const LoanSchedule& schedule,
                                       const QString& heading)
    : FigureWindow(opener, dialogs, QStringLiteral("LoanScheduleWindow"),
                   QStringLiteral("Loan Schedule"),
                   QStringLiteral("The schedule could not be exported to %1. %2")),
      request_(request),
      schedule_(schedule),
      heading_(heading) {
    setMinimumSize(760, 540);
    resize(980, 680);
    QVBoxLayout* layout = body();
    addHeading(heading_);

    auto* top = new QHBoxLayout();
    auto* summaryBox = new QGroupBox(QStringLiteral("Summary"));
    auto* summary = new QGridLayout(summaryBox);
    int row = 0;
    for (const Figure& figure : kFigures) {
        const QString name = QString::fromUtf8(figure.name);
        QLabel* value = MakeFigureLabel(summaryBox, name);
        value->setObjectName(QStringLiteral("lbl") + name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summary->addWidget(new QLabel(name + QLatin1Char(':')), row, 0);
        summary->addWidget(value, row, 1);
        figures_.emplace_back(value, figure.text);
        ++row;
    }
    note_ = new QLabel();
    note_->setObjectName(QStringLiteral("lblTotalNote"));
    note_->setWordWrap(true);
    summary->addWidget(note_, row, 0, 1, 2);
    top->addWidget(summaryBox, 3);

    auto* extrasBox = new QGroupBox(QStringLiteral("Extra payments"));
    auto* extras = new QGridLayout(extrasBox);
    extraMonthly_ =
        makeAmountBox(extrasBox, "txtExtraMonthly", QStringLiteral("Extra every month"));
    onceMonth_ = new QSpinBox(extrasBox);
    onceMonth_->setObjectName(QStringLiteral("spnOnceMonth"));
    onceMonth_->setAccessibleName(QStringLiteral("Payment number of the one-time extra"));
    onceMonth_->setRange(1, request_.years * 12);
    onceAmount_ = makeAmountBox(extrasBox, "txtExtraOnce", QStringLiteral("One-time extra"));
    yearlyMonth_ = new QSpinBox(extrasBox);
    yearlyMonth_->setObjectName(QStringLiteral("spnYearlyMonth"));
    yearlyMonth_->setAccessibleName(QStringLiteral("Month of the loan year of the yearly extra"));
    yearlyMonth_->setRange(1, 12);
    yearlyAmount_ = makeAmountBox(extrasBox, "txtExtraYearly", QStringLiteral("Yearly extra"));
    extras->addWidget(makeBuddyLabel(QStringLiteral("Extra &every month:"), extraMonthly_), 0, 0);
    extras->addWidget(extraMonthly_, 0, 1, 1, 3);
    extras->addWidget(makeBuddyLabel(QStringLiteral("Extra &once, with payment no."), onceMonth_),
                      1, 0);
    extras->addWidget(onceMonth_, 1, 1);
    extras->addWidget(makeBuddyLabel(QStringLiteral("amo&unt:"), onceAmount_), 1, 2);
    extras->addWidget(onceAmount_, 1, 3);
    extras->addWidget(
        makeBuddyLabel(QStringLiteral("Extra each &year, in its month no."), yearlyMonth_), 2, 0);
    extras->addWidget(yearlyMonth_, 2, 1);
    extras->addWidget(makeBuddyLabel(QStringLiteral("amou&nt:"), yearlyAmount_), 2, 2);
    extras->addWidget(yearlyAmount_, 2, 3);
    auto* recalculate = new QPushButton(QStringLiteral("&Recalculate"), extrasBox);
    recalculate->setObjectName(QStringLiteral("cmdRecalculate"));
    recalculate->setDefault(true);
    connect(recalculate, &QPushButton::clicked, this, &LoanScheduleWindow::cmdRecalculate_Click);
    extras->addWidget(recalculate, 3, 3);
    extras->setRowStretch(4, 1);
    top->addWidget(extrasBox, 2);
    layout->addLayout(top);

    auto* periods = new QHBoxLayout();
    periods->addWidget(new QLabel(QStringLiteral("Show:")));
    auto* byMonth = new QRadioButton(QStringLiteral("By &month"));
    byMonth->setObjectName(QStringLiteral("optByMonth"));
    byYear_ = new QRadioButton(QStringLiteral("By ye&ar"));
    byYear_->setObjectName(QStringLiteral("optByYear"));
    byMonth->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(byMonth);
    group->addButton(byYear_);
    connect(byYear_, &QRadioButton::toggled, this, &LoanScheduleWindow::showPeriod);
    periods->addWidget(byMonth);
    periods->addWidget(byYear_);
    periods->addStretch(1);
    layout->addLayout(periods);

    auto* split = new QSplitter(Qt::Horizontal);
    table_ = new ScheduleTable(this);
    view_ = new QTableView();
    view_->setObjectName(QStringLiteral("tblSchedule"));
    view_->setAccessibleName(QStringLiteral("Schedule"));
    view_->setModel(table_);
    view_->verticalHeader()->hide();
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    // Sized from the widest figure a row can hold (the loan), not by
    // measuring every row: the cells of a 480-row table are written only
    // when they are shown.
    const QFontMetrics metrics(view_->font());
    const int amountWidth =
        metrics.horizontalAdvance(FromUtf8(FormatCentsAsDollars(schedule_.loan))) + 24;
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setColumnWidth(ScheduleTable::Number,
                          metrics.horizontalAdvance(QStringLiteral("0000")) + 24);
    for (int column = ScheduleTable::Payment; column < ScheduleTable::ColumnCount; ++column) {
        view_->setColumnWidth(column, amountWidth);
    }
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(metrics.height() + 8);
    split->addWidget(view_);
    // Made only with the window, which opens on the user's command.
    chart_ = new ScheduleChart();
    split->addWidget(chart_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes(
        {amountWidth * 5 + metrics.horizontalAdvance(QStringLiteral("0000")) + 80, 380});
    layout->addWidget(split, 1);

    showSchedule();
    view_->setFocus(Qt::OtherFocusReason);
}

void LoanScheduleWindow::showSchedule() {
    summary_ = SummarizeSchedule(schedule_);
    for (const auto& [label, text] : figures_) {
        label->setText(FromUtf8(summary_.*text));
    }
    note_->setText(FromUtf8(summary_.totalNote));
    showPeriod();
    chart_->show(schedule_, ScheduleChartDescription(schedule_, summary_));
}

void LoanScheduleWindow::showPeriod() {
    table_->show(schedule_,
                 byYear_->isChecked() ? ScheduleTable::Period::Year : ScheduleTable::Period::Month);
}

void LoanScheduleWindow::cmdRecalculate_Click() {
    ScheduleRequest request = request_;
    request.extraMonthly = Utf8(extraMonthly_->text());
    request.extraOnce = {onceMonth_->value(), Utf8(onceAmount_->text())};
    request.extraYearly = {yearlyMonth_->value(), Utf8(yearlyAmount_->text())};
    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        const UserMessage message = ScheduleRefusalMessage(result);
        dialogs().inform(this, FromUtf8(message.title), FromUtf8(message.text));
        QWidget* refused = extraMonthly_;
        switch (result.input) {
            case ScheduleInput::ExtraOnce:
                refused = onceAmount_;
                break;
            case ScheduleInput::ExtraYearly:
                refused = yearlyAmount_;
                break;
            default:
                break;
        }
        refused->setFocus(Qt::OtherFocusReason);
        return;
    }
    schedule_ = result.schedule;
    showSchedule();
}

std::string LoanScheduleWindow::csvText() const {
    return ScheduleCsv(schedule_);
}

QString LoanScheduleWindow::reportHtml() const {
    return ScheduleReportHtml(heading_, schedule_, summary_);
}

bool OpenLoanSchedule(QWidget* opener, Dialogs& dialogs, const ScheduleRequest& request,
                      const QString& heading) {
    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        const UserMessage message = ScheduleRefusalMessage(result);
        dialogs.inform(opener, FromUtf8(message.title), FromUtf8(message.text));
        return false;
    }
    LoanScheduleWindow window(opener, dialogs, request, result.schedule, heading);
    ShowModal(&window);
    return true;
}

}  // namespace dwellwise
