// WhatIfWindow: what the user's own figures would become - which debts to
// clear, the home price range for other terms, APRs and guidelines, and the
// price range when HOA dues and mortgage insurance are paid too. Opened
// over Step 2 or Step 3 (What If > Compare...), modal; it reads the
// worksheet and changes nothing in it.
#pragma once

#include <QString>

#include "core/what_if/what_if_comparison.h"
#include "window_kit/figure_window.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace dwellwise {

class WhatIfWindow final : public FigureWindow {
    Q_OBJECT
  public:
    /// The window for `request`; its HOA dues and PMI rate start empty.
    WhatIfWindow(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request);

    const WhatIfRequest& request() const { return request_; }
    const WhatIfComparison& comparison() const { return comparison_; }

    /// The full monthly cost for the HOA dues and PMI rate as typed; a box
    /// that breaks the entry rules gets the program's message, ".00" and
    /// the focus, and nothing is computed.
    void cmdCalculate_Click();

  protected:
    std::string csvText() const override;
    QString reportHtml() const override;

  private:
    QWidget* makeDebtsPage();
    QWidget* makeScenariosPage();
    QWidget* makeFullCostPage();
    void showComparison();
    void showDebts();
    void showGrid();
    void showGuidelines();
    void showFullCost();
    /// The entry rules when a box is left: false when it was refused.
    bool checkBox(QLineEdit* box);

    WhatIfRequest request_;
    WhatIfComparison comparison_;
    bool checking_ = false;  // a refusal's message is up

    QLabel* plan_ = nullptr;
    QLabel* rangeNow_ = nullptr;
    QTableWidget* debts_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTableWidget* guidelines_ = nullptr;
    QTableWidget* breakdown_ = nullptr;
    QLineEdit* hoa_ = nullptr;
    QLineEdit* pmiRate_ = nullptr;
    QLabel* plainRange_ = nullptr;  // Step 3's range, beside
    QLabel* fullRange_ = nullptr;   // the range with the full cost
};

/// Opens the What If window for `request` modal over `opener`; returns
/// once it is closed.
void OpenWhatIf(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request);

}  // namespace dwellwise
