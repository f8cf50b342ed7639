// form5: the About box.
#pragma once

#include <QDialog>

namespace dwellwise {

class form5 : public QDialog {
    Q_OBJECT
  public:
    explicit form5(QWidget* parent);

    /// Creates the About box over `opener`, centres it, shows it modal and
    /// destroys it once it is closed.
    static void Open(QWidget* opener);

    void Command1_Click();  // "OK": closes the box
};

}  // namespace dwellwise
