#include "screens/Form7.h"

namespace dwellwise {

Form7::Form7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Help"));
}

}  // namespace dwellwise
