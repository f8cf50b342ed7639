// form4: the Step 3 window - the home price range that the Step 2 payment
// range buys for a term and an APR, after taxes and insurance, with a down
// payment, and the totals paid over the loan.
#pragma once

#include <optional>

#include "core/home_prices.h"
#include "screens/program_window.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace dwellwise {

class form4 : public ProgramWindow {
    Q_OBJECT
  public:
    /// The window as loaded: 30 years, APR 5.5, no results.
    form4(QWidget* opener, Dialogs& dialogs);

    /// What the Step 2 command writes before showing the window: the
    /// payment range as Step 2 shows it, and the starting estimates for
    /// taxes (200.00), insurance (100.00) and the down payment (.00).
    void startFrom(const QString& lowerPayment, const QString& upperPayment);

    void Command1_Click();               // "Calculate"
    void Command2_Click();               // "Recalculate": the same as Calculate
    void Command3_Click();               // the left arrow: back to Step 2
    void Command4_Click();               // "Exit"
    void mnuworksheet_Click() override;  // closes Step 3, then Step 2
    void hsbYEARS_Change();
    void hsbAPR_Change();
    /// Schedule > Lowest Price Loan, Highest Price Loan: the schedule of the
    /// price less the down payment, at the window's term and APR. Enabled
    /// from a Calculate that gave prices until a figure changes.
    void mnuLowLoan_Click();
    void mnuHighLoan_Click();
    /// What If > Compare...: the What If window with the window's term, APR,
    /// taxes, insurance and down payment as they are now, once they pass
    /// the checks of leaving a box and of Calculate, with the same messages
    /// and focus; a refusal opens nothing.
    void mnuCompare_Click();

  protected:
    QList<QWidget*> hiddenWhilePrinting() const override;

  private:
    void Form_Load();
    void calculate();
    /// Calculate's checks and its run: the boxes written back, and on a
    /// refusal its message and focus; the result when it gives prices.
    std::optional<HomePriceResult> checkedPrices();
    void enableSchedules(bool enabled);
    void openSchedule(const QString& price, const QString& heading);

    QLabel* LBLMTHLY = nullptr;   // lower end of the payment range
    QLabel* LBLMTHLY2 = nullptr;  // upper end
    QLabel* LBLLOAN = nullptr;    // lower home price
    QLabel* LBLLOAN2 = nullptr;   // upper home price
    QLabel* LBLTOTAL = nullptr;   // paid over the loan at the lower end
    QLabel* LBLTOTAL2 = nullptr;  // at the upper end
    QLabel* LBLYEARS = nullptr;
    QLabel* LBLAPR = nullptr;
    QScrollBar* hsbYEARS = nullptr;  // term, 1 to 40 years
    QScrollBar* hsbAPR = nullptr;    // APR in eighths of a percent, 8 to 176
    QLineEdit* TXTDOWN = nullptr;    // down payment
    QLineEdit* TXTTAXES = nullptr;   // real estate taxes per month
    QLineEdit* TXTINSUR = nullptr;   // homeowner's insurance per month
};

}  // namespace dwellwise
