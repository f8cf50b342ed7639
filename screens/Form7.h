// Form7: the help window about debt ratios, two paragraphs over an OK
// button.
#pragma once

#include "window_kit/dialog_window.h"

namespace dwellwise {

class Form7 final : public TableDialogOf<Form7> {
    Q_OBJECT
  public:
    explicit Form7(QWidget* parent);
};

}  // namespace dwellwise
