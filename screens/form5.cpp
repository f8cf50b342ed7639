#include "screens/form5.h"

namespace dwellwise {

form5::form5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
}

}  // namespace dwellwise
