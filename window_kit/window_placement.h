// Where the windows stand and what the user may do with their frames.
//
// Why the windows cannot be moved: the program is a row of fixed-size
// windows, each opened over the one beneath it and centred on the screen,
// as the pages of a wizard are; a window moved aside would leave the one
// beneath showing and the next one would open elsewhere. So each window is
// kept where it was placed, in two layers. First the window manager is
// asked not to offer moving, resizing, minimising, maximising and (where
// the window has none) the close box: MakeFixedWindow sets Qt's window
// flags and, on X11, where Qt's own hints always allow moving and resizing,
// the window manager's hints (x11_hints.h), before every showing. Where a
// window manager offers them all the same, the window comes back: a move is
// undone once it is over (the pin), a minimising or rolling up is undone,
// and a close without a close box is refused. Centring counts the frame:
// the frame of the last framed window stands in for that of a window not
// yet framed, so that a window appears in its place instead of moving there
// once the window manager has framed it.
#pragma once

#include <QSize>

class QWidget;

namespace dwellwise {

/// Moves the window, frame included, to the middle of the screen's
/// available area. A window taller or wider than the area starts at its top
/// or left edge instead, so that its title bar and menus stay in reach.
/// Before the window is first shown its frame is not known; it is centred
/// again once the frame is there.
void CentreOnScreen(QWidget* window);

/// The largest size the window may take so that it stands, frame included,
/// inside the available area of its screen. Until the window has a frame
/// of its own, that of the last framed window stands in for it.
QSize RoomOnScreen(QWidget* window);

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

}  // namespace dwellwise
