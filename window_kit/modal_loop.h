// Showing a window modal over the window beneath it, and giving the
// keyboard back to the window beneath when it closes.
#pragma once

class QWidget;

namespace dwellwise {

/// Centres the window and shows it modal over the windows beneath; returns
/// once it is closed or hidden, with the window beneath active again. A
/// dialog runs its own exec(); any other window gets the same nested event
/// loop. The window manager keeps the window above the window of its parent.
void ShowModal(QWidget* window);

}  // namespace dwellwise
