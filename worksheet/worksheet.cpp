#include "worksheet/worksheet.h"

namespace dwellwise {

Worksheet DefaultWorksheet() {
    Worksheet sheet;
    sheet.income = "5000";
    sheet.lines[0] = {"Car Payment", "300"};
    sheet.lines[1] = {"Visa", "50"};
    sheet.lines[2] = {"Student Loan", "50"};
    sheet.lines[3] = {"Mastercard", "25"};
    sheet.lines[4] = {"Store Credit Card", "75"};
    return sheet;
}

std::string CutToLength(const std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) {
                return text.substr(0, i);
            }
            ++chars;
        }
    }
    return text;
}

Worksheet CutToBoxLengths(Worksheet sheet) {
    sheet.income = CutToLength(sheet.income, kIncomeMaxLength);
    for (CreditorLine& line : sheet.lines) {
        line.description = CutToLength(line.description, kDescriptionMaxLength);
        line.payment = CutToLength(line.payment, kPaymentMaxLength);
    }
    return sheet;
}

}  // namespace dwellwise
