#include "screens/form5.h"

#include <QPushButton>

#include "window_kit/dialog_window.h"
#include "window_kit/modal_loop.h"
#include "window_kit/version.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 506;
constexpr int kHeight = 404;

const ControlSpec kAboutControls[] = {
    {.name = "Label1",
     .place = {20, 120, kWidth - 40, 30},
     .text = "Dwellwise " DWELLWISE_VERSION,
     .font = {"Arial", 12, true, true},
     .colour = ink::kDarkNavy,
     .align = Qt::AlignCenter},
    {.name = "Label2",
     .place = {40, 168, kWidth - 80, 44},
     // No-break spaces keep "Windows XP" and "Windows 7" whole where the
     // line wraps.
     .text = "This software is designed for Windows\u00A0XP, Vista, Windows\u00A07 or "
             "Windows\u00A07 Tablet",
     .font = {"Arial", 9.75},
     .colour = ink::kNavy,
     .align = Qt::AlignCenter,
     .wrap = true},
    {.name = "Command1",
     .kind = ControlKind::Button,
     .place = {(kWidth - 104) / 2, 330, 104, 32},
     .text = "OK",
     .font = {"MS Sans Serif", 8.25, true},
     .isDefault = true},
};

}  // namespace

form5::form5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("form5"));
    const Controls controls = BuildDialog(
        this, {QStringLiteral("About"), kWidth, kHeight, CloseBox::With}, kAboutControls);
    connect(controls.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            &form5::Command1_Click);
}

void form5::Open(QWidget* opener) {
    form5 about(opener);
    ShowModal(&about);
}

void form5::Command1_Click() {
    accept();
}

}  // namespace dwellwise
