// What If's "Loan programs" section: conventional, FHA and VA loans side by
// side under their published ratios, for the cash the buyer has, with the
// cash to close and the mortgage insurance. Its boxes are its own; the
// window solves (SolveLoanProgramsFor) with them, Step 3's values and the
// full-cost section's HOA dues, and hands the result back to be shown.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstddef>

#include "core/what_if/loan_programs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace dwellwise {

class Dialogs;

class LoanProgramsSection final : public QWidget {
    Q_OBJECT
  public:
    /// The boxes start with `start`; leaving one refuses what it may not
    /// take, with the message through `dialogs`.
    LoanProgramsSection(Dialogs& dialogs, const LoanProgramChoices& start);

    /// The choices as the boxes hold them now.
    LoanProgramChoices choices() const;

    /// Shows `result`, solved for choices(), with what it needs or, where
    /// `wait` is not empty, that as what the figures wait for.
    void showResult(const LoanProgramsResult& result, const QString& wait);

    /// Checks every box as leaving it does (Calc&ulate); false at the
    /// first one refused.
    bool checkBoxes();

    /// Whether Sho&w schedule is offered at all: only where the program can
    /// open a schedule window.
    void offerSchedules(bool offered);

  signals:
    /// A box or a choice changed: the figures are to be solved again.
    void changed();
    /// Sho&w schedule for the program of that row of the result shown.
    void scheduleAsked(std::size_t row);

  protected:
    // Enter presses this section's Calculate while it is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool checkBox(QLineEdit* box);

    QLineEdit* cash_ = nullptr;
    QLineEdit* closingPercent_ = nullptr;
    QComboBox* score_ = nullptr;
    QCheckBox* firstTimeBuyer_ = nullptr;
    QComboBox* vaUse_ = nullptr;
    QLineEdit* pmiRate_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QLabel* scheduleLabel_ = nullptr;
    QComboBox* scheduleOf_ = nullptr;  // the programs with a loan to schedule
    // The row of the program the user chose to schedule, chosen again
    // whenever the figures offer it; -1 before any choice.
    qlonglong chosenProgram_ = -1;
    QPushButton* showSchedule_ = nullptr;
    QPointer<QPushButton> otherDefault_;  // the window's default while this is hidden
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace dwellwise
