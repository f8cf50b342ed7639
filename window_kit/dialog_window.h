// The small dialogs (the debt ratio dialog, help, About) are built the way
// every window is: a fixed frame and a table of controls.
#pragma once

#include <QString>
#include <span>

#include "window_kit/control_table.h"
#include "window_kit/window_placement.h"

class QDialog;
class QMenuBar;

namespace dwellwise {

struct DialogLook {
    QString title;
    int width = 0;  // with the menu bar, without the frame
    int height = 0;
    CloseBox closeBox = CloseBox::With;
};

/// Gives `dialog` its fixed frame, title, background and font, then builds
/// `table` into the area below `menuBar` (when there is one).
Controls BuildDialog(QDialog* dialog, const DialogLook& look, std::span<const ControlSpec> table,
                     QMenuBar* menuBar = nullptr);

}  // namespace dwellwise
