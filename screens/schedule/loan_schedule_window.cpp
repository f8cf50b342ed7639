#include "screens/schedule/loan_schedule_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QChart>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "core/schedule/schedule_csv.h"
#include "numbers/number_format.h"
#include "screens/schedule/schedule_chart.h"
#include "screens/schedule/schedule_report.h"
#include "screens/schedule/schedule_table.h"
#include "window_kit/control_table.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/table_keys.h"
#include "window_kit/text.h"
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
    QVBoxLayout* layout = body();
    addHeading(heading_);

    auto* top = new QHBoxLayout();
    summaryBox_ = new QGroupBox(QStringLiteral("Summary"));
    auto* summary = new QGridLayout(summaryBox_);
    // The lines are named when they are filled: one of them is named for
    // what the extras make of it.
    const std::size_t lineCount = SummaryLines(ScheduleSummary{}).size();
    for (std::size_t row = 0; row < lineCount; ++row) {
        auto* name = new QLabel(summaryBox_);
        QLabel* value = MakeFigureLabel(summaryBox_, QString());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summary->addWidget(name, static_cast<int>(row), 0);
        summary->addWidget(value, static_cast<int>(row), 1);
        lines_.emplace_back(name, value);
    }
    note_ = new QLabel();
    note_->setObjectName(QStringLiteral("lblTotalNote"));
    note_->setWordWrap(true);
    summary->addWidget(note_, static_cast<int>(lineCount), 0, 1, 3);
    // Spare width goes after the figures, so that each stays beside its name.
    summary->setColumnStretch(2, 1);
    top->addWidget(summaryBox_, 3);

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
    // Said beside the boxes, where the user is typing.
    waiting_ = new QLabel(extrasBox);
    waiting_->setObjectName(QStringLiteral("lblWaiting"));
    waiting_->setWordWrap(true);
    waiting_->setTextFormat(Qt::PlainText);
    QFont bold = waiting_->font();
    bold.setBold(true);
    waiting_->setFont(bold);
    waiting_->hide();
    extras->addWidget(waiting_, 3, 0, 1, 4);
    unused_ = new QLabel(extrasBox);
    unused_->setObjectName(QStringLiteral("lblUnusedExtras"));
    unused_->setWordWrap(true);
    unused_->setTextFormat(Qt::PlainText);
    extras->addWidget(unused_, 4, 0, 1, 4);
    extras->setRowStretch(5, 1);

    extraMonthly_->setToolTip(QStringLiteral(
        "Paid with every monthly payment, on top of it, until the loan is paid off"));
    onceMonth_->setToolTip(QStringLiteral("The number of the payment the one-time extra is paid "
                                          "with: 1 for the first, up to %1 for the last")
                               .arg(request_.years * 12));
    onceAmount_->setToolTip(
        QStringLiteral("Paid once, on top of the payment with the number at the left"));
    yearlyMonth_->setToolTip(QStringLiteral(
        "The month of each loan year the yearly extra is paid in: 1 to 12, where 1 is the "
        "first payment of the year"));
    yearlyAmount_->setToolTip(QStringLiteral(
        "Paid every year, on top of the payment of the month at the left, until the loan is "
        "paid off"));
    for (QLineEdit* box : {extraMonthly_, onceAmount_, yearlyAmount_}) {
        connect(box, &QLineEdit::textChanged, this, &LoanScheduleWindow::recompute);
    }
    for (QSpinBox* box : {onceMonth_, yearlyMonth_}) {
        connect(box, &QSpinBox::valueChanged, this, &LoanScheduleWindow::recompute);
    }
    top->addWidget(extrasBox, 2);
    layout->addLayout(top);

    auto* periods = new QHBoxLayout();
    periods->addWidget(new QLabel(QStringLiteral("Show:")));
    auto* byMonth = new QRadioButton(QStringLiteral("By &month"));
    byMonth->setObjectName(QStringLiteral("optByMonth"));
    byYear_ = new QRadioButton(QStringLiteral("By ye&ar"));
    byYear_->setObjectName(QStringLiteral("optByYear"));
    byMonth->setChecked(true);
    byMonth->setToolTip(QStringLiteral("One row for each payment"));
    byYear_->setToolTip(
        QStringLiteral("One row for each year of the loan: the sums of its "
                       "payments, and the balance at its end"));
    auto* group = new QButtonGroup(this);
    group->addButton(byMonth);
    group->addButton(byYear_);
    connect(byYear_, &QRadioButton::toggled, this, &LoanScheduleWindow::showPeriod);
    periods->addWidget(byMonth);
    periods->addWidget(byYear_);
    periods->addStretch(1);
    layout->addLayout(periods);

    split_ = new QSplitter(Qt::Horizontal);
    QSplitter* split = split_;
    table_ = new ScheduleTable(this);
    view_ = new QTableView();
    view_->setObjectName(QStringLiteral("tblSchedule"));
    view_->setAccessibleName(QStringLiteral("Schedule"));
    view_->setModel(table_);
    view_->verticalHeader()->hide();
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    // Sized from the widest figure a row can hold (a year's payments are at
    // most the total paid), not by measuring every row: the cells of a
    // 480-row table are written only when they are shown. A heading wider
    // than its figures widens its column.
    const QFontMetrics metrics(view_->font());
    const QFontMetrics headingMetrics(view_->horizontalHeader()->font());
    const int amountWidth =
        metrics.horizontalAdvance(
            FromUtf8(FormatCentsAsDollars(std::max(schedule_.loan, schedule_.totalPaid)))) +
        24;
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setColumnWidth(ScheduleTable::Number,
                          std::max({metrics.horizontalAdvance(QStringLiteral("0000")) + 24,
                                    headingMetrics.horizontalAdvance(QStringLiteral("Year")) + 24,
                                    view_->horizontalHeader()->sectionSizeHint(0)}));
    for (int column = ScheduleTable::Payment; column < ScheduleTable::ColumnCount; ++column) {
        view_->setColumnWidth(
            column, std::max(amountWidth, view_->horizontalHeader()->sectionSizeHint(column)));
    }
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(metrics.height() + 8);
    UseTableKeys(view_);
    // Every column shows whole, beside the scroll bar the rows need; the
    // window's contents scroll instead where the screen is narrower.
    view_->setMinimumWidth(view_->horizontalHeader()->length() + 2 * view_->frameWidth() +
                           view_->verticalScrollBar()->sizeHint().width());
    view_->setMinimumHeight(view_->horizontalHeader()->sizeHint().height() +
                            6 * view_->verticalHeader()->defaultSectionSize());
    split->addWidget(view_);
    // Building, laying out and drawing the chart's lines takes about as
    // long as the rest of the window: the window is painted first, with the
    // chart's room kept, and the lines are built, put in the room and drawn
    // right after (placeChart), in the next frame.
    chart_ = new ScheduleChart(this);
    chart_->hide();
    split->addWidget(new ChartRoom(chart_));
    view_->viewport()->installEventFilter(this);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({view_->minimumWidth(), 380});
    layout->addWidget(split, 1);

    showSchedule();
    extraMonthly_->setFocus(Qt::OtherFocusReason);
    fitToScreen(QSize(760, 540), QSize(980, 680));
}

