// What every save dialog of the program shares, whatever it writes (the
// worksheet, a CSV export): the check of the file chosen before the dialog
// closes, and the message of a failed save.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace dwellwise {

class Dialogs;

/// The title of the question whether to replace an existing file.
inline const QString kSaveTitle = QStringLiteral("Save File As");

/// A failed save's message: `failure` with %1 the file's name (in the
/// platform's separators) and %2 the reason.
QString SaveFailureText(const QString& path, const std::string& reason, const QString& failure);

/// A save dialog's check of the file chosen: a name the save would refuse
/// gets an "ERROR!" message (SaveFailureText with the reason) and false;
/// an existing file gets the question whether to replace it (warning icon,
/// No as default), and the answer; a new name is accepted.
bool AcceptSaveTarget(QWidget* dialog, Dialogs& dialogs, const QString& path,
                      const QString& failure);

}  // namespace dwellwise
