// The What If comparison as a CSV file for spreadsheets: RFC 4180, UTF-8,
// the same text whatever the locale.
#pragma once

#include <string>

#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

/// Every record has kWhatIfCsvFields fields (empty ones fill a short
/// record) and ends in CR LF. The file is a series of sections, each a
/// record with its title, a header record and its rows, with an empty
/// record between one section and the next: "Values used", "Debts to
/// clear", "Clearing plan", "Home prices by term and APR", "Guidelines",
/// "Full monthly cost" and "Loan programs", which ends the file.
///
/// "Loan programs" stands transposed, as the window shows it: after its
/// title, an "Inputs" record with the section's inputs as the calculation
/// reads them (LoanProgramInputsText); a header record of "Figure", the
/// program names of ProgramGuidelines in their order and "Source"; a record
/// for each figure of LoanProgramFigures(..., FigureStyle::Plain), with its
/// name, a field per program and its distinct sources joined by "; " (the
/// last figure is the programs' "Note"); and last an "About these rules"
/// record with the disclaimer and the mortgage insurance's rules. With a status other than
/// Calculated no figure follows the header, and the "Note" record says what the section needs
/// (LoanProgramsStatusText).
///
/// The two ends of a range are
/// named by their source: the standard payment (Step 2's first) and the
/// flexible one, which can be the lower. Amounts are dollars with a "." and
/// two decimals, no "$" and no grouping ("1400.00", "-5.00"); a figure that
/// cannot be had is an empty field, with the reason in the row's "Note".
/// The PMI rate is written as the calculation reads it (ReadPmiRate). A
/// field holding a comma, a quote or a line break is quoted, its quotes
/// doubled; a NUL is left out. A creditor's name that begins with a tab or
/// a carriage return, or whose first visible character (past blanks, line
/// breaks, NULs, a byte order mark, bidirectional marks and zero-width
/// characters) is "=", "+", "-" or "@", gets a "'" before it, so that no
/// spreadsheet takes it for a formula.
std::string WhatIfCsv(const WhatIfRequest& request, const WhatIfComparison& comparison);

inline constexpr int kWhatIfCsvFields = 12;

}  // namespace dwellwise
