/*
 * Lays out a one-window loan calculator and turns an amount, a term and an APR into a monthly
 * payment and a total. Two sliders hold the term and APR, and their change handlers write the
 * readable form into labels beside them. The calculation reads those labels as text, while the
 * schedule command reads the slider numbers directly, so the labels must keep in step with the
 * sliders. Construction therefore builds the controls, finds them by name, connects them and only
 * then loads the starting values.
 */
#include "screens/form6.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/loan_schedule.h"
#include "core/loan_terms.h"
#include "core/payment_calculator.h"
#include "core/schedule/paid_schedule.h"
#include "screens/feature_windows.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 615;
constexpr int kHeight = 463;

constexpr FontSpec kBox{"Arial", 12, true};
constexpr FontSpec kSliderCaption{"Arial", 9.75, true};
// Vertical centring is spelled out because a label given only a horizontal flag no longer centres
// its text vertically.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// In Tab order: the amount, the two sliders, CALCULATE, then back.
const std::vector<ControlSpec>& CalculatorControls() {
    using enum ControlKind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The name in each row is the key for the lookups in the constructor and in
    // hiddenWhilePrinting, so a renamed row must be renamed there too.
    static const std::vector<ControlSpec> table = {
        {.name = "Picture1", .kind = Picture, .place = {kWidth - 42, 6, 32, 32}},
        {.name = "Label2",
         .place = {50, 8, kWidth - 100, 38},
         .text = "Monthly Payment Calculator",
         .font = {"Times New Roman", 20.25, true, true},
         .colour = ink::kDarkNavy,
         .align = Qt::AlignCenter},
        {.name = "Label1",
         .place = {10, 62, 366, 30},
         .text = "Total amount financed through the bank:  ",
         .font = kBox,
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "TXTMORT",
         .kind = AmountBox,
         .place = {380, 62, 170, 30},
         .font = kBox,
         .align = kRight,
         .maxLength = 12,
         .accessibleName = "Total amount financed"},
        {.name = "Label6",
         .place = {50, 112, 90, 28},
         .text = "YEARS  ",
         .font = kSliderCaption,
         .colour = ink::kRed,
         .align = kRight},
        {.name = "LBLYEARS2",
         .kind = ValueBox,
         .place = {142, 112, 64, 28},
         .font = kBox,
         .align = Qt::AlignCenter,
         .accessibleName = "Years"},
        {.name = "hsbYEARS2",
         .kind = ScrollBar,
         .place = {30, 148, 250, 20},
         .minimum = kYearsSlider.minimum,
         .maximum = kYearsSlider.maximum,
         .accessibleName = "Term in years"},
        {.name = "Label7",
         .place = {360, 112, 90, 28},
         .text = "APR  ",
         .font = kSliderCaption,
         .colour = ink::kRed,
         .align = kRight},
        {.name = "LBLAPR2",
         .kind = ValueBox,
         .place = {452, 112, 76, 28},
         .font = kBox,
         .align = Qt::AlignCenter,
         .accessibleName = "APR"},
        {.name = "hsbAPR2",
         .kind = ScrollBar,
         .place = {335, 148, 250, 20},
         .minimum = kAprSlider.minimum,
         .maximum = kAprSlider.maximum,
         .accessibleName = "Annual percentage rate"},
        {.name = "Command1",
         .kind = Button,
         .place = {(kWidth - 180) / 2, 190, 180, 36},
         .text = "CALCULATE",
         .font = {"Arial", 12, true, true}},
        {.name = "Label8",
         .place = {10, 250, 366, 30},
         .text = "Monthly Principal and Interest Payment:",
         .font = {"Arial", 12, true, true},
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "LBLMTHLY3",
         .kind = ValueBox,
         .place = {380, 250, 214, 30},
         .font = kBox,
         .align = Qt::AlignCenter,
         .accessibleName = "Monthly principal and interest payment"},
        {.name = "Label9",
         .place = {10, 292, 366, 30},
         .text = "Total amount paid to bank over the life of the loan:  ",
         .font = {"Arial", 9.75},
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "LBLTOTAL3",
         .kind = ValueBox,
         .place = {380, 292, 214, 30},
         .font = kBox,
         .align = Qt::AlignCenter,
         .accessibleName = "Total amount paid to the bank"},
        {.name = "Command3",
         .kind = PictureButton,
         .place = {kWidth - 30 - 84, 338, 84, 52},
         .picture = "arrow_left.svg",
         .accessibleName = "Back"},
        {.name = "Label14",
         .place = {kWidth - 30 - 84, 392, 84, 24},
         .text = "BACK",
         .font = {"Arial", 12, true, true},
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
    };
    return table;
}

}  // namespace

