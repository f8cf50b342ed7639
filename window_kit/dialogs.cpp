#include "window_kit/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <mutex>

#include "window_kit/message_boxes.h"

namespace dwellwise {

namespace {

// One filter entry whose pattern decides what the list shows: the entry
// "TEXTFILE(*.txt) (wsheet1.txt)" lists only files named wsheet1.txt. The
// dialog shows its name alone, "TEXTFILE(*.txt)" (HideNameFilterDetails).
QString FilterOf(const FileDialogRequest& request) {
    return request.filterName + QStringLiteral(" (") + request.filterPattern + QStringLiteral(")");
}

// Qt's file dialog, with the request's check on the chosen file before it
// closes.
class CheckedFileDialog final : public QFileDialog {
  public:
    CheckedFileDialog(QWidget* parent, const FileDialogRequest& request)
        : QFileDialog(parent, request.title), acceptFile_(request.acceptFile) {}

    void accept() override {
        const QStringList chosen = selectedFiles();
        // A folder is opened, not chosen: Qt's own accept does that.
        if (acceptFile_ && !chosen.isEmpty() && !QFileInfo(chosen.first()).isDir() &&
            !acceptFile_(this, chosen.first())) {
            return;
        }
        QFileDialog::accept();
    }

  private:
    std::function<bool(QWidget*, const QString&)> acceptFile_;
};

// Qt's file dialog keeps its history, last folder and looks in the user's
// settings ("QtProject.conf"). The program keeps no settings: the settings
// of this process are pointed at a place where no folder can be made, so
// they read as empty and are never written. The dialog still remembers
// the last folder for the run.
void KeepNoSettings() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QString nowhere = QStringLiteral("/dev/null/dwellwise-keeps-no-settings");
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
                QSettings::setPath(format, scope, nowhere);
            }
        }
    });
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
    CheckedFileDialog dialog(parent, request);
    // Qt's own dialog behaves the same on every desktop; the platform's
    // ones differ in how they treat filters and typed names.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // A typed name is taken whether or not such a file exists; a missing
    // file then fails quietly when it is read.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FilterOf(request));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Whether a file may be replaced is the request's check to ask.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.suggestedName.isEmpty()) {
        dialog.selectFile(request.suggestedName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        return std::nullopt;
    }
    return chosen.first();
}

}  // namespace

QtDialogs::QtDialogs() {
    KeepNoSettings();
}

void QtDialogs::inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    LeaveRoomForTitle(box);
    box.exec();
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    LeaveRoomForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::confirm(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    LeaveRoomForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::chooseSaveFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::chooseOpenFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    // One copy every time, whatever was chosen the time before.
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dwellwise
