// The small dialogs (the debt ratio dialog, help, About) are built the way
// every window is: a fixed frame and a table of controls.
#pragma once

#include <QDialog>
#include <QString>
#include <span>

#include "window_kit/control_table.h"
#include "window_kit/modal_loop.h"
#include "window_kit/window_placement.h"

class QMenuBar;

namespace dwellwise {

struct DialogLook {
    QString title;
    int width = 0;  // with the menu bar, without the frame
    int height = 0;
    CloseBox closeBox = CloseBox::With;
};

/// Gives `dialog` its fixed frame, title, background and font, then builds
/// `table` into the area below `menuBar` (when there is one).
Controls BuildDialog(QDialog* dialog, const DialogLook& look, std::span<const ControlSpec> table,
                     QMenuBar* menuBar = nullptr);

/// A dialog that only shows its texts, closed by its OK button or its close
/// box: the About box and the help window.
class TableDialog : public QDialog {
    Q_OBJECT
  public:
    /// Builds `texts`, then the OK button `Command1` at `okPlace`: the
    /// default button, so Enter presses it.
    TableDialog(QWidget* parent, const QString& name, const DialogLook& look,
                std::span<const ControlSpec> texts, QRect okPlace);

    void Command1_Click();  // "OK": closes the dialog
};

/// A table dialog of a class of its own, `Self`, which builds it from its
/// table; the class is what the rest of the program and the tests know it by.
template <typename Self>
class TableDialogOf : public TableDialog {
  public:
    using TableDialog::TableDialog;

    /// Creates the dialog over `opener`, centres it, shows it modal and
    /// destroys it once it is closed; each opening starts afresh.
    static void Open(QWidget* opener) {
        Self dialog(opener);
        ShowModal(&dialog);
    }
};

}  // namespace dwellwise
