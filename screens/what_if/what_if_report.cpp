#include "screens/what_if/what_if_report.h"

#include <algorithm>

#include "core/what_if/loan_program_table.h"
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

// A figure is never broken over lines; a range stands on two, "to"
// beginning the second, so that five ranges fit across a page. A line
// break in the text (two figures in one cell) is kept.
QString CellHtml(const std::string& text) {
    QString html = Html(text);
    html.replace(QStringLiteral(" to $"), QStringLiteral("<br>to $"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// The fewest characters a heading's line may hold before it breaks.
constexpr std::size_t kNarrowestHeading = 12;

// The lines of a cell's text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// The text with its lines broken between words so that none is longer
// than `width` characters where its words allow.
std::string WrapWords(const std::string& text, std::size_t width) {
    std::string wrapped;
    for (const std::string& line : Lines(text)) {
        if (!wrapped.empty()) {
            wrapped += '\n';
        }
        std::size_t lineLength = 0;
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos) {
                end = line.size();
            }
            const std::size_t word = end - start;
            if (lineLength > 0 && lineLength + 1 + word > width) {
                wrapped += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                wrapped += ' ';
                ++lineLength;
            }
            wrapped.append(line, start, word);
            lineLength += word;
            start = end + 1;
        }
    }
    return wrapped;
}

// The debts table has a change beside each figure; on paper each change
// stands under its figure, in the figure's column, so that the table keeps
// to the page's width with large figures and long names. The heading names
// both, one over the other.
TextTable ChangesUnderFigures(const TextTable& table) {
    std::vector<std::size_t> kept;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        const std::string& name = table.header[c];
        const bool change = name.size() > 7 && name.ends_with(" change") && !kept.empty();
        if (!change) {
            kept.push_back(c);
        }
    }
    TextTable merged;
    const auto join = [](const std::string& figure, const std::string& change) {
        return change.empty() ? figure : figure + "\n" + change;
    };
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::size_t c = kept[k];
        const bool hasChange =
            c + 1 < table.header.size() && (k + 1 == kept.size() || kept[k + 1] != c + 1);
        merged.header.push_back(hasChange ? join(table.header[c], table.header[c + 1])
                                          : table.header[c]);
    }
    for (const std::vector<std::string>& row : table.rows) {
        std::vector<std::string> cells;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const std::size_t c = kept[k];
            const bool hasChange =
                c + 1 < row.size() && (k + 1 == kept.size() || kept[k + 1] != c + 1);
            cells.push_back(hasChange ? join(row[c], row[c + 1]) : row[c]);
        }
        merged.rows.push_back(std::move(cells));
    }
    return merged;
}

// `namesWhole`: the first column's names keep to one line each, so that a
// long table of named figures keeps to one page.
QString Table(const TextTable& table, bool namesWhole = false) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
        "style=\"font-size: 8pt\"><thead><tr>");
    // A heading is broken into lines no wider than its column's widest
    // text, between words, and kept to them: a long heading neither wraps
    // word by word nor takes the width a column of names needs.
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        std::size_t widest = kNarrowestHeading;
        for (const std::vector<std::string>& row : table.rows) {
            for (const std::string& line : Lines(row[c])) {
                widest = std::max(widest, IsFigureCell(line) ? line.size() : 0);
            }
        }
        html += QStringLiteral("<th style=\"white-space: nowrap\">%1</th>")
                    .arg(CellHtml(WrapWords(table.header[c], widest)));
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
            // Figures keep to one line; names wrap between their words.
            const bool figure = IsFigureCell(text);
            const bool whole = figure || (namesWhole && c == 0);
            html += QStringLiteral("<td align=\"%1\"%2>%3</td>")
                        .arg(figure ? QStringLiteral("right") : QStringLiteral("left"),
                             whole ? QStringLiteral(" style=\"white-space: nowrap\"") : QString(),
                             cell);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A section that begins a page: a table that fits a page is never broken
// across two.
QString Heading(const char* text, bool newPage = false) {
    return QStringLiteral("<h3%1>%2</h3>")
        .arg(newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString(),
             QString::fromUtf8(text));
}

}  // namespace

QString WhatIfReportHtml(const WhatIfRequest& request, const WhatIfComparison& comparison) {
    const PriceRange& before = comparison.debts.before;
    QString html = QStringLiteral("<h2>What if...</h2>");
    html += Paragraph(ValuesUsedText(request.choices, request.fromStep3, request.ratios));

    html += Heading("Debts to clear");
    html += Paragraph("Home price range now: " + PriceRangeText(before) + ".");
    html += Paragraph(ClearingPlanText(comparison.debts));
    html += Table(ChangesUnderFigures(DebtsTable(comparison.debts)));

    html += Heading("Home price range by term and APR", true);
    html += Paragraph("The current term and APR are in bold.");
    html += Table(GridTable(comparison.grid));

    html += Heading("Guidelines side by side");
    html += Table(GuidelinesTable(comparison.guidelines));

    html += Heading("Full monthly cost", true);
    html += Paragraph(FullCostInputsText(request.hoa, request.pmiRate));
    html += Paragraph("Home price range, Step 3: " + PriceRangeText(before) + ".");
    html += Paragraph("Home price range with the full cost: " +
                      FullCostRangeText(before, comparison.fullCost) + ".");
    if (const std::string note = FullCostNoteText(comparison.fullCost); !note.empty()) {
        html += Paragraph(note);
    }
    html += Table(FullCostTable(comparison.fullCost));

    html += Heading("Loan programs", true);
    html += Paragraph(
        LoanProgramInputsText({request.sheet, request.choices, request.hoa, request.programs}));
    if (const std::string status = LoanProgramsStatusText(comparison.programs.status);
        !status.empty()) {
        html += Paragraph(status);
    }
    html += Table(LoanProgramsTable(comparison.programs), true);
    html += Paragraph(LoanProgramsDisclaimer());
    html += Paragraph(MortgageInsuranceRulesText());
    return html;
}

}  // namespace dwellwise
