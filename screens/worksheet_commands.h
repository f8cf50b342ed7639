// File > SaveAs (on every step window and the payment calculator) and
// File > Open (on the Step 1 window): the dialogs and the worksheet file.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "worksheet/worksheet.h"

class QWidget;

namespace dwellwise {

class Dialogs;

/// Asks for a file in a save dialog that lists only files named wsheet1.txt
/// and adds "txt" to a name typed without one; the dialog checks the choice
/// with AcceptSaveTarget. Then, where texts of the sheet hold characters the
/// worksheet file cannot keep, asks "SAVE" whether to save them as "?" (No
/// writes nothing), and writes the worksheet. A cancel writes nothing; a
/// failed write shows an "ERROR!" message naming the file and the reason.
void SaveWorksheetAs(QWidget* parent, const Worksheet& sheet, Dialogs& dialogs);

/// What a failed save of the worksheet says: %1 the file, %2 the reason.
inline const QString kWorksheetSaveFailure =
    QStringLiteral("The worksheet could not be saved to %1. %2");

/// Asks for a file in an open dialog listing *.txt and reads the worksheet
/// from it. Nothing, without a message, when the dialog is cancelled or the
/// file cannot be read as a worksheet.
std::optional<Worksheet> OpenWorksheet(QWidget* parent, Dialogs& dialogs);

}  // namespace dwellwise
