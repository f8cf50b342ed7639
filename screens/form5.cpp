/*
 * Describes a fixed two-label dialog as a constant table and hands it, with the frame size and
 * button rectangle, to the base class, which does the rest.
 */
#include "screens/form5.h"

#include "window_kit/text.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 506;
constexpr int kHeight = 404;

const ControlSpec kAboutTexts[] = {
    {.name = "Label1",
     .place = {20, 120, kWidth - 40, 30},
     .text = kProgramTitle,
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
};

}  // namespace

// The last rectangle is the button, centred by its own width: (506 - 104) / 2 = 201 pixels on
// either side. Changing the 104 means changing it in both places.
form5::form5(QWidget* parent)
    : TableDialogOf(parent, QStringLiteral("form5"),
                    {QStringLiteral("About"), kWidth, kHeight, CloseBox::With}, kAboutTexts,
                    {(kWidth - 104) / 2, 330, 104, 32}) {}

}  // namespace dwellwise
