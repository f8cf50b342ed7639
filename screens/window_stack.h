// The closing order of the Exit commands. The open windows form one stack:
// each window is opened modal with the window whose command opened it as
// its parent, so the window beneath any window is its parent's window.
#pragma once

class QWidget;

namespace dwellwise {

/// Closes the debt ratio dialog, then `top` (the window the Exit was given
/// on) and every window beneath it, from the top down to the Step 1 window.
/// The program ends once no window is left. Safe from inside the handler of
/// a window whose exec() is running: closing only ends that exec() loop, and
/// nothing is deleted here.
void CloseForExit(QWidget* ratioDialog, QWidget* top);

}  // namespace dwellwise
