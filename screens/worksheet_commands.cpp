#include "screens/worksheet_commands.h"

#include <QDir>
#include <QFile>

#include "screens/dialogs.h"
#include "screens/text.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet_file.h"

namespace dwellwise {

namespace {

const QString kFilterName = QStringLiteral("TEXTFILE(*.txt)");

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

void SaveWorksheetAs(QWidget* parent, const Worksheet& sheet, Dialogs& dialogs) {
    const std::optional<QString> path = dialogs.chooseSaveFile(
        parent, {QStringLiteral("Save File As"), kFilterName, QStringLiteral("wsheet1.txt"),
                 QStringLiteral("txt"), /*confirmOverwrite=*/true});
    if (!path) {
        return;
    }
    const SaveResult saved = WriteWorksheetFile(sheet, LocalPath(*path));
    if (!saved.ok) {
        const QString text = QStringLiteral("The worksheet could not be saved to %1. %2")
                                 .arg(QDir::toNativeSeparators(*path), FromUtf8(saved.reason));
        dialogs.inform(parent, FromUtf8(kErrorTitle), text.trimmed());
    }
}

std::optional<Worksheet> OpenWorksheet(QWidget* parent, Dialogs& dialogs) {
    const std::optional<QString> path = dialogs.chooseOpenFile(
        parent, {QStringLiteral("Select a file to open"), kFilterName, QStringLiteral("*.txt"),
                 QString(), /*confirmOverwrite=*/false});
    if (!path) {
        return std::nullopt;
    }
    return ReadWorksheetFile(LocalPath(*path));
}

}  // namespace dwellwise
