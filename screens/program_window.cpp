#include "screens/program_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>

#include "core/loan_terms.h"
#include "screens/feature_windows.h"
#include "screens/form5.h"
#include "screens/form6.h"
#include "screens/worksheet_commands.h"
#include "window_kit/amount_field.h"
#include "window_kit/artwork.h"
#include "window_kit/dialogs.h"
#include "window_kit/message_boxes.h"
#include "window_kit/modal_loop.h"
#include "window_kit/printing.h"
#include "window_kit/spoken.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

// Closes the debt ratio dialog, then `top` (the window the Exit was given
// on) and every window beneath it, from the top down to the Step 1 window.
// The open windows form one stack: each window is opened modal with the
// window whose command opened it as its parent, so the window beneath any
// window is its parent's window. The program ends once no window is left.
// Safe from inside the handler of a window whose exec() is running: closing
// only ends that exec() loop, and nothing is deleted here.
void CloseForExit(QWidget* ratioDialog, QWidget* top) {
    if (ratioDialog != nullptr) {
        ratioDialog->close();
    }
    QPointer<QWidget> window = top;
    while (window) {
        QWidget* parent = window->parentWidget();
        QPointer<QWidget> beneath = parent != nullptr ? parent->window() : nullptr;
        window->close();
        window = beneath;
    }
}

}  // namespace

ProgramWindow::ProgramWindow(QWidget* opener, Dialogs& dialogs, WindowLook look)
    : QMainWindow(opener), dialogs_(dialogs), look_(std::move(look)) {
    setWindowTitle(kProgramTitle);
    MakeFixedWindow(this, look_.width, look_.height, look_.closeBox);
    ApplyBackground(this, look_.white);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("client"));
    area->setFixedSize(look_.width, look_.height);
    setCentralWidget(area);

    if (look_.closeBox == CloseBox::With) {
        // Escape does what the close box does.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
    }
    AfterFirstPaint(this, [this] { prepareWindows(); });
}

ProgramWindow::~ProgramWindow() = default;

void ProgramWindow::keepReady(Waiting& window) {
    kept_.push_back(&window);
}

void ProgramWindow::prepareWindows() {
    // Only the window on top keeps windows ready: the one beneath lets its
    // own go first, now that this one is on the screen.
    if (ProgramWindow* below = beneath()) {
        below->releaseWindows();
    }
    for (Waiting* window : kept_) {
        window->prepareWhenIdle(this);
    }
}

void ProgramWindow::releaseWindows() {
    for (Waiting* window : kept_) {
        window->release();
    }
}

void ProgramWindow::openOver(ProgramWindow& window) {
    window.showModal();
    prepareWindows();
}

void ProgramWindow::buildControls(std::span<const ControlSpec> table) {
    controls_ = BuildControls(centralWidget(), table);
    for (AmountField* box : centralWidget()->findChildren<AmountField*>()) {
        box->refuseOnLeaving(dialogs_, [this](const std::string& text) {
            // The focus leaving a box as the program writes into it, or as
            // the window closes, is not the user leaving it.
            if (filling_ || closing_) {
                return LeaveFieldReaction{std::nullopt, text};
            }
            return ReactToLeaving(text, look_.rejectedAmount);
        });
    }
}

