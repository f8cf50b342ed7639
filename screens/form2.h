// form2: the Step 1 window - the worksheet (gross monthly income and sixteen
// creditor lines), the debt total, and the menus and buttons that lead to
// every other window. It lives from the splash click until Exit.
#pragma once

#include <QMainWindow>
#include <array>

#include "core/messages.h"
#include "core/qualification.h"
#include "worksheet/entry_rules.h"
#include "worksheet/worksheet.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dwellwise {

class AmountField;
class Dialogs;
class Form8;

class form2 : public QMainWindow {
    Q_OBJECT
  public:
    /// Builds the window and runs its load step, which closes `splash` (may
    /// be null) and creates the debt ratio dialog hidden.
    form2(QWidget* splash, Dialogs& dialogs, QWidget* parent = nullptr);

    /// The 33 texts of the boxes, as UTF-8.
    Worksheet worksheet() const;
    /// Puts the texts into the boxes, each cut to its box's maximum length;
    /// no entry rule runs on them.
    void setWorksheet(const Worksheet& sheet);

    /// The pair the debt ratio dialog holds now.
    DebtRatios ratios() const;
    /// The debt ratio dialog, created hidden with this window.
    Form8* ratioDialog() const { return form8_; }

    void Command1_Click();  // "Calculate Total"
    void Command2_Click();  // the arrow button: the Step 2 computation
    void Command3_Click();  // "Exit"
    void mnuopen_Click();
    void mnuSaveAs_Click();
    void mnuprint_Click();
    void mnuexit_Click();
    void mnuChange_Click();  // DebtRatios > Change
    void mnuHelp_Click();    // DebtRatios > Help
    void mnuAbout_Click();   // Program > About

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct CreditorRow {
        QLineEdit* description = nullptr;  // DESC1..DESC10, Desc11..Desc16
        AmountField* payment = nullptr;    // TXTPMT1..TXTPMT16
    };

    // Layout (form2_layout.cpp).
    void buildControls();
    void buildMenus();

    void Form_Load(QWidget* splash);

    // The leave-field reaction of the seventeen amount boxes.
    void amountBoxLeft(AmountField* box, Qt::FocusReason reason);
    void showTotal(const TotalDecision& decision);
    void showPaymentRange(const QualificationResult& result);
    void showMessage(const UserMessage& message);
    void exitProgram();
    QLineEdit* amountBox(AmountBox box) const;

    Dialogs& dialogs_;
    Form8* form8_ = nullptr;

    AmountField* TXTINCOME = nullptr;
    std::array<CreditorRow, kCreditorLines> lines_{};
    QLabel* LBLDEBTS = nullptr;       // the monthly debts total
    QPushButton* Command1 = nullptr;  // "Calculate Total"
    QPushButton* Command2 = nullptr;  // arrow picture: on to Step 2
    QPushButton* Command3 = nullptr;  // "Exit"
    QLabel* Label14 = nullptr;        // the caption beside the arrow button
    QLabel* Picture1 = nullptr;       // the program's icon, top right

    bool reacting_ = false;  // a leave-field message is up
    bool filling_ = false;   // the boxes are being filled by the program
    bool closing_ = false;   // Exit was confirmed
};

}  // namespace dwellwise
