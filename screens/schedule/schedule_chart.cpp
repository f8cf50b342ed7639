#include "screens/schedule/schedule_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "numbers/number_format.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

// The lines, as the legend names them: the balance, the principal and the
// interest.
constexpr const char* kLineNames[] = {"Balance", "Principal paid", "Interest paid"};

// A chart view does not grey itself when turned off.
constexpr qreal kGreyedOpacity = 0.4;

QString Dollars(std::int64_t cents) {
    return FromUtf8(FormatCentsAsDollars(cents));
}

// The axis from 0 to `top`, its labels those of the ticks.
void SetTicks(QCategoryAxis* axis, const AxisTicks& ticks, double top) {
    for (const QString& label : axis->categoriesLabels()) {
        axis->remove(label);
    }
    axis->setStartValue(0);
    for (const auto& [value, label] : ticks) {
        axis->append(label, value);
    }
    axis->setRange(0, top);
}

}  // namespace

AxisTicks YearTicks(int years) {
    int step = 1;
    for (const int candidate : {1, 2, 5, 10}) {
        step = candidate;
        if (years <= candidate * 10) {
            break;
        }
    }
    AxisTicks ticks;
    for (int year = 0; year <= years; year += step) {
        ticks.emplace_back(year, QString::number(year));
    }
    return ticks;
}

AxisTicks DollarTicks(double top) {
    // Whole dollars, grouped by the program's own amount text less its cents.
    double step = 1;
    for (double power = 1; step * 8 < top; power *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            step = factor * power;
            if (step * 8 >= top) {
                break;
            }
        }
    }
    AxisTicks ticks;
    const double last = std::ceil(top / step) * step;
    for (double value = 0; value <= last; value += step) {
        QString text = Dollars(static_cast<std::int64_t>(value) * 100);
        text.chop(3);  // ".00"
        if (text == QStringLiteral("$")) {
            text = QStringLiteral("$0");
        }
        ticks.emplace_back(value, text);
    }
    if (ticks.size() < 2) {
        ticks.emplace_back(step, QStringLiteral("$1"));
    }
    return ticks;
}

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
    QLineSeries* const lines[] = {balance_, principal_, interest_};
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
    for (QLineSeries* series : {balance_, principal_, interest_}) {
        chart->addSeries(series);
        series->attachAxis(years_);
        series->attachAxis(dollars_);
        connect(series, &QLineSeries::hovered, this, &ScheduleChart::showTip);
    }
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

void ScheduleChart::setSchedule(const LoanSchedule& schedule, const QString& description) {
    if (balance_ == nullptr) {
        buildLines();
    }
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
    SetTicks(years_, YearTicks(schedule.years), schedule.years);
    const AxisTicks dollars = DollarTicks(std::max(schedule.loan, schedule.totalInterest) / 100.0);
    SetTicks(dollars_, dollars, dollars.back().first);
    setAccessibleDescription(description);
}

void ScheduleChart::showTip(const QPointF& point, bool resting) {
    if (!resting) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), ChartPointText(schedule_, point.x()), this);
}

}  // namespace dwellwise
