/*
 * Sets up a dialog's frame and look, then has its controls built from a table inside a child
 * widget that fills the space under the menu bar. The text-only dialog reuses that path, adding
 * its own OK button to the caller's table first.
 */
#include "window_kit/dialog_window.h"
#include "window_kit/artwork.h"
#include "window_kit/window_placement.h"

#include <QMenuBar>
#include <QPushButton>
#include <vector>

namespace dwellwise {

Controls BuildDialog(QDialog* dialog, const DialogLook& look, std::span<const ControlSpec> table,
                     QMenuBar* menuBar) {
    dialog->setWindowTitle(look.title);
    dialog->setFont(ToFont({"MS Sans Serif", 8.25}));
    MakeFixedWindow(dialog, look.width, look.height, look.closeBox);
    ApplyBackground(dialog);

    int top = 0;
    if (menuBar != nullptr) {
        // The height given includes the menu bar: with a height of 300 and a bar of 22, the
        // controls get 278, starting at y = 22. Without a bar, they get all 300.
        top = menuBar->sizeHint().height();
        menuBar->setGeometry(0, 0, look.width, top);
    }
    auto* area = new QWidget(dialog);
    area->setObjectName(QStringLiteral("client"));
    area->setGeometry(0, top, look.width, look.height - top);
    return BuildControls(area, table);
}

TableDialog::TableDialog(QWidget* parent, const QString& name, const DialogLook& look,
                         std::span<const ControlSpec> texts, QRect okPlace)
    : QDialog(parent) {
    setObjectName(name);
    // Copied because the span is a read-only view that cannot grow by the button.
    std::vector<ControlSpec> table(texts.begin(), texts.end());
    table.push_back({.name = "Command1",
                     .kind = ControlKind::Button,
                     .place = okPlace,
                     .text = "OK",
                     .font = {"MS Sans Serif", 8.25, true},
                     .isDefault = true});
    const Controls controls = BuildDialog(this, look, table);
    // The lookup name must match the entry added above.
    connect(controls.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            &TableDialog::Command1_Click);
}

void TableDialog::Command1_Click() {
    accept();
}

}  // namespace dwellwise
