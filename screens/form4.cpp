#include "screens/form4.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/home_prices.h"
#include "core/loan_schedule.h"
#include "core/loan_terms.h"
#include "numbers/number_format.h"
#include "screens/loan_schedule_window.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 766;

// The value rows: a caption ending at kCaptionRight, a box, a joining word,
// a box.
constexpr int kFirstBox = 380;
constexpr int kBoxWidth = 172;  // the largest prices, clear of the border
constexpr int kJoin = kFirstBox + kBoxWidth;
constexpr int kJoinWidth = 32;
constexpr int kSecondBox = kJoin + kJoinWidth;
constexpr int kHeight = 530;

constexpr FontSpec kText{"Arial", 9.75};
constexpr FontSpec kBox{"Arial", 12, true};
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

const QString kDownTip = QStringLiteral(
    "If you put less than 20 percent down you may be required to pay Private Mortgage Insurance");
const QString kIncludedTip =
    QStringLiteral("This amount is included in your monthly payment above.");
const QString kBorrowedTip = QStringLiteral(
    "This is the actual amount borrowed from a lending institution, including financing fees");
const QString kDownPaymentTip = QStringLiteral("Including Your Down Payment");

ControlSpec Estimate(const QString& name, int top, int maxLength, const QString& tip,
                     const QString& spoken) {
    return {.name = name,
            .kind = ControlKind::AmountBox,
            .place = {454, top, 130, 26},
            .font = kBox,
            .align = kRight,
            .tip = tip,
            .maxLength = maxLength,
            .accessibleName = spoken};
}

// In Tab order: Calculate, the two sliders, the three boxes, Recalculate,
// then back and Exit.
const std::vector<ControlSpec>& Step3Controls() {
    using enum ControlKind;
    static const std::vector<ControlSpec> table = {
        {.name = "Picture1", .kind = Picture, .place = {kWidth - 42, 6, 32, 32}},
        CaptionAt("Label2", {50, 6, kWidth - 100, 34},
                  "Step 3 - See What Home Price You Can Afford", ink::kDarkNavy,
                  {"Times New Roman", 18, true, true}, Qt::AlignCenter),
        CaptionAt("Label1", {10, 48, 366, 28}, "You Can Afford A Monthly Payment Between",
                  ink::kNavy, kText, kRight),
        ValueBoxAt("LBLMTHLY", {kFirstBox, 48, kBoxWidth, 28}, kBox, "Lowest monthly payment",
                   ink::kBlack, kRight),
        CaptionAt("Label16", {kJoin, 48, kJoinWidth, 28}, "and", ink::kNavy, kText,
                  Qt::AlignCenter),
        ValueBoxAt("LBLMTHLY2", {kSecondBox, 48, kBoxWidth, 28}, kBox, "Highest monthly payment",
                   ink::kBlack, kRight),
        WithTip(Wrapped(CaptionAt("Label19", {20, 86, 360, 40},
                                  "Click To See What Price Range You Can Afford Based On Your "
                                  "Current Income And Debts!",
                                  ink::kRed, kText, Qt::AlignCenter)),
                kDownPaymentTip),
        {.name = "Command1",
         .kind = Button,
         .place = {520, 84, 160, 32},
         .text = "Calculate",
         .font = {"Arial", 12, true, true}},
        WithTip(CaptionAt("Label3", {480, 118, 240, 18}, "(Base on the Years and APR Below)",
                          ink::kNavy, kText, Qt::AlignCenter),
                kDownPaymentTip),
        WithTip(CaptionAt("Label11", {4, 146, 372, 30}, "You Can Afford A Home Priced Between ",
                          ink::kRed, {"Arial", 14.25}, kRight),
                kBorrowedTip),
        WithTip(ValueBoxAt("LBLLOAN", {kFirstBox, 146, kBoxWidth, 30}, kBox, "Lowest home price",
                           ink::kBlack, kRight),
                kBorrowedTip),
        CaptionAt("Label17", {kJoin, 146, kJoinWidth, 30}, "and", ink::kNavy, kText,
                  Qt::AlignCenter),
        WithTip(ValueBoxAt("LBLLOAN2", {kSecondBox, 146, kBoxWidth, 30}, kBox, "Highest home price",
                           ink::kBlack, kRight),
                kBorrowedTip),
        CaptionAt("Label9", {10, 186, 366, 26},
                  "Amount paid to the bank over the life of the loan:  ", ink::kNavy, kText,
                  kRight),
        ValueBoxAt("LBLTOTAL", {kFirstBox, 186, kBoxWidth, 26}, kText, "Paid over the loan, lowest",
                   ink::kBlack, kRight),
        CaptionAt("Label18", {kJoin, 186, kJoinWidth, 26}, "to", ink::kNavy, kText,
                  Qt::AlignCenter),
        ValueBoxAt("LBLTOTAL2", {kSecondBox, 186, kBoxWidth, 26}, kText,
                   "Paid over the loan, highest", ink::kBlack, kRight),
        CaptionAt("Label6", {70, 226, 80, 28}, "YEARS  ", ink::kNavy, {"Arial", 9.75, true},
                  kRight),
        ValueBoxAt("LBLYEARS", {152, 226, 64, 28}, kBox, "Years"),
        ScrollBarAt("hsbYEARS", {40, 260, 250, 20}, kYearsSlider.minimum, kYearsSlider.maximum,
                    "Term in years"),
        CaptionAt("Label7", {420, 226, 80, 28}, "APR  ", ink::kNavy, {"Arial", 9.75, true}, kRight),
        ValueBoxAt("LBLAPR", {502, 226, 76, 28}, kBox, "APR"),
        ScrollBarAt("hsbAPR", {410, 260, 250, 20}, kAprSlider.minimum, kAprSlider.maximum,
                    "Annual percentage rate"),
        WithTip(CaptionAt("Label10", {10, 294, 440, 26},
                          "How much do you plan to put for a down payment?  ", ink::kNavy, kText,
                          kRight),
                kDownTip),
        Estimate("TXTDOWN", 294, 0,
                 "If you put less than 20 percent down you many be required to pay Private "
                 "Mortgage Insurance",
                 "Down payment"),
        CaptionAt("Label4", {10, 326, 440, 26}, "* Estimated real estate taxes per month",
                  ink::kNavy, kText, kRight),
        Estimate("TXTTAXES", 326, 10, kIncludedTip, "Real estate taxes per month"),
        CaptionAt("Label5", {10, 358, 440, 26}, "* Estimated homeowner's insurance per month  ",
                  ink::kNavy, kText, kRight),
        Estimate("TXTINSUR", 358, 10, kIncludedTip, "Homeowner's insurance per month"),
        {.name = "Command2",
         .kind = Button,
         .place = {594, 358, 100, 26},
         .text = "Recalculate",
         .font = {"Arial", 8.25}},
        CaptionAt("Label20", {10, 388, 574, 18}, "* Change if you know the actual cost per month.",
                  ink::kBlack, kText, kRight),
        {.name = "Command3",
         .kind = PictureButton,
         .place = {20, 414, 84, 52},
         .picture = "arrow_left.svg",
         .accessibleName = "Go back to Step 2"},
        CaptionAt("Label14", {20, 468, 84, 20}, "Go Back", ink::kRed, kText, Qt::AlignCenter),
        WithTip(
            Wrapped(CaptionAt("Label8", {124, 414, 456, 76},
                              "NOTE:  This program does not include Closing Costs as part of "
                              "the Mortgage Loan.  Closing Costs can range between $3,000 - "
                              "$5,000 plus depending on the Lender.  You may also be required "
                              "to pay Private Mortgage Insurance if you have less than a 20% "
                              "down payment.",
                              ink::kNavy, {"MS Sans Serif", 8.25}, Qt::AlignLeft | Qt::AlignTop)),
            kDownTip),
        {.name = "Command4",
         .kind = Button,
         .place = {kWidth - 20 - 96, 424, 96, 36},
         .text = "Exit",
         .font = {"Arial", 12, true}},
    };
    return table;
}

}  // namespace