void LoanScheduleWindow::showSchedule() {
    summary_ = SummarizeSchedule(schedule_);
    const std::vector<SummaryLine> lines = SummaryLines(summary_);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const QString name = FromUtf8(lines[row].name);
        auto [nameLabel, value] = lines_[row];
        nameLabel->setText(name + QLatin1Char(':'));
        value->setObjectName(QStringLiteral("lbl") + name);
        value->setAccessibleName(name);
        value->setText(FromUtf8(lines[row].value));
    }
    note_->setText(FromUtf8(summary_.totalNote));
    unused_->setText(FromUtf8(summary_.unusedNote));
    unused_->setVisible(!summary_.unusedNote.empty());
    showPeriod();
    if (chartPlaced()) {
        chart_->setSchedule(schedule_, ScheduleChartDescription(schedule_, summary_));
    }
}

bool LoanScheduleWindow::chartPlaced() const {
    return split_->indexOf(chart_) >= 0;
}

void LoanScheduleWindow::placeChart() const {
    if (chartPlaced()) {
        return;
    }
    delete split_->replaceWidget(1, chart_);
    chart_->setVisible(true);
    chart_->setSchedule(schedule_, ScheduleChartDescription(schedule_, summary_));
}

bool LoanScheduleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == view_->viewport()) {
        // The table is being painted with the window's first frame: the
        // chart follows once the event loop turns.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { placeChart(); });
    }
    return FigureWindow::eventFilter(watched, event);
}

void LoanScheduleWindow::showPeriod() {
    table_->setSchedule(schedule_, byYear_->isChecked() ? ScheduleTable::Period::Year
                                                        : ScheduleTable::Period::Month);
}

void LoanScheduleWindow::recompute() {
    ScheduleRequest request = request_;
    request.extraMonthly = Utf8(extraMonthly_->text());
    request.extraOnce = {onceMonth_->value(), Utf8(onceAmount_->text())};
    request.extraYearly = {yearlyMonth_->value(), Utf8(yearlyAmount_->text())};
    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        QLineEdit* refused = result.input == ScheduleInput::ExtraOnce     ? onceAmount_
                             : result.input == ScheduleInput::ExtraYearly ? yearlyAmount_
                                                                          : extraMonthly_;
        setWaiting(
            refused,
            QStringLiteral("The figures wait for \u201C%1\u201D to be an amount: %2")
                .arg(refused->accessibleName(), FromUtf8(ScheduleRefusalMessage(result).text)));
        return;
    }
    schedule_ = result.schedule;
    showSchedule();
    setWaiting(nullptr, {});
}

void LoanScheduleWindow::setWaiting(QLineEdit* refused, const QString& why) {
    const bool waiting = refused != nullptr;
    waiting_->setText(why);
    waiting_->setAccessibleName(why);
    waiting_->setVisible(waiting);
    // Read with the box by a screen reader, where the user is typing.
    for (QLineEdit* box : {extraMonthly_, onceAmount_, yearlyAmount_}) {
        box->setAccessibleDescription(box == refused ? why : QString());
    }
    // The figures stay in view, greyed, for the amounts before the change.
    for (QWidget* figures : std::initializer_list<QWidget*>{summaryBox_, view_, chart_}) {
        figures->setEnabled(!waiting);
    }
    setOutputsEnabled(!waiting);
}

std::string LoanScheduleWindow::csvText() const {
    return ScheduleCsv(schedule_);
}

QString LoanScheduleWindow::csvName() const {
    return QStringLiteral("Loan schedule %1 at %2 for %3 %4")
        .arg(FromUtf8(request_.amount), FromUtf8(summary_.apr))
        .arg(request_.years)
        .arg(request_.years == 1 ? QStringLiteral("year") : QStringLiteral("years"));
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
    return ScheduleReportHtml(
        heading_, schedule_, summary_,
        byYear_->isChecked() ? ScheduleTable::Period::Year : ScheduleTable::Period::Month, chart);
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
