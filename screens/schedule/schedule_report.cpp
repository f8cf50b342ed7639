#include "screens/schedule/schedule_report.h"

#include <QBuffer>
#include <QByteArray>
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

QString Row(const QString& number, std::int64_t payment, std::int64_t principal,
            std::int64_t interest, std::int64_t extra, const QString& balance) {
    return QStringLiteral("<tr>") + Cell(number) + Cell(Dollars(payment)) +
           Cell(Dollars(principal)) + Cell(Dollars(interest)) + Cell(Dollars(extra)) +
           Cell(balance) + QStringLiteral("</tr>");
}

// The picture as an <img> that carries its own data, so the report needs
// no resource beside its HTML.
QString Picture(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral(
               "<p><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" "
               "alt=\"Where the money goes\"></p>")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(image.width() / image.devicePixelRatio())
        .arg(image.height() / image.devicePixelRatio());
}

}  // namespace

QString ScheduleReportHtml(const QString& heading, const LoanSchedule& schedule,
                           const ScheduleSummary& summary, ScheduleTable::Period period,
                           const QImage& chart) {
    QString html;
    html += QStringLiteral("<h2>%1</h2>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const SummaryLine& line : SummaryLines(summary)) {
        html += QStringLiteral("<tr><td>%1:</td><td align=\"right\"><b>%2</b></td></tr>")
                    .arg(FromUtf8(line.name).toHtmlEscaped(), FromUtf8(line.value).toHtmlEscaped());
    }
    html += QStringLiteral("</table><p>%1</p>").arg(FromUtf8(summary.totalNote).toHtmlEscaped());
    if (!summary.unusedNote.empty()) {
        html += QStringLiteral("<p>%1</p>").arg(FromUtf8(summary.unusedNote).toHtmlEscaped());
    }
    if (!chart.isNull()) {
        html += Picture(chart);
    }

    const bool byYear = period == ScheduleTable::Period::Year;
    html += QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
        "<thead><tr>");
    for (const char* name :
         {byYear ? "Year" : "No.", "Payment", "Principal", "Interest", "Extra", "Balance"}) {
        html += Cell(QString::fromLatin1(name), true);
    }
    html += QStringLiteral("</tr></thead>");
    if (byYear) {
        for (const YearTotals& year : YearlyTotals(schedule)) {
            html += Row(QString::number(year.year), year.payment, year.principal, year.interest,
                        year.extra, Dollars(year.balance));
        }
    } else {
        for (const ScheduleRow& row : schedule.rows) {
            html += Row(QString::number(row.month), row.payment, row.principal, row.interest,
                        row.extra, Dollars(row.balance));
        }
    }
    // The columns add up exactly (see LoanSchedule): the extras are paid on
    // top of the payments, and with them pay off the loan.
    html += QStringLiteral("<tr style=\"font-weight: bold\">") + Cell(QStringLiteral("Total")) +
            Cell(Dollars(schedule.totalPaid - schedule.totalExtra)) +
            Cell(Dollars(schedule.loan - schedule.totalExtra)) +
            Cell(Dollars(schedule.totalInterest)) + Cell(Dollars(schedule.totalExtra)) +
            Cell(QString()) + QStringLiteral("</tr>");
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
