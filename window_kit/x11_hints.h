// What an X11 window manager is told about a window beyond Qt's own window
// flags: which functions and decorations its frame offers, and which window
// a modal window stays above. Off X11 (Wayland, Windows, the offscreen
// platform of the tests) every function here does nothing.
#pragma once

class QWidget;

namespace dwellwise {

/// Sets the window's Motif hints (_MOTIF_WM_HINTS): a border and a title
/// bar, no minimize, maximize or resize, a close box only when `closeBox`
/// and moving only when `movable`. Qt writes its own hints, which always let
/// the window be moved and resized, when it creates the native window and
/// when its flags change; call this again after either. Does nothing before
/// the native window exists.
void SetWindowManagerFunctions(QWidget* window, bool closeBox, bool movable);

/// Marks the window as transient for the window of `owner` (WM_TRANSIENT_FOR),
/// so the window manager keeps it above that window and treats the two as a
/// stack. Qt does this itself only for dialogs and tool windows, and clears
/// it for other windows each time they are shown: call it after show().
void SetTransientOwner(QWidget* window, QWidget* owner);

/// Stops the watch that SetWindowManagerFunctions keeps on the window (the
/// roll-up that is undone); call it before the native window goes.
void ForgetWindow(QWidget* window);

}  // namespace dwellwise
