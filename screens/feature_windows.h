// How the step windows open the figure windows: the loan schedule (Schedule
// menu of Step 3 and the payment calculator) and What If (What If menu of
// Steps 2 and 3). Each figure window is a library of its own, above the step
// windows, so that a step window and its tests need neither it nor what it
// links (Qt Charts); the step windows reach them through the openers set
// here. The program sets them once, before its first window; a window test
// sets those of the windows it opens. An opener not set opens nothing.
#pragma once

#include <QString>
#include <functional>

#include "core/price_range.h"
#include "core/qualification.h"
#include "worksheet/worksheet.h"

class QWidget;

namespace dwellwise {

class Dialogs;
struct PaidScheduleRequest;
struct WhatIfRequest;

struct FeatureWindows {
    /// Computes the schedule of `request` as it will be paid; a refusal
    /// shows the program's message over `opener` and opens nothing,
    /// otherwise the schedule window, headed `heading`, opens modal over it
    /// with its boxes holding the request's figures. Returns whether it
    /// opened.
    std::function<bool(QWidget* opener, Dialogs& dialogs, const PaidScheduleRequest& request,
                       const QString& heading)>
        loanSchedule = nullptr;
    /// Opens the What If window for `request` modal over `opener`; returns
    /// once it is closed.
    std::function<void(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request)> whatIf =
        nullptr;
};

/// The openers every step window uses from now on.
void SetFeatureWindows(FeatureWindows windows);

/// The loan schedule of `request` over `opener`, through the opener set;
/// false, with nothing shown, when none is.
bool OpenScheduleWindow(QWidget* opener, Dialogs& dialogs, const PaidScheduleRequest& request,
                        const QString& heading);

/// The What If window over `opener` for the Step 1 worksheet `sheet` and the
/// debt ratios with `choices`, which are Step 3's own when `fromStep3`,
/// through the opener set; nothing when none is.
void OpenWhatIfWindow(QWidget* opener, Dialogs& dialogs, const Worksheet& sheet,
                      const DebtRatios& ratios, const LoanChoices& choices, bool fromStep3);

}  // namespace dwellwise
