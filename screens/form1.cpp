#include "screens/form1.h"

namespace dwellwise {

form1::form1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Dwellwise 10.0"));
}

void form1::Timer1_Timer() {}

void form1::ContinueFromSplash() {
    emit continueRequested();
}

bool form1::isAnimating() const {
    return false;
}

}  // namespace dwellwise
