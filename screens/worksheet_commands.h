// File > SaveAs (on every step window and the payment calculator) and
// File > Open (on the Step 1 window): the dialogs and the worksheet file.
#pragma once

#include <optional>

#include "worksheet/worksheet.h"

class QWidget;

namespace dwellwise {

class Dialogs;

/// Asks for a file in a save dialog that lists only files named wsheet1.txt,
/// adds "txt" to a name typed without one and asks before replacing a file,
/// then writes the worksheet. A cancel writes nothing; a failed write shows
/// an "ERROR!" message naming the file and the reason.
void SaveWorksheetAs(QWidget* parent, const Worksheet& sheet, Dialogs& dialogs);

/// Asks for a file in an open dialog listing *.txt and reads the worksheet
/// from it. Nothing, without a message, when the dialog is cancelled or the
/// file cannot be read as a worksheet.
std::optional<Worksheet> OpenWorksheet(QWidget* parent, Dialogs& dialogs);

}  // namespace dwellwise
