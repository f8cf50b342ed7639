#include "screens/schedule/schedule_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/schedule/schedule_summary.h"
#include "numbers/number_format.h"
#include "screens/schedule/schedule_chart_testing.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

// The lines, as the legend names them: the balance, the principal, the
// interest and, with extras, the balance without them. The legend keeps
// room for all four, so that typing an extra never cuts it.
constexpr const char* kLineNames[] = {"Balance", "Principal paid", "Interest paid",
                                      "Without the extras"};

// A chart view does not grey itself when turned off.
constexpr qreal kGreyedOpacity = 0.4;

// The room Qt Charts keeps on each side of an axis label, in px.
constexpr double kLabelPadding = 4;

// Where the room allows, at most this many steps: more would crowd the
// scale, not tell more.
constexpr int kMostYearSteps = 10;
constexpr int kMostDollarSteps = 8;

// The largest power of ten a dollar step is made of: 5 times it, 8 times
// over, still holds in cents.
constexpr std::int64_t kLargestPower = 100'000'000'000'000;

// A label's box as Qt Charts measures it: a rich text in the axis's font
// with a margin of half a pixel.
QSizeF LabelBox(const QFont& font, const QString& text) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0.5);
    document.setPlainText(text);
    return document.size();
}

QString Dollars(std::int64_t cents) {
    return FromUtf8(FormatCentsAsDollars(cents));
}

// The axis from 0 to `top`, its labels those of the ticks. The axis lays
// all its labels out again on each change it is told of: it is told only of
// the last, once the others are in.
void SetTicks(QCategoryAxis* axis, const AxisTicks& ticks, double top) {
    {
        const QSignalBlocker quiet(ticks.empty() ? nullptr : axis);
        for (const QString& label : axis->categoriesLabels()) {
            axis->remove(label);
        }
        axis->setStartValue(0);
        for (std::size_t tick = 0; tick + 1 < ticks.size(); ++tick) {
            axis->append(ticks[tick].second, ticks[tick].first);
        }
    }
    if (!ticks.empty()) {
        axis->append(ticks.back().second, ticks.back().first);
    }
    axis->setRange(0, top);
}

// A vertical line at `years` over the whole height, with no legend entry.
void PlaceMark(QLineSeries* line, double years, double top) {
    line->replace(QList<QPointF>{{years, 0.0}, {years, top}});
}

// The payment's month, or its number without dates.
QString PaymentWhen(const PaidSchedule& paid, int payment) {
    if (paid.firstPayment) {
        return FromUtf8(MonthYearText(PaymentDate(*paid.firstPayment, payment)));
    }
    return QStringLiteral("payment %1").arg(payment);
}

}  // namespace

ChartMarks MarksOf(const PaidSchedule& paid) {
    ChartMarks marks;
    const auto payments = static_cast<int>(paid.schedule.rows.size());
    marks.payoffPayment = payments;
    marks.payoff =
        paid.firstPayment
            ? QStringLiteral("Paid off in %1").arg(PaymentWhen(paid, payments))
            : QStringLiteral("Paid off after %1").arg(FromUtf8(YearsAndMonthsText(payments)));
    // The last payment that paid mortgage insurance, as the rows charge it.
    int last = 0;
    for (int payment = 1; payment <= static_cast<int>(paid.rows.size()); ++payment) {
        if (paid.rows[static_cast<std::size_t>(payment - 1)].mortgageInsurance > 0) {
            last = payment;
        }
    }
    if (last > 0 && last < payments) {
        marks.insuranceEndPayment = last;
        const QString kind = paid.mortgageInsurance == MortgageInsuranceChoice::FhaMip
                                 ? QStringLiteral("MIP")
                                 : QStringLiteral("PMI");
        marks.insuranceEnd =
            paid.firstPayment
                ? QStringLiteral("Last %1: %2").arg(kind, PaymentWhen(paid, last))
                : QStringLiteral("Last %1 with %2").arg(kind, PaymentWhen(paid, last));
    }
    return marks;
}

int StepsWithRoom(double room, double label) {
    const double perLabel = label + 2 * kLabelPadding;
    if (!(room > 0) || !(perLabel > 0)) {
        return 1;
    }
    // Ticks + 1 labels of perLabel each in the room, and one step fewer
    // than ticks.
    const double labels = std::floor(room / perLabel);
    return labels >= 3 ? static_cast<int>(std::min(labels, 1000.0)) - 2 : 1;
}

