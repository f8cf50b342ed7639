// Every modal prompt the windows show (message boxes, file dialogs, the
// printer dialog) goes through this interface, so tests can answer them.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace dwellwise {

/// How a file dialog is set up.
struct FileDialogRequest {
    QString title;          // "Save File As", "Select a file to open"
    QString filterName;     // "TEXTFILE(*.txt)"
    QString filterPattern;  // "wsheet1.txt" or "*.txt"
    QString defaultSuffix;  // "txt", or empty for none
    /// Runs on the file chosen, before the dialog closes (a folder is
    /// opened instead, as always): false keeps the dialog open for another
    /// choice, and by then the check has told the user why. Given the
    /// dialog, as the parent of what the check shows. None: every file goes.
    std::function<bool(QWidget* dialog, const QString& path)> acceptFile;
    /// The file name the dialog starts with, in its folder; empty for none.
    QString suggestedName = {};
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    /// Message box with an information icon and an OK button.
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;

    /// Yes/No question without an icon, Yes as the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;

    /// Yes/No question about something that cannot be undone: a warning
    /// icon, No as the default; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;

    /// The file chosen in a save dialog; nothing when cancelled.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent,
                                                  const FileDialogRequest& request) = 0;

    /// The file chosen in an open dialog; nothing when cancelled.
    virtual std::optional<QString> chooseOpenFile(QWidget* parent,
                                                  const FileDialogRequest& request) = 0;

    /// Shows the printer dialog with the copies preset to 1; false when it
    /// was cancelled or could not be shown.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

/// The real dialogs: QMessageBox, QFileDialog (Qt's own, not the
/// platform's), QPrintDialog. The file dialogs remember the last folder for
/// the run only: nothing of theirs is written to the user's settings.
class QtDialogs final : public Dialogs {
  public:
    QtDialogs();
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> chooseSaveFile(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> chooseOpenFile(QWidget* parent,
                                          const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace dwellwise
