// Operations every window shares: placing it, its fixed frame and look,
// modal display over the window beneath, and the exit question.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QFont;
class QLabel;
class QMessageBox;
class QWidget;

namespace dwellwise {

class Dialogs;

/// Moves the window, frame included, to the middle of the screen's
/// available area. Before the window is first shown its frame is not known;
/// it is centred again once the frame is there.
void CentreOnScreen(QWidget* window);

/// Centres the window and shows it modal over the windows beneath; returns
/// once it is closed or hidden, with the window beneath active again. A
/// dialog runs its own exec(); any other window gets the same nested event
/// loop. The window manager keeps the window above the window of its parent.
void ShowModal(QWidget* window);

/// Gives the keyboard back to the window beneath a window that has closed:
/// `opener` (the closed window's parent), or the first window beneath it
/// still open. Nothing when none is left.
void ReturnToWindowBeneath(QWidget* opener);

enum class CloseBox { Without, With };

/// Whether the window returns to its place when moved (every window but the
/// splash does).
enum class Moving { Pinned, Free };

/// Fixed size of width x height, a fixed border, no minimize or maximize
/// button, a close box only when asked; unless `Free`, the window stays where
/// CentreOnScreen placed it if the platform lets the user move it. On X11 the
/// window manager is told so (Qt's own hints always allow moving and
/// resizing). Where a window manager offers more all the same, the window is
/// brought back when minimized or rolled up, and without a close box it
/// refuses the window manager's close.
void MakeFixedWindow(QWidget* window, int width, int height, CloseBox closeBox,
                     Moving moving = Moving::Pinned);

/// The pale blue (233, 239, 248) colour under the shaded background picture;
/// on white instead of the pale blue when `white` is set.
void ApplyBackground(QWidget* window, bool white = false);

/// Fills a button with the system's tooltip background colour, as every
/// button of the program is.
void StyleButton(QAbstractButton* button);

/// A picture of the program's artwork (":/assets/<name>") drawn at the
/// given size in device-independent pixels, sharp at the screen's pixel ratio.
QPixmap AssetPixmap(const QString& name, QSize size);

/// The program's icon, a house with a car in front of it.
QIcon ProgramIcon();

/// The width a window needs for `title` to show whole in a window manager's
/// title bar, given the window's own font: title bars write in a bold font
/// somewhat larger than a window's text, beside the window's icon and up to
/// three buttons.
int TitleBarWidth(const QFont& font, const QString& title);

/// Makes the message box at least as wide as its title needs
/// (TitleBarWidth); a message box is otherwise as wide as its text.
void LeaveRoomForTitle(QMessageBox& box);

/// The exit question; true when the user answers Yes.
bool ConfirmExit(Dialogs& dialogs, QWidget* parent);

}  // namespace dwellwise