AxisTicks YearTicks(int years, int mostSteps) {
    years = std::max(years, 1);
    mostSteps = std::clamp(mostSteps, 1, kMostYearSteps);
    // Failing every round step, the term alone: "0" and the term.
    int step = years;
    for (const int candidate : {1, 2, 5, 10, 20}) {
        if (years / candidate <= mostSteps) {
            step = candidate;
            break;
        }
    }
    AxisTicks ticks;
    for (int year = 0; year <= years; year += step) {
        ticks.emplace_back(year, QString::number(year));
    }
    return ticks;
}

AxisTicks DollarTicks(double top, int mostSteps) {
    mostSteps = std::clamp(mostSteps, 1, kMostDollarSteps);
    std::int64_t step = 1;
    std::int64_t steps = 1;
    if (top > 0) {
        // The least round step that reaches the top in mostSteps; at the
        // largest, a step beyond any amount a schedule holds.
        bool found = false;
        for (std::int64_t power = 1; !found && power <= kLargestPower; power *= 10) {
            for (const std::int64_t candidate :
                 {power, 2 * power, power >= 10 ? power / 10 * 25 : 0, 5 * power}) {
                const double needed = std::ceil(top / static_cast<double>(candidate));
                if (candidate > 0 && needed <= mostSteps) {
                    step = candidate;
                    steps = std::max<std::int64_t>(static_cast<std::int64_t>(needed), 1);
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            step = 5 * kLargestPower;
            steps = mostSteps;
        }
    }
    AxisTicks ticks;
    for (std::int64_t tick = 0; tick <= steps; ++tick) {
        QString text = Dollars(tick * step * 100);
        text.chop(3);  // ".00"
        if (text == QStringLiteral("$")) {
            text = QStringLiteral("$0");
        }
        ticks.emplace_back(static_cast<double>(tick * step), text);
    }
    return ticks;
}

namespace {

// What resting the mouse at `years` along the chart shows: the payment
// nearest it and the three figures after it: "Year 7, payment 84: balance
// $172,412.07, principal paid $27,587.93, interest paid $73,136.47". At 0,
// the loan before the first payment.
QString ChartPointText(const LoanSchedule& schedule, double years) {
    const auto payments = static_cast<int>(schedule.rows.size());
    const int month = std::clamp(static_cast<int>(std::lround(years * 12)), 0, payments);
    std::int64_t principal = 0;
    std::int64_t interest = 0;
    for (int at = 0; at < month; ++at) {
        const ScheduleRow& row = schedule.rows[static_cast<std::size_t>(at)];
        principal += row.principal + row.extra;
        interest += row.interest;
    }
    const std::int64_t balance =
        month == 0 ? schedule.loan : schedule.rows[static_cast<std::size_t>(month - 1)].balance;
    const QString when =
        month == 0 ? QStringLiteral("Year 0, before the first payment")
                   : QStringLiteral("Year %1, payment %2").arg((month - 1) / 12 + 1).arg(month);
    return QStringLiteral("%1: balance %2, principal paid %3, interest paid %4")
        .arg(when, Dollars(balance), Dollars(principal), Dollars(interest));
}

}  // namespace

ScheduleChart::ScheduleChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("chtSchedule"));
    setAccessibleName(QStringLiteral("Balance, principal and interest over the years"));
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);  // reachable by Tab, so its description is read
    setMinimumSize(320, 240);
    // The legend stands on one line under the chart, each name whole: for
    // each, its marker, the name and the room around them, within the
    // chart's margins. The view's own empty chart has the theme's legend
    // font and margins, so the room is known before the lines are built.
    const QChart* empty = chart();
    const QFontMetrics legendMetrics(empty->legend()->font());
    int legendWidth = empty->margins().left() + empty->margins().right() + 2 * frameWidth() +
                      2 * legendMetrics.height();
    for (const char* name : kLineNames) {
        legendWidth +=
            legendMetrics.horizontalAdvance(QString::fromLatin1(name)) + 2 * legendMetrics.height();
    }
    setMinimumWidth(std::max(minimumWidth(), legendWidth));
}

