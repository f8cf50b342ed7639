#include "core/schedule/schedule_csv.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbers/number_format.h"

namespace dwellwise {
namespace {

constexpr std::string_view kHeader = "Month,Payment,Principal,Interest,Extra,Balance";
constexpr std::string_view kLineEnd = "\r\n";

// Writes the file through `put`, which takes each piece of text in order.
// No field holds a comma, a quote or a line break, so none is quoted.
template <typename Put>
void WriteCsv(const LoanSchedule& schedule, Put put) {
    put(kHeader);
    put(kLineEnd);
    for (const ScheduleRow& row : schedule.rows) {
        put(FormatPlain(static_cast<std::int16_t>(row.month)));
        for (const std::int64_t cents :
             {row.payment, row.principal, row.interest, row.extra, row.balance}) {
            put(",");
            put(FormatCentsPlain(cents));
        }
        put(kLineEnd);
    }
}

}  // namespace

std::string ScheduleCsv(const LoanSchedule& schedule) {
    // Measured first, so the text is one block of its exact size.
    std::size_t size = 0;
    WriteCsv(schedule, [&size](std::string_view piece) { size += piece.size(); });
    std::string text;
    text.reserve(size);
    WriteCsv(schedule, [&text](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace dwellwise
