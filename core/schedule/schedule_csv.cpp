/*
 * Writes a schedule as CSV text, either bare or with the date and cost columns of a PaidSchedule.
 * Both public functions go through Written, which runs WriteCsv twice: once to add up the length
 * and once to append the text. WriteCsv decides the columns once, before the header, and uses the
 * same flags for the rows, so header and rows agree.
 */
#include "core/schedule/schedule_csv.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/schedule/schedule_csv_testing.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

constexpr std::string_view kHeader = "Month,Payment,Principal,Interest,Extra,Balance";
constexpr std::string_view kLineEnd = "\r\n";

// Writes the file through `put`, which takes each piece of text in order;
// `paid`, when there is one, adds its date and its optional columns. No
// field holds a comma, a quote or a line break, so none is quoted.
template <typename Put>
void WriteCsv(const LoanSchedule& schedule, const PaidSchedule* paid, Put put) {
    // When this is true each row's date is read without a further test, so paid->rows must match
    // schedule.rows in length and hold a date in each row.
    const bool dated = paid != nullptr && paid->firstPayment.has_value();
    const bool taxes = paid != nullptr && paid->taxesGiven;
    const bool insurance = paid != nullptr && paid->insuranceGiven;
    const bool hoa = paid != nullptr && paid->hoaGiven;
    const bool mortgageInsurance =
        paid != nullptr && paid->mortgageInsurance != MortgageInsuranceChoice::None;
    const bool total = paid != nullptr && paid->HasTotalPayment();
    put(dated ? "Month,Date,Payment,Principal,Interest,Extra,Balance" : kHeader);
    // The order of these names must match the order of the amounts in the row loop below; a new
    // column goes into both lists.
    for (const auto& [shown, name] :
         {std::pair{taxes, ",Taxes"}, std::pair{insurance, ",Insurance"}, std::pair{hoa, ",HOA"},
          std::pair{mortgageInsurance, ",Mortgage insurance"},
          std::pair{total, ",Total payment"}}) {
        if (shown) {
            put(name);
        }
    }
    put(kLineEnd);
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        const ScheduleRow& row = schedule.rows[i];
        put(FormatInteger(row.month));
        if (dated) {
            put(",");
            // The piece is a temporary string, so `put` must use it during the call and not keep a
            // view of it.
            put(IsoMonthText(*paid->rows[i].date));
        }
        for (const std::int64_t cents :
             {row.payment, row.principal, row.interest, row.extra, row.balance}) {
            put(",");
            put(FormatCentsPlain(cents));
        }
        if (paid != nullptr) {
            const PaidRow& more = paid->rows[i];
            for (const auto& [shown, cents] :
                 {std::pair{taxes, more.taxes}, std::pair{insurance, more.insurance},
                  std::pair{hoa, more.hoa}, std::pair{mortgageInsurance, more.mortgageInsurance},
                  std::pair{total, more.total}}) {
                if (shown) {
                    put(",");
                    put(FormatCentsPlain(cents));
                }
            }
        }
        put(kLineEnd);
    }
}

// Measured first, so the text is one block of its exact size.
std::string Written(const LoanSchedule& schedule, const PaidSchedule* paid) {
    // Both passes must produce the same pieces, or the reserved size is off. WriteCsv takes `put`
    // by value, so the lambdas capture by reference to let the count and the text outlive the
    // call.
    std::size_t size = 0;
    WriteCsv(schedule, paid, [&size](std::string_view piece) { size += piece.size(); });
    std::string text;
    text.reserve(size);
    WriteCsv(schedule, paid, [&text](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace

std::string ScheduleCsv(const LoanSchedule& schedule) {
    // The null pointer turns off the date and cost columns, leaving the six of kHeader.
    return Written(schedule, nullptr);
}

std::string PaidScheduleCsv(const PaidSchedule& paid) {
    // The base amounts come from paid.schedule and the added columns from paid.rows, paired by
    // index.
    return Written(paid.schedule, &paid);
}

}  // namespace dwellwise
