// The Step 1 record: the gross monthly income and sixteen creditor lines,
// all held as the texts the user typed or a file supplied.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace dwellwise {

inline constexpr std::size_t kCreditorLines = 16;
inline constexpr std::size_t kIncomeMaxLength = 10;       // characters
inline constexpr std::size_t kDescriptionMaxLength = 25;  // characters
inline constexpr std::size_t kPaymentMaxLength = 8;       // characters

struct CreditorLine {
    std::string description;
    std::string payment;
    friend bool operator==(const CreditorLine&, const CreditorLine&) = default;
};

struct Worksheet {
    std::string income;
    std::array<CreditorLine, kCreditorLines> lines;  // lines[0] is line 1
    friend bool operator==(const Worksheet&, const Worksheet&) = default;
};

/// The worksheet every run starts with: income 5000 and five creditors.
Worksheet DefaultWorksheet();

}  // namespace dwellwise
