#include "screens/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "screens/window_ops.h"

namespace dwellwise {

namespace {

// One filter entry whose pattern decides what the list shows: the entry
// "TEXTFILE(*.txt) (wsheet1.txt)" lists only files named wsheet1.txt. The
// dialog shows its name alone, "TEXTFILE(*.txt)" (HideNameFilterDetails).
QString FilterOf(const FileDialogRequest& request) {
    return request.filterName + QStringLiteral(" (") + request.filterPattern + QStringLiteral(")");
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title);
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
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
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
