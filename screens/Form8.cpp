#include "screens/Form8.h"

#include "screens/Form7.h"

namespace dwellwise {

Form8::Form8(Dialogs& /*dialogs*/, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dwellwise 10.0"));
}

DebtRatios Form8::ratios() const {
    return {};
}

void Form8::Command1_Click() {}

void Form8::Command2_Click() {
    hide();
}

void Form8::mnuAboutDebtRatios_Click() {
    Form7 help(this);
    help.exec();
}

}  // namespace dwellwise
