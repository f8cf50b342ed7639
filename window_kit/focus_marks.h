// The mark every control shows while it has the focus: a dotted frame in
// the window's text colour, from the moment a window appears, whether the
// focus came by the keyboard, the mouse or the program.
#pragma once

namespace dwellwise {

/// Puts the application's style behind one that draws the focus mark on
/// buttons, scroll bars, labels that take the focus and the current tab of a
/// tab bar (the platform's style shows none on a scroll bar, a label or a
/// tab, and on a button only a faint one once a key has moved the focus). Done
/// once; later calls do nothing. Every window calls it as it is made.
void UseFocusMarks();

}  // namespace dwellwise
