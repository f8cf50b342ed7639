// form5: the About box, the product and its version over an OK button.
#pragma once

#include "window_kit/dialog_window.h"

namespace dwellwise {

class form5 final : public TableDialogOf<form5> {
    Q_OBJECT
  public:
    explicit form5(QWidget* parent);
};

}  // namespace dwellwise
