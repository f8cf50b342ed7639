// ScheduleInputs: the schedule window's two panels of inputs side by side,
// "Extra payments" (every month, once, each year, half the payment every
// two weeks) and "Paid with each payment" (the first payment's date, taxes,
// insurance, HOA dues and the mortgage insurance), and the request they
// say. Leaving a box of the second panel whose text the calculation
// refuses for it shows the refusal's message, as the step windows' boxes
// do.
#pragma once

#include <QString>
#include <QWidget>

#include "core/schedule/paid_schedule.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace dwellwise {

class Dialogs;

class ScheduleInputs final : public QWidget {
    Q_OBJECT
  public:
    /// The panels, their boxes holding what `request` holds (it has a first
    /// payment); the extras start empty. Refusals are told through
    /// `dialogs`.
    ScheduleInputs(Dialogs& dialogs, const PaidScheduleRequest& request);

    /// `request` as the boxes say now.
    PaidScheduleRequest request() const;

    QGroupBox* extrasPanel() const { return extras_; }
    QGroupBox* paymentsPanel() const { return payments_; }

    /// The box of the input `result` refuses, where the user corrects it;
    /// the box of the extra every month for the loan itself.
    QWidget* inputOf(const PaidScheduleResult& result) const;
    /// `why` is read with `refused` by a screen reader; null: with no box.
    void describeRefusal(QWidget* refused, const QString& why);
    /// What is asked for and never paid, under the extras; empty: nothing.
    void showUnusedExtras(const QString& note);
    /// The focus to the first box, the extra every month.
    void focusFirst();

  signals:
    /// An input changed: the request is another.
    void changed();

  private:
    QGroupBox* makeExtras();
    QGroupBox* makePayments(Dialogs& dialogs);
    // The mortgage insurance's boxes are on only where its choice takes them.
    void enableInsuranceBoxes();
    // "(each July)" beside the yearly extra's month, for the first payment's.
    void showYearlyExtraMonth();

    PaidScheduleRequest start_;
    QGroupBox* extras_ = nullptr;
    QGroupBox* payments_ = nullptr;
    QLineEdit* extraMonthly_ = nullptr;
    QSpinBox* onceMonth_ = nullptr;
    QLineEdit* onceAmount_ = nullptr;
    QSpinBox* yearlyMonth_ = nullptr;
    QLabel* yearlyCalendarMonth_ = nullptr;
    QLineEdit* yearlyAmount_ = nullptr;
    QCheckBox* halfEveryTwoWeeks_ = nullptr;
    QLabel* unused_ = nullptr;
    QComboBox* firstMonth_ = nullptr;
    QSpinBox* firstYear_ = nullptr;
    QLineEdit* taxes_ = nullptr;
    QLineEdit* insurance_ = nullptr;
    QLineEdit* hoa_ = nullptr;
    QComboBox* insuranceChoice_ = nullptr;
    QLineEdit* pmiRate_ = nullptr;
    QLineEdit* price_ = nullptr;
    QCheckBox* askAt80_ = nullptr;
};

}  // namespace dwellwise
