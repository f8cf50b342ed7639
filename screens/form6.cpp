#include "screens/form6.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/loan_terms.h"
#include "core/payment_calculator.h"
#include "screens/loan_schedule_window.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 615;
constexpr int kHeight = 463;

constexpr FontSpec kBox{"Arial", 12, true};
constexpr FontSpec kSliderCaption{"Arial", 9.75, true};
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// In Tab order: the amount, the two sliders, CALCULATE, then back.
const std::vector<ControlSpec>& CalculatorControls() {
    using enum ControlKind;
    static const std::vector<ControlSpec> table = {
        {.name = "Picture1", .kind = Picture, .place = {kWidth - 42, 6, 32, 32}},
        CaptionAt("Label2", {50, 8, kWidth - 100, 38}, "Monthly Payment Calculator", ink::kDarkNavy,
                  {"Times New Roman", 20.25, true, true}, Qt::AlignCenter),
        CaptionAt("Label1", {10, 62, 366, 30},
                  "Total amount financed through the bank:  ", ink::kNavy, kBox, kRight),
        {.name = "TXTMORT",
         .kind = AmountBox,
         .place = {380, 62, 170, 30},
         .font = kBox,
         .align = kRight,
         .maxLength = 12,
         .accessibleName = "Total amount financed"},
        CaptionAt("Label6", {50, 112, 90, 28}, "YEARS  ", ink::kRed, kSliderCaption, kRight),
        ValueBoxAt("LBLYEARS2", {142, 112, 64, 28}, kBox, "Years"),
        ScrollBarAt("hsbYEARS2", {30, 148, 250, 20}, kYearsSlider.minimum, kYearsSlider.maximum,
                    "Term in years"),
        CaptionAt("Label7", {360, 112, 90, 28}, "APR  ", ink::kRed, kSliderCaption, kRight),
        ValueBoxAt("LBLAPR2", {452, 112, 76, 28}, kBox, "APR"),
        ScrollBarAt("hsbAPR2", {335, 148, 250, 20}, kAprSlider.minimum, kAprSlider.maximum,
                    "Annual percentage rate"),
        {.name = "Command1",
         .kind = Button,
         .place = {(kWidth - 180) / 2, 190, 180, 36},
         .text = "CALCULATE",
         .font = {"Arial", 12, true, true}},
        CaptionAt("Label8", {10, 250, 366, 30}, "Monthly Principal and Interest Payment:",
                  ink::kNavy, {"Arial", 12, true, true}, kRight),
        ValueBoxAt("LBLMTHLY3", {380, 250, 214, 30}, kBox,
                   "Monthly principal and interest payment"),
        CaptionAt("Label9", {10, 292, 366, 30},
                  "Total amount paid to bank over the life of the loan:  ", ink::kNavy,
                  {"Arial", 9.75}, kRight),
        ValueBoxAt("LBLTOTAL3", {380, 292, 214, 30}, kBox, "Total amount paid to the bank"),
        {.name = "Command3",
         .kind = PictureButton,
         .place = {kWidth - 30 - 84, 338, 84, 52},
         .picture = "arrow_left.svg",
         .accessibleName = "Back"},
        CaptionAt("Label14", {kWidth - 30 - 84, 392, 84, 24}, "BACK", ink::kNavy,
                  {"Arial", 12, true, true}, Qt::AlignCenter),
    };
    return table;
}

}  // namespace

form6::form6(QWidget* opener, Dialogs& dialogs)
    : ProgramWindow(opener, dialogs, {kWidth, kHeight, CloseBox::With, false, ".00"}) {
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

    TXTMORT = control<QLineEdit>("TXTMORT");
    LBLYEARS2 = control<QLabel>("LBLYEARS2");
    LBLAPR2 = control<QLabel>("LBLAPR2");
    LBLMTHLY3 = control<QLabel>("LBLMTHLY3");
    LBLTOTAL3 = control<QLabel>("LBLTOTAL3");
    hsbYEARS2 = control<QScrollBar>("hsbYEARS2");
    hsbAPR2 = control<QScrollBar>("hsbAPR2");

    connect(hsbYEARS2, &QScrollBar::valueChanged, this, &form6::hsbYEARS2_Change);
    connect(hsbAPR2, &QScrollBar::valueChanged, this, &form6::hsbAPR2_Change);
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &form6::Command1_Click);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &form6::Command3_Click);

    Form_Load();
}

void form6::Form_Load() {
    loadTermSliders(LBLYEARS2, hsbYEARS2, hsbAPR2);
    TXTMORT->setFocus(Qt::OtherFocusReason);
}

void form6::hsbYEARS2_Change() {
    LBLYEARS2->setText(FromUtf8(YearsText(hsbYEARS2->value())));
}

void form6::hsbAPR2_Change() {
    LBLAPR2->setText(FromUtf8(AprText(hsbAPR2->value())));
}

void form6::Command1_Click() {
    const PaymentSummary summary =
        CalculatePayment(Utf8(TXTMORT->text()), Utf8(LBLYEARS2->text()), Utf8(LBLAPR2->text()));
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
    ScheduleRequest request;
    request.amount = Utf8(TXTMORT->text());
    request.years = hsbYEARS2->value();
    request.aprEighths = hsbAPR2->value();
    if (!OpenLoanSchedule(this, dialogs(), request, QStringLiteral("Loan Schedule"))) {
        TXTMORT->setFocus(Qt::OtherFocusReason);
    }
}

void form6::Command3_Click() {
    close();
}

QList<QWidget*> form6::hiddenWhilePrinting() const {
    return {control("Command3"), control("Label14")};
}

}  // namespace dwellwise
