#include "window_kit/message_boxes.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "window_kit/dialogs.h"
#include "window_kit/text.h"
#include "worksheet/messages.h"

namespace dwellwise {

namespace {

// The width a window needs for its title to show whole in a window
// manager's title bar, given the window's own font: title bars write in a
// bold font somewhat larger than a window's text, beside the window's icon
// and up to three buttons.
int TitleBarWidth(const QFont& font, const QString& title) {
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics metrics(titleFont);
    // The icon and three buttons are about as wide as the bar is high; some
    // padding on both ends.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button + 32;
}

}  // namespace

void LeaveRoomForTitle(QMessageBox& box) {
    // The box sets its own fixed size from its layout's minimum width when
    // shown; a spacer across the layout raises that minimum.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const int width = TitleBarWidth(box.font(), box.windowTitle());
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

bool ConfirmExit(Dialogs& dialogs, QWidget* parent) {
    return dialogs.askYesNo(parent, FromUtf8(kExitTitle), FromUtf8(kExitQuestion));
}

}  // namespace dwellwise
