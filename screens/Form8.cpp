/*
 * Builds the debt ratio dialog from a control table and keeps two scroll bars and their value
 * labels in step. The bars are the only store of the ratios: ratios() reads them directly, and the
 * labels merely mirror them. A bar's valueChanged signal leads to its _Change method, which
 * rewrites the label. The constructor must build the controls, fetch the pointers and connect the
 * signals before Form_Load uses them.
 */
#include "screens/Form8.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cstdint>

#include "numbers/number_format.h"
#include "screens/Form7.h"
#include "window_kit/dialog_window.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

// Controls placed from the right edge or the middle follow this: Command1 starts at 540 - 20 - 132
// = 388, Command2 at (540 - 104) / 2 = 218.
constexpr int kWidth = 540;
constexpr int kHeight = 352;

// Every value label gets its text through here, so both ratios are written alike.
QString PlainText(int value) {
    return FromUtf8(FormatInteger(value));
}

// In Tab order: the two bars, "Default / Average", then OK.
const ControlSpec kRatioControls[] = {
    {.name = "Picture1", .kind = ControlKind::Picture, .place = {kWidth - 42, 6, 32, 32}},
    {.name = "Label1",
     .place = {60, 6, kWidth - 120, 36},
     .text = "Debt Ratios",
     .font = {"Times New Roman", 20, true, true},
     .align = Qt::AlignCenter},
    {.name = "Label10",
     .place = {24, 48, kWidth - 48, 64},
     .text = "Note:  Changing the ratios below will alter the results this program was based "
             "upon, and may not follow Lender requirements.  The feature was added strictly for "
             "someone familiar with ratios to create alternate senerios.",
     .font = {"Arial", 9.75},
     .colour = ink::kNavy,
     .align = Qt::AlignLeft | Qt::AlignTop,
     .wrap = true},
    {.name = "lblMRATIO",
     .kind = ControlKind::ValueBox,
     .place = {91, 122, 56, 28},
     .font = {"Arial", 12, true},
     .align = Qt::AlignCenter,
     .accessibleName = "Mortgage ratio"},
    {.name = "hsbMRATIO",
     .kind = ControlKind::ScrollBar,
     .place = {24, 154, 190, 20},
     .minimum = kMortgageRatios.minimum,
     .maximum = kMortgageRatios.maximum,
     .accessibleName = "Mortgage ratio, percent"},
    {.name = "Label2",
     .place = {226, 154, 150, 20},
     .text = "Mortgage",
     .font = {"Arial", 9.75, true, true},
     .colour = ink::kRed},
    {.name = "lblMDRATIO",
     .kind = ControlKind::ValueBox,
     .place = {91, 190, 56, 28},
     .font = {"Arial", 12, true},
     .align = Qt::AlignCenter,
     .accessibleName = "Mortgage and debts ratio"},
    {.name = "hsbMDRATIO",
     .kind = ControlKind::ScrollBar,
     .place = {24, 222, 190, 20},
     .minimum = kMortgageAndDebtsRatios.minimum,
     .maximum = kMortgageAndDebtsRatios.maximum,
     .accessibleName = "Mortgage and debts ratio, percent"},
    {.name = "Label3",
     .place = {226, 222, 150, 20},
     .text = "Mortgage and Debts",
     .font = {"Arial", 9.75, true, true},
     .colour = ink::kRed},
    {.name = "Command1",
     .kind = ControlKind::Button,
     .place = {kWidth - 20 - 132, 170, 132, 30},
     .text = "Default / Average",
     .font = {"MS Sans Serif", 8.25, true},
     .tip = "28/36"},
    {.name = "Command2",
     .kind = ControlKind::Button,
     .place = {(kWidth - 104) / 2, 268, 104, 30},
     .text = "OK",
     .font = {"MS Sans Serif", 8.25, true},
     .isDefault = true},
};

}  // namespace

Form8::Form8(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form8"));
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction* mnuAboutDebtRatios = mnuHelp->addAction(QStringLiteral("&About Debt Ratios"));
    mnuAboutDebtRatios->setObjectName(QStringLiteral("mnuAboutDebtRatios"));
    connect(mnuAboutDebtRatios, &QAction::triggered, this, &Form8::mnuAboutDebtRatios_Click);

    // The menu bar is made first because BuildDialog takes it as an argument.
    const Controls controls = BuildDialog(this, {kProgramTitle, kWidth, kHeight, CloseBox::Without},
                                          kRatioControls, menuBar);
    // These names must match the .name entries in kRatioControls; renaming a control means
    // changing both places.
    hsbMRATIO = controls.get<QScrollBar>("hsbMRATIO");
    hsbMDRATIO = controls.get<QScrollBar>("hsbMDRATIO");
    lblMRATIO = controls.get<QLabel>("lblMRATIO");
    lblMDRATIO = controls.get<QLabel>("lblMDRATIO");

    connect(hsbMRATIO, &QScrollBar::valueChanged, this, &Form8::hsbMRATIO_Change);
    connect(hsbMDRATIO, &QScrollBar::valueChanged, this, &Form8::hsbMDRATIO_Change);
    connect(controls.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            &Form8::Command1_Click);
    connect(controls.get<QPushButton>("Command2"), &QPushButton::clicked, this,
            &Form8::Command2_Click);

    Form_Load();
}

// Each label is written before its bar is set because setValue emits no valueChanged when the bar
// already stands at that value. If the bar does move, the connected _Change method writes the
// label again, so the two agree either way.
void Form8::Form_Load() {
    lblMRATIO->setText(PlainText(hsbMRATIO->value()));
    hsbMRATIO->setValue(hsbMRATIO->minimum());
    lblMDRATIO->setText(PlainText(hsbMDRATIO->value()));
    hsbMDRATIO->setValue(hsbMDRATIO->minimum());
}

// Reads the bars at the moment of the call, so a moved bar counts at once, without waiting for OK.
// The order is mortgage first, then mortgage and debts.
DebtRatios Form8::ratios() const {
    return {hsbMRATIO->value(), hsbMDRATIO->value()};
}

// Runs for a setValue from code as well as for a move by the user, since valueChanged reports
// both.
void Form8::hsbMRATIO_Change() {
    lblMRATIO->setText(PlainText(hsbMRATIO->value()));
}

void Form8::hsbMDRATIO_Change() {
    lblMDRATIO->setText(PlainText(hsbMDRATIO->value()));
}

// With the bars at 30 and 40, this moves them to 28 and 36, and each setValue already updates its
// label through the signal. The direct setText calls keep the labels right even when a bar is at
// its minimum and emits nothing.
void Form8::Command1_Click() {
    hsbMRATIO->setValue(kMortgageRatios.minimum);
    lblMRATIO->setText(PlainText(hsbMRATIO->value()));
    hsbMDRATIO->setValue(kMortgageAndDebtsRatios.minimum);
    lblMDRATIO->setText(PlainText(hsbMDRATIO->value()));
}

// hide() keeps the object and its bar positions, so ratios() still answers afterwards. It emits
// neither accepted nor rejected, so a caller cannot wait for those signals.
void Form8::Command2_Click() {
    hide();
}

void Form8::mnuAboutDebtRatios_Click() {
    Form7::Open(this);
}

// QDialog also sends a close request for a visible dialog through reject(). As the dialog is still
// visible afterwards, the request is ignored and the window stays open.
void Form8::reject() {}

}  // namespace dwellwise
