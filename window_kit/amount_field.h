// AmountField: a text box for an amount. Typed keys pass FilterAmountKey,
// and a refused key shows what the box takes; leaving the box by the
// user's own move is announced, so the window can check the text. Laid out
// by Qt's layouts, it asks for room for the longest text it takes, so that
// no amount it holds is shown cut.
#pragma once

#include <QLineEdit>

namespace dwellwise {

class AmountField : public QLineEdit {
    Q_OBJECT
  public:
    explicit AmountField(QWidget* parent = nullptr);

    /// At least as wide as its maximum length of the font's widest digit,
    /// inside its frame and margins.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    /// The user moved the focus elsewhere in the window: Tab, Shift+Tab, a
    /// click, a shortcut, or the program on the user's behalf. Not sent when
    /// another window or a menu takes the focus: the box is still the one
    /// being typed into, as a menu command expects.
    void left(Qt::FocusReason reason);

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int widthOfLongest() const;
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
