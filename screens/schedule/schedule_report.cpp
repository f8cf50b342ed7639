#include "screens/schedule/schedule_report.h"

#include <QStringList>

#include "numbers/number_format.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

QString Cell(const QString& text, bool header = false) {
    const QString tag = header ? QStringLiteral("th") : QStringLiteral("td");
    return QStringLiteral("<%1 align=\"right\">%2</%1>").arg(tag, text.toHtmlEscaped());
}

QString Dollars(std::int64_t cents) {
    return FromUtf8(FormatCentsAsDollars(cents));
}

}  // namespace

QString ScheduleReportHtml(const QString& heading, const LoanSchedule& schedule,
                           const ScheduleSummary& summary) {
    QString html;
    html += QStringLiteral("<h2>%1</h2>").arg(heading.toHtmlEscaped());
    const std::pair<const char*, const std::string*> lines[] = {
        {"Loan", &summary.loan},
        {"APR", &summary.apr},
        {"Term", &summary.term},
        {"Monthly principal and interest", &summary.payment},
        {"Number of payments", &summary.payments},
        {"Total interest", &summary.totalInterest},
        {"Total paid", &summary.totalPaid},
        {"Paid off after", &summary.payoff},
        {"Payment \u00D7 months", &summary.calculatorTotal},
    };
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const auto& [name, value] : lines) {
        html += QStringLiteral("<tr><td>%1:</td><td align=\"right\"><b>%2</b></td></tr>")
                    .arg(QString::fromUtf8(name).toHtmlEscaped(), FromUtf8(*value).toHtmlEscaped());
    }
    if (schedule.totalExtra > 0) {
        html +=
            QStringLiteral("<tr><td>Extra payments:</td><td align=\"right\"><b>%1</b></td></tr>")
                .arg(Dollars(schedule.totalExtra).toHtmlEscaped());
        html += QStringLiteral(
                    "<tr><td>Saved by the extras:</td><td align=\"right\"><b>%1, "
                    "%2</b></td></tr>")
                    .arg(FromUtf8(summary.monthsSaved).toHtmlEscaped(),
                         FromUtf8(summary.interestSaved).toHtmlEscaped());
    }
    html += QStringLiteral("</table><p>%1</p>").arg(FromUtf8(summary.totalNote).toHtmlEscaped());

    html += QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
        "<thead><tr>");
    for (const char* name : {"No.", "Payment", "Principal", "Interest", "Extra", "Balance"}) {
        html += Cell(QString::fromLatin1(name), true);
    }
    html += QStringLiteral("</tr></thead>");
    for (const ScheduleRow& row : schedule.rows) {
        html += QStringLiteral("<tr>") + Cell(QString::number(row.month)) +
                Cell(Dollars(row.payment)) + Cell(Dollars(row.principal)) +
                Cell(Dollars(row.interest)) + Cell(Dollars(row.extra)) +
                Cell(Dollars(row.balance)) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString ScheduleChartDescription(const LoanSchedule& schedule, const ScheduleSummary& summary) {
    return QStringLiteral(
               "The balance falls from %1 to $.00 over %2; over the loan %3 of "
               "principal and %4 of interest are paid.")
        .arg(Dollars(schedule.loan), FromUtf8(summary.payoff), Dollars(schedule.loan),
             FromUtf8(summary.totalInterest));
}

}  // namespace dwellwise
