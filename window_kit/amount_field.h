// AmountField: a text box for an amount. Typed keys pass FilterAmountKey,
// and a refused key shows what the box takes; leaving the box by the
// user's own move applies the window's rule for its text, and a text the
// rule refuses gets the rule's message, the rule's text and the focus back.
// Laid out by Qt's layouts, it asks for room for the longest text it takes,
// so that no amount it holds is shown cut.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

#include "worksheet/entry_rules.h"

namespace dwellwise {

class Dialogs;

/// What leaving a box with `text` (UTF-8) does: nothing, or the message and
/// the text the box gets after it (the text itself: the box keeps it).
using LeavingRule = std::function<LeaveFieldReaction(const std::string& text)>;

class AmountField : public QLineEdit {
    Q_OBJECT
  public:
    explicit AmountField(QWidget* parent = nullptr);

    /// At least as wide as its maximum length of the font's widest digit,
    /// inside its frame and margins.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// From now on leaving the box by the user's own move (Tab, Shift+Tab,
    /// a click, a shortcut, or the program on the user's behalf; not
    /// another window or a menu taking the focus, as the box is still the
    /// one being typed into) applies `rule`. A refusal shows its message
    /// through `dialogs` over the box's window, writes the reaction's text
    /// into the box where it differs, shown from its start, and puts the
    /// focus back; the click that left the box is not carried out, as the
    /// user answered the message instead. While a refusal's message is up
    /// in any window, no box is checked: the focus moving back is not the
    /// user leaving a box.
    void refuseOnLeaving(Dialogs& dialogs, LeavingRule rule);
    /// Applies the rule now, as leaving the box does: for a command that
    /// takes the boxes' texts while the focus may still be in one. False
    /// when the text was refused.
    bool checkAsLeft();

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int widthOfLongest() const;
    // The rule applied; false when it refused the text.
    bool refuse(Qt::FocusReason reason);

    Dialogs* dialogs_ = nullptr;
    LeavingRule rule_;
};

/// Makes the box refuse a paste that does not fit whole within its maximum
/// length (Ctrl+V, Shift+Insert, its context menu, the middle button or a
/// drop) in place of cutting it short: the box keeps what it had and a tip
/// at the box says how much it takes.
void RefuseOverlongPastes(QLineEdit* box);

/// Eats the mouse press that is being delivered right now to a widget of
/// `window`, if one is: the click that moved the focus out of a box whose
/// text was then refused. Lifts itself when control returns to the event
/// loop, so no later click is touched.
void SwallowPendingMousePress(QWidget* window);

}  // namespace dwellwise
