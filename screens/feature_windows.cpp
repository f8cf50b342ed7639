/*
 * Keeps one set of opener functions for the whole program and forwards each request for a figure
 * window to it.
 */
#include "screens/feature_windows.h"

#include <utility>

#include "core/schedule/paid_schedule.h"
#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

namespace {

FeatureWindows& Openers() {
    static FeatureWindows openers;
    return openers;
}

}  // namespace

void SetFeatureWindows(FeatureWindows windows) {
    Openers() = std::move(windows);
}

bool OpenScheduleWindow(QWidget* opener, Dialogs& dialogs, const PaidScheduleRequest& request,
                        const QString& heading) {
    const auto& open = Openers().loanSchedule;
    // An empty std::function tests false, so the call is skipped; calling it would throw
    // std::bad_function_call.
    return open && open(opener, dialogs, request, heading);
}

void OpenWhatIfWindow(QWidget* opener, Dialogs& dialogs, const Worksheet& sheet,
                      const DebtRatios& ratios, const LoanChoices& choices, bool fromStep3) {
    if (const auto& open = Openers().whatIf) {
        open(opener, dialogs, {sheet, ratios, choices, fromStep3, {}, {}, {}});
    }
}

}  // namespace dwellwise
