/*
 * Maps a year and month to one running count of months, so that payment dates and the default
 * first payment cross year ends by plain integer arithmetic, and converts months to and from text.
 * MonthsLater does that step for PaymentDate and DefaultFirstPayment, and ReadIsoMonth also serves
 * TodaysMonth. No state is kept: TodaysMonth looks at the environment again on each call, and at
 * the clock only when that gives no date.
 */
#include "core/schedule/payment_month.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>

#include "core/schedule/payment_month_testing.h"

namespace dwellwise {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool Digits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

// The caller checks the text with Digits first; there is no overflow test, and the callers here
// pass at most four digits.
int Value(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string TwoDigits(int value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

bool IsAllowedFirstPayment(PaymentMonth first) {
    // The month needs its own test: the comparison goes by year first, so {2000, 13} would pass
    // the range alone.
    return first.month >= 1 && first.month <= 12 && first >= kEarliestFirstPayment &&
           first <= kLatestFirstPayment;
}

PaymentMonth MonthsLater(PaymentMonth first, int count) {
    // The month counts from 0 here so that December stays in its own year: {2026, 11} and 3 give
    // 24325, which is 2027 with remainder 1, so {2027, 2}.
    const int index = first.year * 12 + (first.month - 1) + count;
    return {index / 12, index % 12 + 1};
}

PaymentMonth PaymentDate(PaymentMonth first, int payment) {
    return MonthsLater(first, payment - 1);
}

std::string MonthYearText(PaymentMonth month) {
    return std::string(kMonthNames.at(static_cast<std::size_t>(month.month - 1))) + " " +
           std::to_string(month.year);
}

std::string YearlyExtraMonthText(int firstMonth, int monthOfLoanYear) {
    if (firstMonth < 1 || firstMonth > 12 || monthOfLoanYear < 1 || monthOfLoanYear > 12) {
        return {};
    }
    // Both numbers count from 1, so each loses 1 before the wrap: 11 and 4 give 13 % 12 = 1,
    // February.
    const int month = (firstMonth - 1 + monthOfLoanYear - 1) % 12;
    return "(each " + std::string(kMonthNames.at(static_cast<std::size_t>(month))) + ")";
}

std::string IsoMonthText(PaymentMonth month) {
    return std::to_string(month.year) + "-" + TwoDigits(month.month);
}

std::optional<PaymentMonth> ReadIsoMonth(std::string_view text) {
    // The length is tested first, which keeps text[4] and both substr calls within the text.
    if (text.size() != 7 || text[4] != '-' || !Digits(text.substr(0, 4)) ||
        !Digits(text.substr(5))) {
        return std::nullopt;
    }
    const PaymentMonth month{Value(text.substr(0, 4)), Value(text.substr(5))};
    if (month.month < 1 || month.month > 12) {
        return std::nullopt;
    }
    return month;
}

PaymentMonth DefaultFirstPayment(int todayYear, int todayMonth) {
    const PaymentMonth first = MonthsLater({todayYear, todayMonth}, 2);
    return std::clamp(first, kEarliestFirstPayment, kLatestFirstPayment);
}

PaymentMonth TodaysMonth() {
    if (const char* today = std::getenv("DWELLWISE_TODAY")) {
        const std::string_view text(today);
        // Only the day and the dash before it are checked here; ReadIsoMonth checks the rest. The
        // day is then dropped.
        if (text.size() == 10 && text[7] == '-' && Digits(text.substr(8))) {
            const int day = Value(text.substr(8));
            if (const auto month = ReadIsoMonth(text.substr(0, 7));
                month && day >= 1 && day <= 31) {
                return *month;
            }
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1};
}

}  // namespace dwellwise
