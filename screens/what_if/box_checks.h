// The entry rules of What If's boxes as leaving one applies them, shared by
// every section, so that each box refuses as the others do and one
// refusal's message is never followed by another's.
#pragma once

#include <functional>
#include <string>

#include "core/lending/mortgage_insurance.h"
#include "worksheet/messages.h"

class QLineEdit;
class QWidget;

namespace dwellwise {

class Dialogs;

/// Whether a PMI rate box holds a rate the calculation takes, 0 to 5, as
/// it reads the box (ReadPmiRate).
bool PmiRateInRange(const std::string& text);

class BoxChecks {
  public:
    BoxChecks(QWidget* window, Dialogs& dialogs) : window_(window), dialogs_(dialogs) {}

    /// Checks `box` as leaving it does: a text that breaks the entry rules,
    /// or an amount `inRange` refuses (with `outOfRange` as its message),
    /// gets the message through the dialogs, ".00" and the focus back;
    /// false when it was refused. While a message is up, every box passes:
    /// the focus moving back is not the user leaving another box.
    bool check(QLineEdit* box, const std::function<bool(const std::string&)>& inRange = {},
               const UserMessage* outOfRange = nullptr);

  private:
    QWidget* window_;
    Dialogs& dialogs_;
    bool checking_ = false;  // a refusal's message is up
};

}  // namespace dwellwise
