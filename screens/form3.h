// form3: the Step 2 window - the monthly mortgage payment range, the current
// debts and their share of the income, the standard and flexible guidelines
// with a bar per row, and how far the debts would have to drop.
#pragma once

#include "core/qualification.h"
#include "screens/program_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace dwellwise {

class form4;

class form3 : public ProgramWindow {
    Q_OBJECT
  public:
    /// The window in its design state, over the Step 1 window.
    form3(QWidget* opener, Dialogs& dialogs);
    ~form3() override;

    /// Writes a qualification's texts and bar readings, in the order the
    /// Step 1 command writes them.
    void fill(const QualificationResult& result);

    void Command1_Click();  // the arrow: on to Step 3
    void Command2_Click();  // the left arrow: back to the worksheet
    void Command3_Click();  // "Exit"
    /// What If > Compare...: the What If window with Step 3's loading values.
    void mnuCompare_Click();

  protected:
    QList<QWidget*> hiddenWhilePrinting() const override;

  private:
    void setLabel(const char* name, const std::string& text);
    void setBar(const char* name, BarReading reading);

    WindowInWaiting<form4> step3_;  // the Step 3 window, kept ready
};

}  // namespace dwellwise
