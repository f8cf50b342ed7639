// The program's messages as a person reads them in a message box: the
// title and the text, joined by "|" as FakeDialogs records them. They are
// written out here, not taken from the program's headers, so that a message
// that changes, or goes to the wrong box, fails the window tests.
#pragma once

#include <QString>
#include <QStringList>

namespace dwellwise::testing {

inline const QString kShownNotNumeric = QStringLiteral("ERROR!|Enter Numeric Only");
inline const QString kShownNegative = QStringLiteral("ERROR!|PLEASE ENTER POSITIVE NUMBERS ONLY!");
inline const QString kShownIncomeMissing =
    QStringLiteral("OOPS!|PLEASE ENTER YOUR MONTHLY INCOME BEFORE CONTINUING!");
inline const QString kShownDebts = QStringLiteral(
    "OOPS!|PLEASE CHECK YOUR FIGURES....YOUR MONTHLY DEBTS TOTAL MORE THAN YOUR MONTHLY "
    "INCOME!!");
inline const QString kShownTaxesExceedPayment =
    QStringLiteral("OOPS!|CHECK FIGURES...Total for Taxes and Insurance exceeds monthly payment!");
inline const QString kShownTooLarge =
    QStringLiteral("OOPS!|CHECK FIGURES...The amounts entered are too large to calculate!");
inline const QString kShownPmiRate =
    QStringLiteral("ERROR!|THE PMI RATE MUST BE FROM 0 TO 5 PERCENT OF THE LOAN!");
inline const QString kShownClosingPercent =
    QStringLiteral("ERROR!|THE CLOSING COSTS MUST BE FROM 0 TO 20 PERCENT OF THE PRICE!");

}  // namespace dwellwise::testing
