/*
 * Closes the open windows one after another, following each window's parent down to the one
 * beneath.
 */
#include "screens/window_stack.h"

#include <QPointer>
#include <QWidget>

namespace dwellwise {

void CloseForExit(QWidget* ratioDialog, QWidget* top) {
    if (ratioDialog != nullptr) {
        ratioDialog->close();
    }
    QPointer<QWidget> window = top;
    while (window) {
        QWidget* parent = window->parentWidget();
        // Found before the close and guarded, since a window may be deleted as it closes.
        QPointer<QWidget> beneath = parent != nullptr ? parent->window() : nullptr;
        window->close();
        window = beneath;
    }
}

}  // namespace dwellwise