form6::form6(QWidget* opener, Dialogs& dialogs)
    : ProgramWindow(opener, dialogs,
                    {kWidth, kHeight, CloseBox::With, false, std::string(kRejectedAmount)}) {
    setObjectName(QStringLiteral("form6"));
    buildMenus({
        fileMenu(closeEntry(), QStringLiteral("&Print")),
        {QStringLiteral("mnuSchedule"),
         QStringLiteral("&Schedule"),
         {{QStringLiteral("mnuShowSchedule"), QStringLiteral("&Show Schedule"),
           [this] { mnuShowSchedule_Click(); }}}},
        programMenu(),
    });
    buildControls(CalculatorControls());

    // These lookups must follow buildControls, which creates the controls from the table. The
    // pointers are kept for the handlers, which use them without a null check.
    TXTMORT = control<QLineEdit>("TXTMORT");
    LBLYEARS2 = control<QLabel>("LBLYEARS2");
    LBLAPR2 = control<QLabel>("LBLAPR2");
    LBLMTHLY3 = control<QLabel>("LBLMTHLY3");
    LBLTOTAL3 = control<QLabel>("LBLTOTAL3");
    hsbYEARS2 = control<QScrollBar>("hsbYEARS2");
    hsbAPR2 = control<QScrollBar>("hsbAPR2");

    // Connected before Form_Load so that the starting slider positions reach the labels through
    // the same handlers as a later move by the user.
    connect(hsbYEARS2, &QScrollBar::valueChanged, this, &form6::hsbYEARS2_Change);
    connect(hsbAPR2, &QScrollBar::valueChanged, this, &form6::hsbAPR2_Change);
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &form6::Command1_Click);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &form6::Command3_Click);

    Form_Load();
}

void form6::Form_Load() {
    // LBLAPR2 is not passed here; its text comes from hsbAPR2_Change when the slider's value
    // changes.
    loadTermSliders(LBLYEARS2, hsbYEARS2, hsbAPR2);
    TXTMORT->setFocus(Qt::OtherFocusReason);
}

void form6::hsbYEARS2_Change() {
    LBLYEARS2->setText(FromUtf8(YearsText(hsbYEARS2->value())));
}

// The slider counts eighths of a percent, so position 44 stands for 5.5, and the range 8 to 176
// runs from 1 to 22 percent. Command1_Click later reads the text written here.
void form6::hsbAPR2_Change() {
    LBLAPR2->setText(FromUtf8(AprText(hsbAPR2->value())));
}

void form6::Command1_Click() {
    const PaymentSummary summary =
        CalculatePayment(Utf8(TXTMORT->text()), Utf8(LBLYEARS2->text()), Utf8(LBLAPR2->text()));
    // Leaves before either result box is written, so the figures of an earlier calculation stay on
    // show, and the focus goes to the amount for correction. Any other status falls through and
    // shows the texts that CalculatePayment returned.
    if (summary.status == PaymentStatus::TooLarge) {
        showMessage(kTooLargeMessage);
        TXTMORT->setFocus(Qt::OtherFocusReason);
        return;
    }
    LBLTOTAL3->setText(FromUtf8(summary.totalText));
    LBLMTHLY3->setText(FromUtf8(summary.monthlyText));
}

void form6::mnuShowSchedule_Click() {
    // The same checks and messages as CALCULATE, on the same figures.
    PaidScheduleRequest request;
    request.loan.amount = Utf8(TXTMORT->text());
    // Term and APR go in as whole slider positions, not as label text: 30 years at 5.5 percent is
    // passed as 30 and 44. The amount still goes in as typed.
    request.loan.years = hsbYEARS2->value();
    request.loan.aprEighths = hsbAPR2->value();
    // A false return means no schedule was opened, and the focus moves to the amount box. On
    // success the focus is left alone here.
    if (!OpenScheduleWindow(this, dialogs(), request, QStringLiteral("Loan Schedule"))) {
        TXTMORT->setFocus(Qt::OtherFocusReason);
    }
}

void form6::Command3_Click() {
    close();
}

// The arrow and its BACK caption are separate controls, so both must be listed to keep them off
// the page. Neither has a member pointer, hence the lookup by name.
QList<QWidget*> form6::hiddenWhilePrinting() const {
    return {control("Command3"), control("Label14")};
}

}  // namespace dwellwise
