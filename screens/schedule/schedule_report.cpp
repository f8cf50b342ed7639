#include "screens/schedule/schedule_report.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

#include "numbers/number_format.h"
#include "screens/schedule/schedule_chart.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

// A figure stands whole on its line. A heading breaks where the table's
// heading does ("Calendar\nyear"), and nowhere else: a page's text breaks
// a line inside a word where the word does not fit its column.
QString Cell(const QString& text, bool header = false) {
    return header
               ? QStringLiteral("<th align=\"right\" style=\"white-space: nowrap\">%1</th>")
                     .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")))
               : QStringLiteral("<td align=\"right\" style=\"white-space: nowrap\">%1</td>")
                     .arg(text.toHtmlEscaped());
}

QString Dollars(std::int64_t cents) {
    return FromUtf8(FormatCentsAsDollars(cents));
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

QString ScheduleReportHtml(const QString& heading, const std::vector<SummaryLine>& lines,
                           const std::vector<std::string>& notes, const ScheduleTable& table,
                           const QImage& chart) {
    QString html;
    html += QStringLiteral("<h2>%1</h2>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const SummaryLine& line : lines) {
        html += QStringLiteral("<tr><td>%1:</td><td align=\"right\"><b>%2</b></td></tr>")
                    .arg(FromUtf8(line.name).toHtmlEscaped(), FromUtf8(line.value).toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    for (const std::string& note : notes) {
        if (!note.empty()) {
            html += QStringLiteral("<p>%1</p>").arg(FromUtf8(note).toHtmlEscaped());
        }
    }
    if (!chart.isNull()) {
        html += Picture(chart);
    }

    // The rows as the table shows them, cell for cell, under its headings
    // as it breaks them. Up to the loan's seven columns in the text's own size; more are
    // printed smaller, so that every amount stands whole on one line of
    // its cell across the page.
    const int columns = table.columnCount();
    const QString size = columns <= 7    ? QString()
                         : columns <= 9  ? QStringLiteral(" style=\"font-size: 8pt\"")
                         : columns <= 10 ? QStringLiteral(" style=\"font-size: 7pt\"")
                                         : QStringLiteral(" style=\"font-size: 6pt\"");
    html += QStringLiteral(
                "<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" width=\"100%\"%2>"
                "<thead><tr>")
                .arg(columns <= 7 ? 3 : 2)
                .arg(size);
    for (int column = 0; column < table.columnCount(); ++column) {
        html += Cell(table.headerData(column, Qt::Horizontal).toString(), true);
    }
    html += QStringLiteral("</tr></thead>");
    for (int row = 0; row < table.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < table.columnCount(); ++column) {
            html += Cell(table.index(row, column).data().toString());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("<tr style=\"font-weight: bold\">");
    for (const QString& total : table.totals()) {
        html += Cell(total);
    }
    html += QStringLiteral("</tr></table>");
    return html;
}

QString ScheduleChartDescription(const PaidSchedule& paid, const ScheduleSummary& summary) {
    const LoanSchedule& schedule = paid.schedule;
    QString text = QStringLiteral(
                       "The balance falls from %1 to $.00 over %2; over the loan %3 of "
                       "principal and %4 of interest are paid.")
                       .arg(Dollars(schedule.loan), FromUtf8(summary.payoff),
                            Dollars(schedule.loan), FromUtf8(summary.totalInterest));
    const ChartMarks marks = MarksOf(paid);
    if (paid.firstPayment) {
        text += QLatin1Char(' ') + marks.payoff + QLatin1Char('.');
    }
    if (marks.insuranceEndPayment > 0) {
        text += QLatin1Char(' ') + marks.insuranceEnd + QLatin1Char('.');
    }
    return text;
}

}  // namespace dwellwise
