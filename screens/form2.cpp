#include "screens/form2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "screens/Form7.h"
#include "screens/Form8.h"
#include "screens/amount_field.h"
#include "screens/dialogs.h"
#include "screens/form5.h"
#include "screens/printing.h"
#include "screens/window_ops.h"
#include "screens/window_stack.h"
#include "screens/worksheet_commands.h"

namespace dwellwise {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QLineEdit* box) {
    return box->text().toStdString();
}

}  // namespace

form2::form2(QWidget* splash, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    buildControls();
    buildMenus();
    Form_Load(splash);
}

void form2::Form_Load(QWidget* splash) {
    if (splash != nullptr) {
        splash->close();
    }
    form8_ = new Form8(dialogs_, this);
    form8_->hide();
    setWorksheet(DefaultWorksheet());
    LBLDEBTS->clear();
}

Worksheet form2::worksheet() const {
    Worksheet sheet;
    sheet.income = Utf8(TXTINCOME);
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        sheet.lines[i] = {Utf8(lines_[i].description), Utf8(lines_[i].payment)};
    }
    return sheet;
}

void form2::setWorksheet(const Worksheet& sheet) {
    // Filling the boxes moves no focus, but no leave-field reaction may run
    // on texts the program puts there.
    QScopedValueRollback filling(filling_, true);
    TXTINCOME->setText(FromUtf8(sheet.income));
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        lines_[i].description->setText(FromUtf8(sheet.lines[i].description));
        lines_[i].payment->setText(FromUtf8(sheet.lines[i].payment));
    }
}

DebtRatios form2::ratios() const {
    return form8_->ratios();
}

QLineEdit* form2::amountBox(AmountBox box) const {
    if (box >= 1 && box <= static_cast<AmountBox>(kCreditorLines)) {
        return lines_[static_cast<std::size_t>(box - 1)].payment;
    }
    return TXTINCOME;
}

void form2::showMessage(const UserMessage& message) {
    dialogs_.inform(this, FromUtf8(message.title), FromUtf8(message.text));
}

// TXTINCOME_LostFocus and TXTPMT1_LostFocus to TXTPMT16_LostFocus.
void form2::amountBoxLeft(AmountField* box, Qt::FocusReason reason) {
    // The message box and the focus put back below move the focus again;
    // those moves are not the user leaving a box.
    if (reacting_ || filling_ || closing_) {
        return;
    }
    const LeaveFieldReaction reaction = ReactToLeaving(Utf8(box), "");
    if (!reaction.message) {
        return;
    }
    {
        QScopedValueRollback reacting(reacting_, true);
        showMessage(*reaction.message);
        box->setText(FromUtf8(reaction.replacement));
        box->setFocus(Qt::OtherFocusReason);
    }
    // The box was left by a click on another control, and the click's press
    // is still on its way to that control. It is dropped: the user answered
    // the message, and the box that needs a new entry has the focus, so the
    // clicked button does not run (and is not left half pressed).
    if (reason == Qt::MouseFocusReason) {
        SwallowPendingMousePress(this);
    }
}

void form2::Command1_Click() {
    showTotal(DecideCalculateTotal(worksheet()));
}

void form2::showTotal(const TotalDecision& decision) {
    if (decision.debtsText) {
        LBLDEBTS->setText(FromUtf8(*decision.debtsText));
    }
    if (decision.emptyIncome) {
        TXTINCOME->clear();
    }
    if (decision.message) {
        showMessage(*decision.message);
    }
    if (decision.focus) {
        amountBox(*decision.focus)->setFocus(Qt::OtherFocusReason);
    }
}

void form2::Command2_Click() {
    showPaymentRange(QualifyPayment(worksheet(), ratios()));
}

void form2::showPaymentRange(const QualificationResult& result) {
    using enum QualificationOutcome;
    const bool totalled = result.outcome == DebtsExceedIncome || result.outcome == Qualified;
    if (totalled && !result.debtText.empty()) {
        LBLDEBTS->setText(FromUtf8(result.debtText));
    }
    if (const std::optional<UserMessage> message = MessageFor(result.outcome)) {
        showMessage(*message);
        if (result.outcome == IncomeNotNumeric) {
            TXTINCOME->clear();
        }
        amountBox(result.focus)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Qualified. This is where the Step 2 window (form3) will be filled from
    // `result`, centred and shown modal, as the last step of the command,
    // once that window is part of the program.
}

void form2::Command3_Click() {
    exitProgram();
}

void form2::mnuexit_Click() {
    exitProgram();
}

void form2::exitProgram() {
    if (!ConfirmExit(dialogs_, this)) {
        return;
    }
    closing_ = true;
    CloseForExit(form8_, this);
}

void form2::closeEvent(QCloseEvent* event) {
    // The window has no close box; the window manager's close (Alt+F4) is
    // refused, so Exit is the only way out.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    closing_ = true;
    QMainWindow::closeEvent(event);
}

void form2::mnuSaveAs_Click() {
    SaveWorksheetAs(this, worksheet(), dialogs_);
}

void form2::mnuopen_Click() {
    if (const std::optional<Worksheet> sheet = OpenWorksheet(this, dialogs_)) {
        setWorksheet(*sheet);
        LBLDEBTS->clear();
    }
}

void form2::mnuprint_Click() {
    PrintWindow(this, {Command2, Command3, Label14}, dialogs_);
}

void form2::mnuChange_Click() {
    // The dialog exists hidden since this window was created; its OK hides
    // it again, which ends exec().
    CentreOnScreen(form8_);
    form8_->exec();
}

void form2::mnuHelp_Click() {
    Form7::Open(this);
}

void form2::mnuAbout_Click() {
    form5::Open(this);
}

}  // namespace dwellwise
