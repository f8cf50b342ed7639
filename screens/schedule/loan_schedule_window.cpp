#include "screens/schedule/loan_schedule_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "core/schedule/payment_month.h"
#include "core/schedule/schedule_csv.h"
#include "numbers/number_format.h"
#include "screens/schedule/schedule_chart.h"
#include "screens/schedule/schedule_inputs.h"
#include "screens/schedule/schedule_note.h"
#include "screens/schedule/schedule_report.h"
#include "screens/schedule/schedule_table.h"
#include "screens/schedule/summary_panel.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/prepared_window.h"
#include "window_kit/table_keys.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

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

// The least size the window opens at, whatever its contents.
constexpr QSize kLeastSize(760, 540);

// The request with a first payment: its own, or the one a new schedule
// starts with today.
PaidScheduleRequest WithFirstPayment(PaidScheduleRequest request) {
    if (!request.firstPayment) {
        const PaymentMonth today = TodaysMonth();
        request.firstPayment = DefaultFirstPayment(today.year, today.month);
    }
    return request;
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
    summaryPanel_ = new SummaryPanel();
    layout->addWidget(summaryPanel_);
    inputs_ = new ScheduleInputs(dialogs, request_);
    connect(inputs_, &ScheduleInputs::changed, this, &LoanScheduleWindow::recompute);
    layout->addWidget(inputs_);
    // The figures are painted first; the boxes, whose texts the figures
    // already show, a frame later.
    paintAfterFirstFrame(inputs_->extrasPanel());
    paintAfterFirstFrame(inputs_->paymentsPanel());
    // Said under the boxes, where the user is typing.
    waiting_ = MakeScheduleNote(nullptr, "lblWaiting");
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
    inputs_->focusFirst();
    fitToScreen(kLeastSize, QSize(980, 680));
    fitted_ = true;
}

void LoanScheduleWindow::recompute() {
    const PaidScheduleRequest request = inputs_->request();
    const PaidScheduleResult result = ComputePaidSchedule(request);
    if (result.status != PaidScheduleStatus::Computed) {
        QWidget* refused = inputs_->inputOf(result);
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

void LoanScheduleWindow::showSchedule() {
    summary_ = SummarizeSchedule(paid_.schedule);
    QStringList notes;
    for (const std::string& note : PaidSummaryNotes(paid_)) {
        notes << FromUtf8(note);
    }
    summaryPanel_->showLines(PaidSummaryLines(paid_), FromUtf8(summary_.totalNote), notes);
    inputs_->showUnusedExtras(FromUtf8(summary_.unusedNote));
    showPeriod();
    if (chartPlaced()) {
        drawChart();
    }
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
    inputs_->describeRefusal(refused, why);
    // The figures stay in view, greyed, for the amounts before the change.
    for (QWidget* figures : std::initializer_list<QWidget*>{summaryPanel_, view_, chart_}) {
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
    return ScheduleReportHtml(heading_, PrintedSummaryLines(inputs_->request(), paid_), notes,
                              *table_, chart);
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

bool OpenLoanScheduleOfTerms(QWidget* opener, Dialogs& dialogs, const PaidScheduleTerms& terms,
                             const QString& heading) {
    return OpenLoanSchedule(opener, dialogs, PaidScheduleBoxes(terms), heading);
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