form4::form4(QWidget* opener, Dialogs& dialogs)
    : ProgramWindow(opener, dialogs, {kWidth, kHeight, CloseBox::With, false, ".00"}) {
    setObjectName(QStringLiteral("form4"));
    buildMenus({
        fileMenu(closeEntry(), QStringLiteral("&Print")),
        editMenu(),
        calculatorMenu(QStringLiteral("mnuPayment")),
        {QStringLiteral("mnuSchedule"),
         QStringLiteral("&Schedule"),
         {{QStringLiteral("mnuLowLoan"), QStringLiteral("&Lowest Price Loan"),
           [this] { mnuLowLoan_Click(); }},
          {QStringLiteral("mnuHighLoan"), QStringLiteral("&Highest Price Loan"),
           [this] { mnuHighLoan_Click(); }}}},
        programMenu(),
    });
    buildControls(Step3Controls());

    LBLMTHLY = control<QLabel>("LBLMTHLY");
    LBLMTHLY2 = control<QLabel>("LBLMTHLY2");
    LBLLOAN = control<QLabel>("LBLLOAN");
    LBLLOAN2 = control<QLabel>("LBLLOAN2");
    LBLTOTAL = control<QLabel>("LBLTOTAL");
    LBLTOTAL2 = control<QLabel>("LBLTOTAL2");
    LBLYEARS = control<QLabel>("LBLYEARS");
    LBLAPR = control<QLabel>("LBLAPR");
    hsbYEARS = control<QScrollBar>("hsbYEARS");
    hsbAPR = control<QScrollBar>("hsbAPR");
    TXTDOWN = control<QLineEdit>("TXTDOWN");
    TXTTAXES = control<QLineEdit>("TXTTAXES");
    TXTINSUR = control<QLineEdit>("TXTINSUR");

    connect(hsbYEARS, &QScrollBar::valueChanged, this, &form4::hsbYEARS_Change);
    connect(hsbAPR, &QScrollBar::valueChanged, this, &form4::hsbAPR_Change);
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &form4::Command1_Click);
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, &form4::Command2_Click);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &form4::Command3_Click);
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, &form4::Command4_Click);

    // The schedules are of the prices a Calculate gave: until one has, and
    // once a figure changes after it, there is none.
    for (QLineEdit* box : {TXTDOWN, TXTTAXES, TXTINSUR}) {
        connect(box, &QLineEdit::textChanged, this, [this] { enableSchedules(false); });
    }
    for (QScrollBar* slider : {hsbYEARS, hsbAPR}) {
        connect(slider, &QScrollBar::valueChanged, this, [this] { enableSchedules(false); });
    }
    Form_Load();
    enableSchedules(false);
}

