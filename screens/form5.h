// form5: the About box.
#pragma once

#include <QDialog>

namespace dwellwise {

class form5 : public QDialog {
    Q_OBJECT
public:
    explicit form5(QWidget* parent);
};

}  // namespace dwellwise
