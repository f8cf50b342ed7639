// form6: the payment calculator - the monthly principal and interest
// payment and the total paid for an amount financed, a term and an APR.
#pragma once

#include "screens/program_window.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace dwellwise {

class form6 : public ProgramWindow {
    Q_OBJECT
  public:
    /// The window as loaded: 30 years, APR 5.5, an empty amount with the
    /// focus, no results.
    form6(QWidget* opener, Dialogs& dialogs);

    void Command1_Click();         // "CALCULATE"
    void Command3_Click();         // the left arrow: closes the window
    void mnuShowSchedule_Click();  // Schedule > Show Schedule: the loan's schedule
    void hsbYEARS2_Change();
    void hsbAPR2_Change();

  protected:
    QList<QWidget*> hiddenWhilePrinting() const override;

  private:
    void Form_Load();

    QLineEdit* TXTMORT = nullptr;     // the amount financed
    QLabel* LBLYEARS2 = nullptr;      // the term, as its slider shows it
    QLabel* LBLAPR2 = nullptr;        // the APR, as its slider shows it
    QLabel* LBLMTHLY3 = nullptr;      // the monthly payment
    QLabel* LBLTOTAL3 = nullptr;      // the total paid
    QScrollBar* hsbYEARS2 = nullptr;  // 1 to 40 years
    QScrollBar* hsbAPR2 = nullptr;    // eighths of a percent, 8 to 176
};

}  // namespace dwellwise
