// The schedule of a small loan, written out by hand, that more than one
// test compares with.
#pragma once

namespace dwellwise {

// 1,000 at 12% for a year, with 100 extra in month 6: the loan ends a month
// early with a smaller last payment.
inline constexpr const char* kSmallLoanCsv =
    "Month,Payment,Principal,Interest,Extra,Balance\r\n"
    "1,88.85,78.85,10.00,0.00,921.15\r\n"
    "2,88.85,79.64,9.21,0.00,841.51\r\n"
    "3,88.85,80.43,8.42,0.00,761.08\r\n"
    "4,88.85,81.24,7.61,0.00,679.84\r\n"
    "5,88.85,82.05,6.80,0.00,597.79\r\n"
    "6,88.85,82.87,5.98,100.00,414.92\r\n"
    "7,88.85,84.70,4.15,0.00,330.22\r\n"
    "8,88.85,85.55,3.30,0.00,244.67\r\n"
    "9,88.85,86.40,2.45,0.00,158.27\r\n"
    "10,88.85,87.27,1.58,0.00,71.00\r\n"
    "11,71.71,71.00,0.71,0.00,0.00\r\n";

}  // namespace dwellwise
