// Form8: the debt ratio dialog. Created hidden with the Step 1 window and
// only hidden by OK, so the ratios set here last for the whole run.
#pragma once

#include <QDialog>

#include "core/qualification.h"

namespace dwellwise {

class Dialogs;

class Form8 : public QDialog {
    Q_OBJECT
public:
    Form8(Dialogs& dialogs, QWidget* parent);

    /// The pair the scroll bars hold.
    DebtRatios ratios() const;

    void Command1_Click();  // "Default / Average": back to 28 and 36
    void Command2_Click();  // "OK": hides the dialog
    void mnuAboutDebtRatios_Click();  // opens the help window, modal
};

}  // namespace dwellwise