void ScheduleChart::buildLines() {
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("Where the money goes"));
    balance_ = new QLineSeries(chart);
    principal_ = new QLineSeries(chart);
    interest_ = new QLineSeries(chart);
    withoutExtras_ = new QLineSeries(chart);
    payoff_ = new QLineSeries(chart);
    insuranceEnd_ = new QLineSeries(chart);
    QLineSeries* const lines[] = {balance_, principal_, interest_, withoutExtras_};
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        lines[line]->setName(QString::fromLatin1(kLineNames[line]));
    }
    // Category axes, so that every label is written here: whole years, and
    // dollars grouped as the program writes them.
    years_ = new QCategoryAxis(chart);
    years_->setObjectName(QStringLiteral("axisYears"));
    years_->setTitleText(QStringLiteral("Years"));
    years_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dollars_ = new QCategoryAxis(chart);
    dollars_->setObjectName(QStringLiteral("axisDollars"));
    dollars_->setTitleText(QStringLiteral("Dollars"));
    dollars_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(years_, Qt::AlignBottom);
    chart->addAxis(dollars_, Qt::AlignLeft);
    for (QLineSeries* series :
         {balance_, principal_, interest_, withoutExtras_, payoff_, insuranceEnd_}) {
        chart->addSeries(series);
        series->attachAxis(years_);
        series->attachAxis(dollars_);
    }
    for (QLineSeries* series : {balance_, principal_, interest_}) {
        connect(series, &QLineSeries::hovered, this, &ScheduleChart::showTip);
    }
    // Drawn after the balance, in its colour, so that the two read as one
    // loan with and without its extras.
    QPen dashed = withoutExtras_->pen();
    dashed.setColor(balance_->color());
    dashed.setStyle(Qt::DashLine);
    withoutExtras_->setPen(dashed);
    // Its legend square is hatched, as its line is dashed, so that the
    // legend tells it from the balance's plain square.
    for (QLegendMarker* marker : chart->legend()->markers(withoutExtras_)) {
        marker->setBrush(QBrush(balance_->color(), Qt::Dense4Pattern));
    }
    for (QLineSeries* mark : {payoff_, insuranceEnd_}) {
        QPen pen = mark->pen();
        pen.setColor(mark == payoff_ ? QColor(0x2e, 0x7d, 0x32) : QColor(0x6a, 0x1b, 0x9a));
        pen.setStyle(Qt::DotLine);
        pen.setWidthF(1.5);
        mark->setPen(pen);
        for (QLegendMarker* marker : chart->legend()->markers(mark)) {
            marker->setVisible(false);
        }
    }
    payoffLabel_ = new QGraphicsSimpleTextItem(chart);
    payoffLabel_->setBrush(payoff_->pen().color());
    insuranceEndLabel_ = new QGraphicsSimpleTextItem(chart);
    insuranceEndLabel_->setBrush(insuranceEnd_->pen().color());
    connect(chart, &QChart::plotAreaChanged, this, &ScheduleChart::fitScale);
    connect(chart, &QChart::plotAreaChanged, this, &ScheduleChart::placeMarkLabels);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setOpacity(isEnabled() ? 1.0 : kGreyedOpacity);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

void ScheduleChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        chart()->setOpacity(isEnabled() ? 1.0 : kGreyedOpacity);
    }
    QChartView::changeEvent(event);
}

void ScheduleChart::setSchedule(const PaidSchedule& paid, const LoanSchedule* withoutExtras,
                                const QString& description) {
    if (balance_ == nullptr) {
        buildLines();
    }
    const LoanSchedule& schedule = paid.schedule;
    schedule_ = schedule;
    QList<QPointF> balancePoints{{0.0, schedule.loan / 100.0}};
    QList<QPointF> principalPoints{{0.0, 0.0}};
    QList<QPointF> interestPoints{{0.0, 0.0}};
    std::int64_t principalSoFar = 0;
    std::int64_t interestSoFar = 0;
    for (const ScheduleRow& row : schedule.rows) {
        const double years = row.month / 12.0;
        principalSoFar += row.principal + row.extra;
        interestSoFar += row.interest;
        balancePoints.append({years, row.balance / 100.0});
        principalPoints.append({years, principalSoFar / 100.0});
        interestPoints.append({years, interestSoFar / 100.0});
    }
    balance_->replace(balancePoints);
    principal_->replace(principalPoints);
    interest_->replace(interestPoints);
    std::int64_t interestWithout = 0;
    QList<QPointF> withoutPoints;
    if (withoutExtras != nullptr) {
        interestWithout = withoutExtras->totalInterest;
        withoutPoints.append({0.0, withoutExtras->loan / 100.0});
        for (const ScheduleRow& row : withoutExtras->rows) {
            withoutPoints.append({row.month / 12.0, row.balance / 100.0});
        }
    }
    withoutExtras_->replace(withoutPoints);
    bool legendChanged = false;
    for (QLegendMarker* marker : chart()->legend()->markers(withoutExtras_)) {
        legendChanged = legendChanged || marker->isVisible() != (withoutExtras != nullptr);
        marker->setVisible(withoutExtras != nullptr);
    }
    if (legendChanged) {
        // The legend does not lay its names out again for a name shown or
        // hidden: the name shown would stay as narrow as when it was hidden.
        chart()->legend()->layout()->invalidate();
    }
    dollarsTop_ =
        static_cast<double>(std::max({schedule.loan, schedule.totalInterest, interestWithout})) /
        100.0;
    const ChartMarks marks = MarksOf(paid);
    payoffPayment_ = marks.payoffPayment;
    insuranceEndPayment_ = marks.insuranceEndPayment;
    payoffLabel_->setText(marks.payoff);
    insuranceEndLabel_->setText(marks.insuranceEnd);
    insuranceEndLabel_->setVisible(marks.insuranceEndPayment > 0);
    yearSteps_ = 0;
    dollarSteps_ = 0;
    fitScale();
    placeMarkLabels();
    setAccessibleDescription(description);
}

