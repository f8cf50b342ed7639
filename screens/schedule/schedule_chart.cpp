#include "screens/schedule/schedule_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace dwellwise {

ScheduleChart::ScheduleChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("chtSchedule"));
    setAccessibleName(QStringLiteral("Balance, principal and interest over the years"));
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);  // reachable by Tab, so its description is read
    setMinimumSize(320, 240);
}

void ScheduleChart::show(const LoanSchedule& schedule, const QString& description) {
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("Where the money goes"));
    auto* balance = new QLineSeries(chart);
    balance->setName(QStringLiteral("Balance"));
    auto* principal = new QLineSeries(chart);
    principal->setName(QStringLiteral("Principal paid"));
    auto* interest = new QLineSeries(chart);
    interest->setName(QStringLiteral("Interest paid"));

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
    balance->replace(balancePoints);
    principal->replace(principalPoints);
    interest->replace(interestPoints);
    for (QLineSeries* series : {balance, principal, interest}) {
        chart->addSeries(series);
    }

    auto* years = new QValueAxis(chart);
    years->setTitleText(QStringLiteral("Years"));
    years->setRange(0, schedule.years);
    years->setLabelFormat(QStringLiteral("%d"));
    years->setTickCount(std::min(schedule.years, 10) + 1);
    auto* dollars = new QValueAxis(chart);
    dollars->setTitleText(QStringLiteral("Dollars"));
    const double top = std::max(schedule.loan, schedule.totalInterest) / 100.0;
    dollars->setRange(0, top > 0 ? top * 1.05 : 1);
    dollars->setLabelFormat(QStringLiteral("$%.0f"));
    dollars->applyNiceNumbers();
    chart->addAxis(years, Qt::AlignBottom);
    chart->addAxis(dollars, Qt::AlignLeft);
    for (QLineSeries* series : {balance, principal, interest}) {
        series->attachAxis(years);
        series->attachAxis(dollars);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);

    QChart* old = this->chart();
    setChart(chart);
    delete old;
    setAccessibleDescription(description);
}

}  // namespace dwellwise
