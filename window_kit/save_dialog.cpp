/*
 * Turns the inspection of a chosen path into the save dialog's yes or no, informing or asking the
 * user on the way.
 */
#include "window_kit/save_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "window_kit/dialogs.h"
#include "window_kit/text.h"
#include "worksheet/messages.h"
#include "worksheet/safe_save.h"

namespace dwellwise {

QString SaveFailureText(const QString& path, const std::string& reason, const QString& failure) {
    // One arg() call fills both markers, so a "%2" inside the path stays literal.
    return failure.arg(QDir::toNativeSeparators(path), FromUtf8(reason)).trimmed();
}

bool AcceptSaveTarget(QWidget* dialog, Dialogs& dialogs, const QString& path,
                      const QString& failure) {
    const SaveTarget target = InspectSaveTarget(QFile::encodeName(path).toStdString());
    // Refusals come first, so the user is not asked to replace a file the save would refuse.
    if (!target.refusal.empty()) {
        dialogs.inform(dialog, FromUtf8(kErrorTitle),
                       SaveFailureText(path, target.refusal, failure));
        return false;
    }
    if (target.exists) {
        return dialogs.confirm(dialog, kSaveTitle,
                               QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(path).fileName()));
    }
    return true;
}

}  // namespace dwellwise
