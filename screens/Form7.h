// Form7: the help window about debt ratios.
#pragma once

#include <QDialog>

namespace dwellwise {

class Form7 : public QDialog {
    Q_OBJECT
  public:
    explicit Form7(QWidget* parent);

    /// Creates the help window over `opener`, centres it, shows it modal and
    /// destroys it once it is closed; each opening starts afresh.
    static void Open(QWidget* opener);

    void Command1_Click();  // "OK": closes the window
};

}  // namespace dwellwise
