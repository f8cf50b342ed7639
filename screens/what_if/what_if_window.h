// WhatIfWindow: what the user's own figures would become - which debts to
// clear, the home price range for other terms, APRs and guidelines, the
// price range when HOA dues and mortgage insurance are paid too, and the
// loan programs side by side for the cash the user has. Opened over Step 2
// or Step 3 (What If > Compare...), modal; it reads the worksheet and
// changes nothing in it.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/what_if/what_if_comparison.h"
#include "screens/what_if/box_checks.h"
#include "window_kit/figure_window.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace dwellwise {

class LoanProgramsSection;

class WhatIfWindow final : public FigureWindow {
    Q_OBJECT
  public:
    /// The window for `request`; its HOA dues and PMI rate boxes start with
    /// the request's (empty from Step 2 and Step 3), the loan programs'
    /// boxes with request.programs.
    WhatIfWindow(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request);

    /// Checks both full-cost boxes as leaving them does: a box that breaks
    /// the entry rules, or a PMI rate beyond 0 to 5 percent, gets the
    /// program's message, ".00" and the focus. The figures themselves follow
    /// the boxes as they are typed; while a box holds no value the
    /// calculation takes, the section says what it waits for and File >
    /// Export CSV... and Print are off.
    void cmdCalculate_Click();

  protected:
    std::string csvText() const override;
    /// "What If for 5000 a month at 28-36": the income and the guideline.
    QString csvName() const override;
    QString reportHtml() const override;

  private:
    // A section: its page, what builds the page's contents and what shows
    // its figures. Every widget is polished, measured and laid out when the
    // window is shown, and filling a table measures every cell's text, so
    // only the section in view is built and filled before the window's
    // first frame; until then each other page is empty, and is made right
    // after that frame, or when it is shown sooner. The window is sized
    // again once they are in. The boxes are made with the window: what
    // they hold is what the figures are for from the start.
    struct Section {
        QWidget* page;
        void (WhatIfWindow::*build)(QWidget* page);
        void (WhatIfWindow::*show)();
        bool made = false;
    };
    QWidget* addSection(const QString& title, void (WhatIfWindow::*build)(QWidget*),
                        void (WhatIfWindow::*show)());
    bool made(const QWidget* page) const;
    bool makeSection(int index);  // false: made already
    void makeEverySection();
    void fit();

    void makeBoxes();
    void buildDebtsPage(QWidget* page);
    void buildScenariosPage(QWidget* page);
    void buildFullCostPage(QWidget* page);
    void buildLoanProgramsPage(QWidget* page);
    void showDebts();
    void showScenarios();
    void showGrid();
    void showGuidelines();
    void showFullCost();
    void recomputeFullCost();
    /// The loan programs for the section's boxes and the HOA box as they
    /// read now.
    void showLoanPrograms();
    /// Export and Print are on while no section waits for a box.
    void updateOutputs();
    /// The entry rules when a box is left: false when it was refused.
    bool checkBox(QLineEdit* box);

    WhatIfRequest request_;
    WhatIfComparison comparison_;
    QString waitReason_;          // why the full cost is not shown; empty when it is
    QString programsWaitReason_;  // the same for the loan programs

    QTabWidget* sections_ = nullptr;
    std::vector<Section> sectionList_;
    QWidget* fullCostPage_ = nullptr;
    QWidget* programsPage_ = nullptr;

    QLabel* plan_ = nullptr;
    QLabel* rangeNow_ = nullptr;
    QTableWidget* debts_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTableWidget* guidelines_ = nullptr;
    QTableWidget* breakdown_ = nullptr;
    QLineEdit* hoa_ = nullptr;
    QLineEdit* pmiRate_ = nullptr;
    QLabel* plainRange_ = nullptr;     // Step 3's range, beside
    QLabel* fullRange_ = nullptr;      // the range with the full cost
    QLabel* twentyPercent_ = nullptr;  // where an end stops at 20% down
    LoanProgramsSection* programs_ = nullptr;
};

/// Opens the What If window for `request` modal over `opener`; returns
/// once it is closed.
void OpenWhatIf(QWidget* opener, Dialogs& dialogs, const WhatIfRequest& request);

/// Opens a loan program's schedule over `over`: the row of the comparison
/// shown and the request it was solved for (its term, APR and choices).
/// The loan schedule is a feature of its own that What If does not know;
/// the program, which knows both, sets this once.
using ProgramScheduleOpener = std::function<void(
    QWidget* over, Dialogs& dialogs, const ProgramRow& row, const WhatIfRequest& request)>;

/// Sets the opener; without one the loan programs offer no schedule.
void SetProgramScheduleOpener(ProgramScheduleOpener opener);

}  // namespace dwellwise
