// What the loan schedule window says about a schedule, apart from the
// window: the printed report, and the sentence that describes its chart.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "core/schedule/paid_schedule.h"
#include "core/schedule/schedule_summary.h"
#include "screens/schedule/schedule_table.h"

namespace dwellwise {

/// The report File > Print prints, as the window shows the schedule: the
/// heading, the summary's lines (PrintedSummaryLines: the window's, and
/// what was typed that they do not show) and
/// its notes, the chart as a picture, then the table's rows with its
/// columns, by the period it shows, under a heading row broken only where
/// the table's headings break (in a <thead>, repeated on every page), and
/// its row of totals.
QString ScheduleReportHtml(const QString& heading, const std::vector<SummaryLine>& lines,
                           const std::vector<std::string>& notes, const ScheduleTable& table,
                           const QImage& chart);

/// What the chart shows, in one sentence with its key figures, for a
/// screen reader: "The balance falls from $200,000.00 to $.00 over 30
/// years; over the loan $200,000.00 of principal and $231,677.04 of
/// interest are paid." With dates, the month it is paid off in, and where
/// the mortgage insurance ends before the payoff, its last month.
QString ScheduleChartDescription(const PaidSchedule& paid, const ScheduleSummary& summary);

}  // namespace dwellwise
