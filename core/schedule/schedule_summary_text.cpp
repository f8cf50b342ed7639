/*
 * Writes a paid schedule's summary as plain text by calling the functions that make its lines,
 * notes and yearly totals and putting each result on a line of its own. ScheduleSummaryText fixes
 * the order, AddLine ends every line the same way, and YearValue packs one year's columns into a
 * single value.
 */
#include "core/schedule/schedule_summary_text.h"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/schedule/schedule_summary.h"
#include "numbers/number_format.h"
#include "numbers/utf8.h"

namespace dwellwise {
namespace {

// Each part is cleaned before the separator and line feed are added, so the line feed written here
// is the one that ends the line.
void AddLine(std::string& text, std::string_view name, std::string_view value) {
    text += VisibleText(name);
    text += ": ";
    text += VisibleText(value);
    text += '\n';
}

// One year's totals: its payments, then the table's columns by name.
std::string YearValue(const PaidSchedule& paid, const PaidYearTotals& year) {
    std::string value = FormatInteger(year.payments);
    value += year.payments == 1 ? " payment" : " payments";
    const bool mortgageInsurance = paid.mortgageInsurance != MortgageInsuranceChoice::None;
    // The first element says whether the column was asked for, so a skipped column leaves no empty
    // "; " behind.
    for (const auto& [shown, name, cents] :
         {std::tuple{true, "Payment", year.payment}, std::tuple{true, "Principal", year.principal},
          std::tuple{true, "Interest", year.interest}, std::tuple{true, "Extra", year.extra},
          std::tuple{true, "Balance", year.balance},
          std::tuple{paid.taxesGiven, "Taxes", year.taxes},
          std::tuple{paid.insuranceGiven, "Insurance", year.insurance},
          std::tuple{paid.hoaGiven, "HOA", year.hoa},
          std::tuple{mortgageInsurance, "Mortgage insurance", year.mortgageInsurance},
          std::tuple{paid.HasTotalPayment(), "Total payment", year.total}}) {
        if (shown) {
            value += "; ";
            value += name;
            value += ' ';
            value += FormatCentsAsDollars(cents);
        }
    }
    return value;
}

}  // namespace

std::string ScheduleSummaryText(const PaidSchedule& paid) {
    std::string text;
    for (const SummaryLine& line : PaidSummaryLines(paid)) {
        AddLine(text, line.name, line.value);
    }
    // Made a second time because PaidSummaryLines returns lines alone and drops the two notes.
    const ScheduleSummary summary = SummarizeSchedule(paid.schedule);
    std::vector<std::string> notes{summary.totalNote};
    if (!summary.unusedNote.empty()) {
        notes.push_back(summary.unusedNote);
    }
    // The temporary vector lives as long as the loop, so its strings can be moved out.
    for (std::string& note : PaidSummaryNotes(paid)) {
        notes.push_back(std::move(note));
    }
    for (const std::string& note : notes) {
        AddLine(text, "Note", note);
    }
    for (const PaidYearTotals& year : LoanYearTotals(paid)) {
        AddLine(text, "Year " + FormatInteger(year.year), YearValue(paid, year));
    }
    for (const PaidYearTotals& year : CalendarYearTotals(paid)) {
        AddLine(text, "Calendar year " + FormatInteger(year.year), YearValue(paid, year));
    }
    return text;
}

}  // namespace dwellwise
