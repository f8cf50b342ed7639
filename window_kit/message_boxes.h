// The program's message boxes: wide enough for their whole title, and the
// exit question.
#pragma once

class QMessageBox;
class QWidget;

namespace dwellwise {

class Dialogs;

/// Makes the message box at least as wide as its title needs in a window
/// manager's title bar, beside the window's icon and the bar's buttons; a
/// message box is otherwise as wide as its text.
void LeaveRoomForTitle(QMessageBox& box);

/// The exit question; true when the user answers Yes.
bool ConfirmExit(Dialogs& dialogs, QWidget* parent);

}  // namespace dwellwise
