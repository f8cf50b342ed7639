/*
 * Builds the starting worksheet, with amounts as texts; the eleven lines not set here keep empty
 * strings.
 */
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

}  // namespace dwellwise
