// The loan-program comparison as figures down and programs across: what the
// window's table, the printed report and the CSV show, from one list, so
// that all three show the same figures in the same order.
#pragma once

#include <string>
#include <vector>

#include "core/text_table.h"
#include "core/what_if/loan_programs.h"

namespace dwellwise {

/// How a figure's money is written: "$1,400.00" for the window and the
/// report, "1400.00" for the CSV.
enum class FigureStyle { Shown, Plain };

/// One figure of every program: its name ("Highest price"), a cell per
/// row of ProgramGuidelines, and where the figure's rule comes from. A row
/// without a price has its reason in the "Highest price" cell and empty
/// cells below it, and the reason again in "Note".
struct ProgramFigure {
    std::string name;
    std::vector<std::string> cells;    // one per program row
    std::vector<std::string> sources;  // the rule and its date behind each cell; may be empty
};

/// Every figure, in order: ratios, payment limit, highest price, what
/// limits it, down payment and its percent, closing costs, cash to close,
/// base loan, financed fee, total loan, the monthly cost by part and its
/// total, the mortgage insurance's rate, end and total, and a note. With a
/// status other than Calculated: no figures.
std::vector<ProgramFigure> LoanProgramFigures(const LoanProgramsResult& result, FigureStyle style);

/// The figures as a table: "Figure", then each program's name; the cells
/// LoanProgramFigures(result, FigureStyle::Shown) gives.
TextTable LoanProgramsTable(const LoanProgramsResult& result);

/// What the section needs before it can compute, for a status other than
/// Calculated ("Type the cash you have for the down payment and closing
/// costs."); the empty text for Calculated.
std::string LoanProgramsStatusText(LoanProgramsStatus status);

/// The plain sentence under the table: these are general rules, dated,
/// and a lender's own limits, the credit score and the property decide.
std::string LoanProgramsDisclaimer();

/// How mortgage insurance is charged and when it ends, as the page and the
/// report state it.
std::string MortgageInsuranceRulesText();

/// The section's inputs in one line, as the calculation reads them:
/// "Cash $25,000.00; closing costs 3% of the price; score 580 or more;
/// first-time buyer; VA first use; conventional PMI 0.5% a year (an
/// example); HOA dues $.00 a month."
std::string LoanProgramInputsText(const LoanProgramsRequest& request);

}  // namespace dwellwise