void ProgramWindow::buildMenus(const std::vector<MenuSpec>& menus) {
    for (const MenuSpec& spec : menus) {
        QMenu* menu = menuBar()->addMenu(spec.caption);
        menu->setObjectName(spec.name);
        for (const MenuEntry& entry : spec.entries) {
            if (entry.name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(entry.caption);
            action->setObjectName(entry.name);
            connect(action, &QAction::triggered, this, entry.run);
        }
    }
    // The window keeps its size; the client area is what the menu bar leaves.
    centralWidget()->setFixedSize(look_.width, look_.height - menuBar()->sizeHint().height());
}

MenuSpec ProgramWindow::fileMenu(MenuEntry first, const QString& printCaption) {
    return {
        QStringLiteral("mnufile"),
        QStringLiteral("&File"),
        {std::move(first),
         {QStringLiteral("mnuSaveAs"), QStringLiteral("&SaveAs"), [this] { mnuSaveAs_Click(); }},
         {QStringLiteral("mnuprint"), printCaption, [this] { mnuprint_Click(); }},
         {QString(), QString(), {}},
         {QStringLiteral("mnuexit"), QStringLiteral("&Exit"), [this] { mnuexit_Click(); }}}};
}

MenuEntry ProgramWindow::closeEntry() {
    return {QStringLiteral("mnuClose"), QStringLiteral("&Close"), [this] { mnuClose_Click(); }};
}

MenuSpec ProgramWindow::editMenu() {
    return {QStringLiteral("mnuedit"),
            QStringLiteral("&Edit"),
            {{QStringLiteral("mnuworksheet"), QStringLiteral("&Worksheet"),
              [this] { mnuworksheet_Click(); }}}};
}

MenuSpec ProgramWindow::calculatorMenu(const QString& name) {
    if (!calculator_) {
        calculator_ = std::make_unique<WindowInWaiting<form6>>(
            [this] { return std::make_unique<form6>(this, dialogs_); });
        keepReady(*calculator_);
    }
    return {name,
            QStringLiteral("&PaymentCalculator"),
            {{QStringLiteral("mnuRun"), QStringLiteral("&Open"), [this] { mnuRun_Click(); }}}};
}

MenuSpec ProgramWindow::whatIfMenu(std::function<void()> compare) {
    return {QStringLiteral("mnuWhatIf"),
            QStringLiteral("&What If"),
            {{QStringLiteral("mnuCompare"), QStringLiteral("&Compare..."), std::move(compare)}}};
}

MenuSpec ProgramWindow::programMenu() {
    return {QStringLiteral("mnuProgram"),
            QStringLiteral("&Program"),
            {{QStringLiteral("mnuAbout"), QStringLiteral("&About"), [this] { mnuAbout_Click(); }}}};
}

void ProgramWindow::showModal() {
    ShowModal(this);
}

ProgramWindow* ProgramWindow::beneath() const {
    QWidget* opener = parentWidget();
    return opener != nullptr ? qobject_cast<ProgramWindow*>(opener->window()) : nullptr;
}

std::optional<Worksheet> ProgramWindow::worksheet() const {
    ProgramWindow* below = beneath();
    return below != nullptr ? below->worksheet() : std::nullopt;
}

QWidget* ProgramWindow::ratioDialog() const {
    ProgramWindow* below = beneath();
    return below != nullptr ? below->ratioDialog() : nullptr;
}

std::optional<DebtRatios> ProgramWindow::debtRatios() const {
    ProgramWindow* below = beneath();
    return below != nullptr ? below->debtRatios() : std::nullopt;
}

void ProgramWindow::openWhatIf(const LoanChoices& choices, bool fromStep3) {
    const std::optional<Worksheet> sheet = worksheet();
    const std::optional<DebtRatios> ratios = debtRatios();
    if (!sheet || !ratios) {
        return;
    }
    OpenWhatIfWindow(this, dialogs_, *sheet, *ratios, choices, fromStep3);
}

void ProgramWindow::mnuClose_Click() {
    close();
}

void ProgramWindow::mnuworksheet_Click() {
    close();
}

void ProgramWindow::mnuSaveAs_Click() {
    if (const std::optional<Worksheet> sheet = worksheet()) {
        SaveWorksheetAs(this, *sheet, dialogs_);
    }
}

void ProgramWindow::mnuprint_Click() {
    PrintWindow(this, hiddenWhilePrinting(), dialogs_);
}

void ProgramWindow::mnuexit_Click() {
    exitProgram();
}

void ProgramWindow::mnuRun_Click() {
    std::unique_ptr<form6> calculator =
        calculator_ ? calculator_->take() : std::make_unique<form6>(this, dialogs_);
    openOver(*calculator);
}

void ProgramWindow::mnuAbout_Click() {
    form5::Open(this);
}

void ProgramWindow::exitProgram() {
    if (!ConfirmExit(dialogs_, this)) {
        return;
    }
    closing_ = true;
    CloseForExit(ratioDialog(), this);
}

void ProgramWindow::loadTermSliders(QLabel* yearsLabel, QScrollBar* years, QScrollBar* apr) {
    // A screen reader hears the APR as its caption shows it ("5.5"), not
    // the slider's position in eighths; the years' position is the years.
    SpeakValueAs(apr, [](int position) { return FromUtf8(AprText(position)); });
    yearsLabel->setText(FromUtf8(YearsText(kYearsSlider.start)));
    years->setValue(kYearsSlider.start);
    // A change of value writes the APR's caption.
    apr->setValue(kAprSlider.start);
}

void ProgramWindow::showMessage(const UserMessage& message) {
    dialogs_.inform(this, FromUtf8(message.title), FromUtf8(message.text));
}

void ProgramWindow::putText(QLineEdit* box, const QString& text) {
    QScopedValueRollback filling(filling_, true);
    box->setText(text);
    // A long text is shown from its start, as it reads.
    box->setCursorPosition(0);
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close of a window without a close box never gets
    // here: MakeFixedWindow refuses it for every window.
    closing_ = true;
    QMainWindow::closeEvent(event);
}

}  // namespace dwellwise
