#include "screens/what_if/box_checks.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include "core/what_if/full_cost.h"
#include "numbers/number_parse.h"
#include "window_kit/amount_field.h"
#include "window_kit/dialogs.h"
#include "window_kit/text.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {
namespace {

// What a refused box is set to, as on Step 3.
constexpr std::string_view kRejectedAmount = ".00";

}  // namespace

bool PmiRateInRange(const std::string& text) {
    const double rate = ReadPmiRate(text);
    return rate >= 0 && rate <= kMostPmiRate;
}

bool BoxChecks::check(QLineEdit* box, const std::function<bool(const std::string&)>& inRange,
                      const UserMessage* outOfRange) {
    if (checking_) {
        return true;
    }
    const std::string text = Utf8(box->text());
    LeaveFieldReaction reaction = ReactToLeaving(text, kRejectedAmount);
    // "1e400" is a number, only too large to calculate with.
    if (reaction.message == kNotNumericMessage && IsNumberBeyondRange(text)) {
        reaction.message = kTooLargeMessage;
    }
    if (!reaction.message && inRange && !inRange(text)) {
        reaction = {*outOfRange, std::string(kRejectedAmount)};
    }
    if (!reaction.message) {
        return true;
    }
    QScopedValueRollback guard(checking_, true);
    dialogs_.inform(window_, FromUtf8(reaction.message->title), FromUtf8(reaction.message->text));
    box->setText(FromUtf8(reaction.replacement));
    box->setFocus(Qt::OtherFocusReason);
    // The click that left the box is not carried out: the user answered
    // the message instead.
    SwallowPendingMousePress(window_);
    return false;
}

}  // namespace dwellwise