void form4::enableSchedules(bool enabled) {
    for (const char* name : {"mnuLowLoan", "mnuHighLoan"}) {
        if (auto* entry = findChild<QAction*>(QLatin1String(name))) {
            entry->setEnabled(enabled);
        }
    }
}

void form4::mnuLowLoan_Click() {
    openSchedule(LBLLOAN, QStringLiteral("Loan Schedule: the lowest price"));
}

void form4::mnuHighLoan_Click() {
    openSchedule(LBLLOAN2, QStringLiteral("Loan Schedule: the highest price"));
}

void form4::openSchedule(const QLabel* price, const QString& heading) {
    const std::optional<std::string> loan = LoanOfPrice(Utf8(price->text()), Utf8(TXTDOWN->text()));
    if (!loan) {
        showMessage(kTooLargeMessage);
        return;
    }
    ScheduleRequest request;
    request.amount = *loan;
    request.years = hsbYEARS->value();
    request.aprEighths = hsbAPR->value();
    OpenLoanSchedule(
        this, dialogs(), request,
        QStringLiteral("%1 of %2, less %3 down").arg(heading, price->text(), TXTDOWN->text()));
}

void form4::Form_Load() {
    loadTermSliders(LBLYEARS, hsbYEARS, hsbAPR);
}

void form4::startFrom(const QString& lowerPayment, const QString& upperPayment) {
    LBLMTHLY->setText(lowerPayment);
    LBLMTHLY2->setText(upperPayment);
    putText(TXTTAXES, FromUtf8(FormatAmount(200)));
    putText(TXTINSUR, FromUtf8(FormatAmount(100)));
    putText(TXTDOWN, FromUtf8(FormatAmount(0)));
}

void form4::hsbYEARS_Change() {
    LBLYEARS->setText(FromUtf8(YearsText(hsbYEARS->value())));
}

void form4::hsbAPR_Change() {
    LBLAPR->setText(FromUtf8(AprText(hsbAPR->value())));
}

void form4::Command1_Click() {
    calculate();
}

void form4::Command2_Click() {
    calculate();
}

void form4::calculate() {
    const HomePriceResult result = CalculateHomePrices({
        .lowerPayment = Utf8(LBLMTHLY->text()),
        .upperPayment = Utf8(LBLMTHLY2->text()),
        .taxes = Utf8(TXTTAXES->text()),
        .insurance = Utf8(TXTINSUR->text()),
        .downPayment = Utf8(TXTDOWN->text()),
        .apr = Utf8(LBLAPR->text()),
        .years = Utf8(LBLYEARS->text()),
    });
    putText(TXTTAXES, FromUtf8(result.taxes));
    putText(TXTINSUR, FromUtf8(result.insurance));
    putText(TXTDOWN, FromUtf8(result.downPayment));
    switch (result.status) {
        case HomePriceStatus::Calculated:
            LBLLOAN->setText(FromUtf8(result.lowerPrice));
            LBLTOTAL->setText(FromUtf8(result.lowerTotal));
            LBLLOAN2->setText(FromUtf8(result.upperPrice));
            LBLTOTAL2->setText(FromUtf8(result.upperTotal));
            enableSchedules(true);
            return;
        case HomePriceStatus::ExceedsPayment:
            showMessage(kTaxesExceedPaymentMessage);
            break;
        case HomePriceStatus::TooLarge:
            showMessage(kTooLargeMessage);
            break;
    }
    QLineEdit* const boxes[] = {TXTTAXES, TXTINSUR, TXTDOWN};
    boxes[static_cast<int>(result.focus)]->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> form4::hiddenWhilePrinting() const {
    return {control("Command3"), control("Command4"), control("Label14")};
}

void form4::Command3_Click() {
    close();
}

void form4::Command4_Click() {
    exitProgram();
}

void form4::mnuworksheet_Click() {
    // Step 3 closes first, then Step 2, which leaves the worksheet in front.
    QWidget* step2 = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    close();
    if (step2 != nullptr) {
        step2->close();
    }
}

}  // namespace dwellwise
