#include "screens/what_if/what_if_report.h"

#include "core/what_if/what_if_tables.h"
#include "core/what_if/what_if_texts.h"
#include "window_kit/text.h"

namespace dwellwise {
namespace {

QString Html(const std::string& text) {
    return FromUtf8(text).toHtmlEscaped();
}

QString Paragraph(const std::string& text) {
    return QStringLiteral("<p>%1</p>").arg(Html(text));
}

// No figure or name is broken over lines; a range stands on two, "to"
// beginning the second, so that five ranges fit across a page.
QString CellHtml(const std::string& text) {
    QString html = Html(text);
    html.replace(QStringLiteral(" to $"), QStringLiteral("<br>to $"));
    return html;
}

bool IsFigure(const std::string& text) {
    return !text.empty() && (text.front() == '$' || text.front() == '+' || text.front() == '-');
}

QString Table(const TextTable& table) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
        "style=\"font-size: 8pt\"><thead><tr>");
    for (const std::string& name : table.header) {
        // A heading breaks between its words only.
        html += QStringLiteral("<th style=\"white-space: nowrap\">%1</th>")
                    .arg(Html(name).replace(QLatin1Char(' '), QStringLiteral("<br>")));
    }
    html += QStringLiteral("</tr></thead>");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            const std::string& text = table.rows[r][c];
            const bool marked =
                static_cast<int>(r) == table.markedRow && static_cast<int>(c) == table.markedColumn;
            const QString cell =
                marked ? QStringLiteral("<b>%1</b>").arg(CellHtml(text)) : CellHtml(text);
            html +=
                QStringLiteral("<td align=\"%1\" style=\"white-space: nowrap\">%2</td>")
                    .arg(IsFigure(text) ? QStringLiteral("right") : QStringLiteral("left"), cell);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString Heading(const char* text) {
    return QStringLiteral("<h3>%1</h3>").arg(QString::fromUtf8(text));
}

}  // namespace

QString WhatIfReportHtml(const WhatIfRequest& request, const WhatIfComparison& comparison) {
    const PriceRange& before = comparison.debts.before;
    QString html = QStringLiteral("<h2>What if...</h2>");
    html += Paragraph(ChoicesText(request.choices, request.fromStep3) + " Debt guideline " +
                      std::to_string(request.ratios.mortgage) + "/" +
                      std::to_string(request.ratios.mortgageAndDebts) + ".");

    html += Heading("Debts to clear");
    html += Paragraph("Home price range now: " + PriceRangeText(before) + ".");
    html += Paragraph(ClearingPlanText(comparison.debts));
    html += Table(DebtsTable(comparison.debts));

    html += Heading("Home price range by term and APR");
    html += Paragraph("The current term and APR are in bold.");
    html += Table(GridTable(comparison.grid));

    html += Heading("Guidelines side by side");
    html += Table(GuidelinesTable(comparison.guidelines));

    html += Heading("Full monthly cost");
    html += Paragraph(FullCostInputsText(request.hoa, request.pmiRate));
    html += Paragraph("Home price range, Step 3: " + PriceRangeText(before) + ".");
    html += Paragraph("Home price range with the full cost: " +
                      FullCostRangeText(before, comparison.fullCost) + ".");
    html += Table(FullCostTable(comparison.fullCost));
    return html;
}

}  // namespace dwellwise
