// ProgramWindow: what the Step 1, Step 2 and Step 3 windows and the payment
// calculator share - a fixed window built from a table of its controls, its
// menus, the amount boxes with their entry rules, the commands every one of
// them offers (SaveAs, Print, Exit, Close, the payment calculator, About)
// and modal display over the window beneath.
#pragma once

#include <QList>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/price_range.h"
#include "core/qualification.h"
#include "window_kit/control_table.h"
#include "window_kit/prepared_window.h"
#include "window_kit/window_placement.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace dwellwise {

class Dialogs;
class form6;

/// One entry of a menu; an entry without a name is a separator.
struct MenuEntry {
    QString name;
    QString caption;
    std::function<void()> run;
};

struct MenuSpec {
    QString name;
    QString caption;
    std::vector<MenuEntry> entries;
};

/// How a window looks and what a refused amount box is set to.
struct WindowLook {
    int width = 0;  // the window with its menu bar, without the frame
    int height = 0;
    CloseBox closeBox = CloseBox::With;
    bool white = false;          // white in place of the pale blue
    std::string rejectedAmount;  // "" on Step 1, kRejectedAmount on Step 3 and the calculator
};

class ProgramWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// A window over `opener` (null for the Step 1 window), which is the
    /// window beneath it in the stack.
    ProgramWindow(QWidget* opener, Dialogs& dialogs, WindowLook look);
    ~ProgramWindow() override;

    /// Centres the window and shows it modal; returns once it is closed.
    void showModal();

    /// The Step 1 worksheet as its boxes hold it now; asked of the window
    /// at the bottom of the stack. Nothing when there is no Step 1 window.
    virtual std::optional<Worksheet> worksheet() const;
    /// The debt ratio dialog, which Exit closes first.
    virtual QWidget* ratioDialog() const;
    /// The debt ratios it holds now; asked of the window at the bottom of
    /// the stack. Nothing when there is no Step 1 window.
    virtual std::optional<DebtRatios> debtRatios() const;

    // Commands several windows offer.
    void mnuClose_Click();   // File > Close: back to the window beneath
    void mnuSaveAs_Click();  // File > SaveAs: the Step 1 worksheet to a file
    void mnuprint_Click();   // File > Print: the window's image
    void mnuexit_Click();    // File > Exit: the exit question, then close all
    void mnuRun_Click();     // PaymentCalculator > Open
    void mnuAbout_Click();   // Program > About
    /// Edit > Worksheet: back to the Step 1 window; closes this window.
    virtual void mnuworksheet_Click();

  protected:
    /// Shows `window`, opened by this one, modal over it. Once it has been
    /// painted this window lets go of the windows it keeps ready; once it
    /// closes they are made ready again.
    void openOver(ProgramWindow& window);

    /// A window this one opens, kept ready from the time this window has
    /// been painted; the payment calculator is one for every window that
    /// has its menu.
    void keepReady(Waiting& window);

    /// Builds the controls of `table` into the client area; every amount box
    /// refuses on leaving it what the entry rules refuse (ReactToLeaving),
    /// set to the look's rejected amount.
    void buildControls(std::span<const ControlSpec> table);
    void buildMenus(const std::vector<MenuSpec>& menus);

    // The menus several windows have.
    MenuSpec fileMenu(MenuEntry first, const QString& printCaption);
    MenuEntry closeEntry();
    MenuSpec editMenu();  // Edit > Worksheet, run by mnuworksheet_Click
    MenuSpec calculatorMenu(const QString& name);
    MenuSpec programMenu();
    /// What If > Compare..., which runs `compare`.
    MenuSpec whatIfMenu(std::function<void()> compare);

    /// The What If window over this one, for the Step 1 worksheet and the
    /// debt ratios with `choices`, which are Step 3's own when `fromStep3`.
    void openWhatIf(const LoanChoices& choices, bool fromStep3);

    template <typename T = QWidget>
    T* control(const QString& name) const {
        return controls_.get<T>(name);
    }

    /// The controls File > Print hides while it takes the image, in order.
    virtual QList<QWidget*> hiddenWhilePrinting() const = 0;

    /// The exit question; Yes closes the debt ratio dialog and every window
    /// from this one down.
    void exitProgram();
    void showMessage(const UserMessage& message);
    Dialogs& dialogs() const { return dialogs_; }

    /// Puts the term and APR sliders of Step 3 and the payment calculator at
    /// their loading values, in order: the years caption, the years slider,
    /// then the APR slider, whose change writes its own caption.
    void loadTermSliders(QLabel* yearsLabel, QScrollBar* years, QScrollBar* apr);

    /// Writes a text into a box as the program's own (no entry rule runs),
    /// shown from its start.
    void putText(QLineEdit* box, const QString& text);

    void closeEvent(QCloseEvent* event) override;

  private:
    ProgramWindow* beneath() const;
    /// Once this window has been painted or a window it opened has closed:
    /// makes ready the windows it keeps, when the program is idle.
    void prepareWindows();
    void releaseWindows();

    Dialogs& dialogs_;
    WindowLook look_;
    Controls controls_;
    std::unique_ptr<WindowInWaiting<form6>> calculator_;
    std::vector<Waiting*> kept_;  // the windows made ready while this one is on top
    bool filling_ = false;        // the program writes into a box
    bool closing_ = false;        // the window is closing
};

}  // namespace dwellwise
