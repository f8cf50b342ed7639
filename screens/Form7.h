// Form7: the help window about debt ratios.
#pragma once

#include <QDialog>

namespace dwellwise {

class Form7 : public QDialog {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent);
};

}  // namespace dwellwise
