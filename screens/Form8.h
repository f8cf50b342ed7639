// Form8: the debt ratio dialog. Created hidden with the Step 1 window and
// only hidden by OK, so the ratios set here last for the whole run.
#pragma once

#include <QDialog>

#include "core/qualification.h"

class QLabel;
class QScrollBar;

namespace dwellwise {

class Form8 : public QDialog {
    Q_OBJECT
  public:
    explicit Form8(QWidget* parent);

    /// The pair the scroll bars hold.
    DebtRatios ratios() const;

    void Command1_Click();            // "Default / Average": back to 28 and 36
    void Command2_Click();            // "OK": hides the dialog
    void mnuAboutDebtRatios_Click();  // opens the help window, modal

    void hsbMRATIO_Change();   // the mortgage ratio label follows its bar
    void hsbMDRATIO_Change();  // the mortgage-and-debts label follows its bar

    /// Escape does nothing: the dialog has no close box and is left with OK.
    void reject() override;

  private:
    void Form_Load();

    QScrollBar* hsbMRATIO = nullptr;   // mortgage ratio, 28 to 33
    QScrollBar* hsbMDRATIO = nullptr;  // mortgage-and-debts ratio, 36 to 41
    QLabel* lblMRATIO = nullptr;
    QLabel* lblMDRATIO = nullptr;
};

}  // namespace dwellwise
