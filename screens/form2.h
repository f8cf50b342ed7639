// form2: the Step 1 window - the worksheet (gross monthly income and sixteen
// creditor lines), the debt total, and the menus and buttons that lead to
// every other window. It lives from the splash click until Exit.
#pragma once

#include <array>

#include "core/qualification.h"
#include "screens/Form8.h"
#include "screens/program_window.h"
#include "worksheet/entry_rules.h"
#include "worksheet/worksheet.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dwellwise {

class form3;

class form2 : public ProgramWindow {
    Q_OBJECT
  public:
    /// Builds the window, hidden, at the bottom of the window stack, and runs
    /// its load step: the built-in worksheet, an empty total, and the debt
    /// ratio dialog created hidden.
    explicit form2(Dialogs& dialogs);
    ~form2() override;

    /// The 33 texts of the boxes, as UTF-8.
    std::optional<Worksheet> worksheet() const override;
    /// Puts the texts into the boxes, each cut to its box's maximum length;
    /// no entry rule runs on them.
    void setWorksheet(const Worksheet& sheet);

    /// The pair the debt ratio dialog holds now.
    DebtRatios ratios() const;
    std::optional<DebtRatios> debtRatios() const override { return ratios(); }
    /// The debt ratio dialog, created hidden with this window.
    Form8* ratioDialog() const override { return form8_; }

    void Command1_Click();  // "Calculate Total"
    void Command2_Click();  // the arrow button: the Step 2 computation
    void Command3_Click();  // "Exit"
    void mnuopen_Click();
    void mnuChange_Click();  // DebtRatios > Change
    void mnuHelp_Click();    // DebtRatios > Help

  protected:
    QList<QWidget*> hiddenWhilePrinting() const override;

  private:
    struct CreditorRow {
        QLineEdit* description = nullptr;  // DESC1..DESC10, Desc11..Desc16
        QLineEdit* payment = nullptr;      // TXTPMT1..TXTPMT16
    };

    void Form_Load();
    void applyReaction(const WorksheetReaction& reaction);
    void showPaymentRange(const QualificationResult& result);
    QLineEdit* amountBox(AmountBox box) const;

    Form8* form8_ = nullptr;
    WindowInWaiting<form3> step2_;  // the Step 2 window, kept ready

    QLineEdit* TXTINCOME = nullptr;  // the gross monthly income
    std::array<CreditorRow, kCreditorLines> lines_{};
    QLabel* LBLDEBTS = nullptr;       // the monthly debts total
    QPushButton* Command1 = nullptr;  // "Calculate Total"
    QPushButton* Command2 = nullptr;  // arrow picture: on to Step 2
    QPushButton* Command3 = nullptr;  // "Exit"
    QLabel* Label14 = nullptr;        // the caption beside the arrow button
};

}  // namespace dwellwise