void ScheduleChart::fitScale() {
    if (balance_ == nullptr || fitting_) {
        return;
    }
    const QRectF plot = chart()->plotArea();
    int yearSteps = kMostYearSteps;
    int dollarSteps = kMostDollarSteps;
    // Before its first layout the chart has no plot: the most steps, until
    // the layout tells the room.
    if (!plot.isEmpty()) {
        // Qt Charts lays the dollar axis out over the chart's band above
        // the legend, so at least from the plot's top down to the legend
        // (the year axis's labels and title included); the year axis over
        // at least the plot's width. Measured short, the room gives fewer
        // steps, never a label cut.
        const QLegend* legend = chart()->legend();
        const QSizeF dollarLabel = LabelBox(dollars_->labelsFont(), QStringLiteral("$0"));
        const double height = legend->isVisible() && legend->alignment() == Qt::AlignBottom
                                  ? legend->geometry().top() - plot.top()
                                  : plot.height() + dollarLabel.height();
        dollarSteps = StepsWithRoom(height, dollarLabel.height());
        // The term is the widest year a label can read.
        yearSteps = StepsWithRoom(
            plot.width(), LabelBox(years_->labelsFont(), QString::number(schedule_.years)).width());
    }
    // More room than the most steps take changes nothing.
    yearSteps = std::min(yearSteps, kMostYearSteps);
    dollarSteps = std::min(dollarSteps, kMostDollarSteps);
    if (yearSteps == yearSteps_ && dollarSteps == dollarSteps_) {
        return;
    }
    // New labels lay the chart out again, later: its plot's height stays,
    // and its width follows the widest dollar label, which the year axis
    // then fits.
    fitting_ = true;
    yearSteps_ = yearSteps;
    dollarSteps_ = dollarSteps;
    SetTicks(years_, YearTicks(schedule_.years, yearSteps), schedule_.years);
    const AxisTicks dollars = DollarTicks(dollarsTop_, dollarSteps);
    const double top = dollars.back().first;
    SetTicks(dollars_, dollars, top);
    PlaceMark(payoff_, payoffPayment_ / 12.0, top);
    if (insuranceEndPayment_ > 0) {
        PlaceMark(insuranceEnd_, insuranceEndPayment_ / 12.0, top);
    } else {
        insuranceEnd_->clear();
    }
    fitting_ = false;
    // Told of its new labels within its own layout, the chart lays them out
    // only once back in the event loop: a picture taken before then (a
    // report printed as the window opens) would show the old room.
    relayout_ = true;
}

void ScheduleChart::paintEvent(QPaintEvent* event) {
    if (relayout_) {
        relayout_ = false;
        chart()->layout()->activate();
    }
    QChartView::paintEvent(event);
}

void ScheduleChart::placeMarkLabels() {
    if (payoffLabel_ == nullptr) {
        return;
    }
    const QRectF plot = chart()->plotArea();
    // The payoff's label on the first line of the plot, the insurance's on
    // the second, so that the two never stand on each other.
    int line = 0;
    for (const auto& [mark, label] :
         {std::pair{payoff_, payoffLabel_}, std::pair{insuranceEnd_, insuranceEndLabel_}}) {
        if (mark->count() == 0) {
            continue;
        }
        const QPointF at = chart()->mapToPosition(mark->at(1), mark);
        const QRectF text = label->boundingRect();
        // Beside the line, on the side with room for the whole label.
        double x = at.x() + 4;
        if (x + text.width() > plot.right()) {
            x = at.x() - 4 - text.width();
        }
        x = std::max(x, plot.left());
        label->setPos(x, plot.top() + 2 + line * (text.height() + 2));
        ++line;
    }
}

void ScheduleChart::showTip(const QPointF& point, bool resting) {
    if (!resting) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), ChartPointText(schedule_, point.x()), this);
}

}  // namespace dwellwise
