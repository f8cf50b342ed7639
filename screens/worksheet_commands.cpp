/*
 * Carries a worksheet between the program and a text file the user picks. A save goes through the
 * choice of a path, the question about characters that would be lost, and the write, in that
 * order; a cancel or a No ends it before the file is written. Opening goes straight from the
 * choice to the read.
 */
#include "screens/worksheet_commands.h"

#include <QFile>
#include <QStringList>

#include "window_kit/dialogs.h"
#include "window_kit/save_dialog.h"
#include "window_kit/text.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet_file.h"

namespace dwellwise {

namespace {

const QString kFilterName = QStringLiteral("TEXTFILE(*.txt)");
const QString kLostCharactersTitle = QStringLiteral("SAVE");

// Gives the path in the encoding Qt uses for file names, which need not be the UTF-8 that
// QString::toStdString would give.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The question SaveAs asks, titled kLostCharactersTitle, when texts of the
// sheet hold characters the worksheet file cannot keep; nothing when all fit.
std::optional<QString> LostCharactersQuestion(const Worksheet& sheet) {
    const std::vector<std::string> lost = CharactersTheFileCannotKeep(sheet);
    if (lost.empty()) {
        return std::nullopt;
    }
    QStringList characters;
    for (const std::string& character : lost) {
        characters << FromUtf8(character);
    }
    // The characters are listed with a space between them: two lost ones, x and y, read "x y" in
    // the question.
    return QStringLiteral(
               "These characters cannot be kept in the worksheet file and will be saved as "
               "\"?\": %1. Save anyway?")
        .arg(characters.join(QLatin1Char(' ')));
}

}  // namespace

void SaveWorksheetAs(QWidget* parent, const Worksheet& sheet, Dialogs& dialogs) {
    FileDialogRequest request{
        kSaveTitle, kFilterName, QStringLiteral("wsheet1.txt"), QStringLiteral("txt"), {}};
    request.acceptFile = [&dialogs](QWidget* dialog, const QString& path) {
        return AcceptSaveTarget(dialog, dialogs, path, kWorksheetSaveFailure);
    };
    const std::optional<QString> path = dialogs.chooseSaveFile(parent, request);
    if (!path) {
        return;
    }
    // When nothing is lost the question is empty, and the && skips askYesNo, so the save goes on
    // without asking.
    if (const std::optional<QString> question = LostCharactersQuestion(sheet);
        question && !dialogs.askYesNo(parent, kLostCharactersTitle, *question)) {
        return;
    }
    const SaveResult saved = WriteWorksheetFile(sheet, LocalPath(*path));
    if (!saved.ok) {
        dialogs.inform(parent, FromUtf8(kErrorTitle),
                       SaveFailureText(*path, saved.reason, kWorksheetSaveFailure));
    }
}

std::optional<Worksheet> OpenWorksheet(QWidget* parent, Dialogs& dialogs) {
    const std::optional<QString> path =
        dialogs.chooseOpenFile(parent, {QStringLiteral("Select a file to open"),
                                        kFilterName,
                                        QStringLiteral("*.txt"),
                                        QString(),
                                        {}});
    if (!path) {
        return std::nullopt;
    }
    // An unreadable file gives the same empty result as a cancel, so the caller cannot tell the
    // two apart.
    return ReadWorksheetFile(LocalPath(*path));
}

}  // namespace dwellwise
