#include "window_kit/dialog_window.h"
#include "window_kit/artwork.h"
#include "window_kit/window_placement.h"

#include <QDialog>
#include <QMenuBar>

namespace dwellwise {

Controls BuildDialog(QDialog* dialog, const DialogLook& look, std::span<const ControlSpec> table,
                     QMenuBar* menuBar) {
    dialog->setWindowTitle(look.title);
    dialog->setFont(ToFont({"MS Sans Serif", 8.25}));
    MakeFixedWindow(dialog, look.width, look.height, look.closeBox);
    ApplyBackground(dialog);

    int top = 0;
    if (menuBar != nullptr) {
        top = menuBar->sizeHint().height();
        menuBar->setGeometry(0, 0, look.width, top);
    }
    auto* area = new QWidget(dialog);
    area->setObjectName(QStringLiteral("client"));
    area->setGeometry(0, top, look.width, look.height - top);
    return BuildControls(area, table);
}

}  // namespace dwellwise
