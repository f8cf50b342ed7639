/*
 * Runs the Step 3 window, which turns a range of monthly payments into a range of home prices.
 * startFrom supplies the payments and the first estimates; Calculate reads the labels and boxes
 * back as texts, has CalculateHomePrices work on them, and writes the prices and totals into
 * labels. Those labels then feed the loan schedules, so the schedule entries are enabled only by a
 * successful calculation and disabled by a change to a slider or an estimate. What If runs the
 * same check of the figures but leaves the displayed prices alone.
 */
#include "screens/form4.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/home_prices.h"
#include "core/loan_schedule.h"
#include "core/loan_terms.h"
#include "core/schedule/paid_schedule.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "screens/feature_windows.h"
#include "window_kit/amount_field.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 766;

// The value rows: a caption ending at kCaptionRight, a box, a joining word,
// a box.
constexpr int kFirstBox = 380;
constexpr int kBoxWidth = 172;  // the largest prices, clear of the border
// The first box ends at 380 + 172 = 552, the joining word takes 32, and the second box runs from
// 584 to 756, 10 pixels short of the window's width. A wider kBoxWidth therefore needs a wider
// window too.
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

// The three estimate boxes share everything but name, row, length, tip and spoken name. They must
// stay of kind AmountBox, because mnuCompare_Click casts them to AmountField without a check.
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
    // Built once, on the first call, and shared by reference after that, so it must hold nothing
    // that belongs to a single window. The ranges of the two scroll bars come from kYearsSlider
    // and kAprSlider and are not repeated here.
    static const std::vector<ControlSpec> table = {
        {.name = "Picture1", .kind = Picture, .place = {kWidth - 42, 6, 32, 32}},
        {.name = "Label2",
         .place = {50, 6, kWidth - 100, 34},
         .text = "Step 3 - See What Home Price You Can Afford",
         .font = {"Times New Roman", 18, true, true},
         .colour = ink::kDarkNavy,
         .align = Qt::AlignCenter},
        {.name = "Label1",
         .place = {10, 48, 366, 28},
         .text = "You Can Afford A Monthly Payment Between",
         .font = kText,
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "LBLMTHLY",
         .kind = ValueBox,
         .place = {kFirstBox, 48, kBoxWidth, 28},
         .font = kBox,
         .align = kRight,
         .accessibleName = "Lowest monthly payment"},
        {.name = "Label16",
         .place = {kJoin, 48, kJoinWidth, 28},
         .text = "and",
         .font = kText,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "LBLMTHLY2",
         .kind = ValueBox,
         .place = {kSecondBox, 48, kBoxWidth, 28},
         .font = kBox,
         .align = kRight,
         .accessibleName = "Highest monthly payment"},
        {.name = "Label19",
         .place = {20, 86, 360, 40},
         .text = "Click To See What Price Range You Can Afford Based On Your "
                 "Current Income And Debts!",
         .font = kText,
         .colour = ink::kRed,
         .align = Qt::AlignCenter,
         .tip = kDownPaymentTip,
         .wrap = true},
        {.name = "Command1",
         .kind = Button,
         .place = {520, 84, 160, 32},
         .text = "Calculate",
         .font = {"Arial", 12, true, true}},
        {.name = "Label3",
         .place = {480, 118, 240, 18},
         .text = "(Base on the Years and APR Below)",
         .font = kText,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter,
         .tip = kDownPaymentTip},
        {.name = "Label11",
         .place = {4, 146, 372, 30},
         .text = "You Can Afford A Home Priced Between ",
         .font = {"Arial", 14.25},
         .colour = ink::kRed,
         .align = kRight,
         .tip = kBorrowedTip},
        {.name = "LBLLOAN",
         .kind = ValueBox,
         .place = {kFirstBox, 146, kBoxWidth, 30},
         .font = kBox,
         .align = kRight,
         .tip = kBorrowedTip,
         .accessibleName = "Lowest home price"},
        {.name = "Label17",
         .place = {kJoin, 146, kJoinWidth, 30},
         .text = "and",
         .font = kText,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "LBLLOAN2",
         .kind = ValueBox,
         .place = {kSecondBox, 146, kBoxWidth, 30},
         .font = kBox,
         .align = kRight,
         .tip = kBorrowedTip,
         .accessibleName = "Highest home price"},
        {.name = "Label9",
         .place = {10, 186, 366, 26},
         .text = "Amount paid to the bank over the life of the loan:  ",
         .font = kText,
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "LBLTOTAL",
         .kind = ValueBox,
         .place = {kFirstBox, 186, kBoxWidth, 26},
         .font = kText,
         .align = kRight,
         .accessibleName = "Paid over the loan, lowest"},
        {.name = "Label18",
         .place = {kJoin, 186, kJoinWidth, 26},
         .text = "to",
         .font = kText,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "LBLTOTAL2",
         .kind = ValueBox,
         .place = {kSecondBox, 186, kBoxWidth, 26},
         .font = kText,
         .align = kRight,
         .accessibleName = "Paid over the loan, highest"},
        {.name = "Label6",
         .place = {70, 226, 80, 28},
         .text = "YEARS  ",
         .font = {"Arial", 9.75, true},
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "LBLYEARS",
         .kind = ValueBox,
         .place = {152, 226, 64, 28},
         .font = kBox,
         .align = Qt::AlignCenter,
         .accessibleName = "Years"},
        {.name = "hsbYEARS",
         .kind = ScrollBar,
         .place = {40, 260, 250, 20},
         .minimum = kYearsSlider.minimum,
         .maximum = kYearsSlider.maximum,
         .accessibleName = "Term in years"},
        {.name = "Label7",
         .place = {420, 226, 80, 28},
         .text = "APR  ",
         .font = {"Arial", 9.75, true},
         .colour = ink::kNavy,
         .align = kRight},
        {.name = "LBLAPR",
         .kind = ValueBox,
         .place = {502, 226, 76, 28},
         .font = kBox,
         .align = Qt::AlignCenter,
         .accessibleName = "APR"},
        {.name = "hsbAPR",
         .kind = ScrollBar,
         .place = {410, 260, 250, 20},
         .minimum = kAprSlider.minimum,
         .maximum = kAprSlider.maximum,
         .accessibleName = "Annual percentage rate"},
        {.name = "Label10",
         .place = {10, 294, 440, 26},
         .text = "How much do you plan to put for a down payment?  ",
         .font = kText,
         .colour = ink::kNavy,
         .align = kRight,
         .tip = kDownTip},
        Estimate("TXTDOWN", 294, 0,
                 "If you put less than 20 percent down you many be required to pay Private "
                 "Mortgage Insurance",
                 "Down payment"),
        {.name = "Label4",
         .place = {10, 326, 440, 26},
         .text = "* Estimated real estate taxes per month",
         .font = kText,
         .colour = ink::kNavy,
         .align = kRight},
        Estimate("TXTTAXES", 326, 10, kIncludedTip, "Real estate taxes per month"),
        {.name = "Label5",
         .place = {10, 358, 440, 26},
         .text = "* Estimated homeowner's insurance per month  ",
         .font = kText,
         .colour = ink::kNavy,
         .align = kRight},
        Estimate("TXTINSUR", 358, 10, kIncludedTip, "Homeowner's insurance per month"),
        {.name = "Command2",
         .kind = Button,
         .place = {594, 358, 100, 26},
         .text = "Recalculate",
         .font = {"Arial", 8.25}},
        {.name = "Label20",
         .place = {10, 388, 574, 18},
         .text = "* Change if you know the actual cost per month.",
         .font = kText,
         .align = kRight},
        {.name = "Command3",
         .kind = PictureButton,
         .place = {20, 414, 84, 52},
         .picture = "arrow_left.svg",
         .accessibleName = "Go back to Step 2"},
        {.name = "Label14",
         .place = {20, 468, 84, 20},
         .text = "Go Back",
         .font = kText,
         .colour = ink::kRed,
         .align = Qt::AlignCenter},
        {.name = "Label8",
         .place = {124, 414, 456, 76},
         .text = "NOTE:  This program does not include Closing Costs as part of "
                 "the Mortgage Loan.  Closing Costs can range between $3,000 - "
                 "$5,000 plus depending on the Lender.  You may also be required "
                 "to pay Private Mortgage Insurance if you have less than a 20% "
                 "down payment.",
         .font = {"MS Sans Serif", 8.25},
         .colour = ink::kNavy,
         .align = Qt::AlignLeft | Qt::AlignTop,
         .tip = kDownTip,
         .wrap = true},
        {.name = "Command4",
         .kind = Button,
         .place = {kWidth - 20 - 96, 424, 96, 36},
         .text = "Exit",
         .font = {"Arial", 12, true}},
    };
    return table;
}

}  // namespace

// The order matters: menus and controls first, then the pointers to them, then the connections,
// and only then the loading of the sliders, whose change signals the connected handlers turn into
// label texts.
form4::form4(QWidget* opener, Dialogs& dialogs)
    : ProgramWindow(opener, dialogs,
                    {kWidth, kHeight, CloseBox::With, false, std::string(kRejectedAmount)}) {
    setObjectName(QStringLiteral("form4"));
    // The names mnuLowLoan and mnuHighLoan are the ones enableSchedules searches for. Renaming
    // them here alone would leave the entries out of its reach, without an error.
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
        whatIfMenu([this] { mnuCompare_Click(); }),
        programMenu(),
    });
    buildControls(Step3Controls());

    // Looked up once, after buildControls has made them. The window owns the controls, so the
    // pointers stay good for as long as it lives.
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

    // Each slider gets two connections: this one rewrites the label beside it, and the one further
    // down withdraws the schedules.
    connect(hsbYEARS, &QScrollBar::valueChanged, this, &form4::hsbYEARS_Change);
    connect(hsbAPR, &QScrollBar::valueChanged, this, &form4::hsbAPR_Change);
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &form4::Command1_Click);
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, &form4::Command2_Click);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &form4::Command3_Click);
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, &form4::Command4_Click);

    // The schedules are of the prices a Calculate gave: until one has, and
    // once a figure changes after it, there is none.
    for (QLineEdit* box : {TXTDOWN, TXTTAXES, TXTINSUR}) {
        // textChanged also fires when the program itself changes the text, unlike textEdited. An
        // estimate rewritten by checkedPrices therefore counts as a change too.
        connect(box, &QLineEdit::textChanged, this, [this] { enableSchedules(false); });
    }
    for (QScrollBar* slider : {hsbYEARS, hsbAPR}) {
        connect(slider, &QScrollBar::valueChanged, this, [this] { enableSchedules(false); });
    }
    // Has to follow the connections above. LBLAPR is not passed to loadTermSliders and is written
    // only by hsbAPR_Change, so it depends on the slider's signal being connected already.
    Form_Load();
    // Sets the starting state explicitly, so that it does not depend on whether loading the
    // sliders sent a change signal.
    enableSchedules(false);
}

// Finds the menu actions by object name, since no pointers to them are kept. A name that is not
// found is passed over silently.
void form4::enableSchedules(bool enabled) {
    for (const char* name : {"mnuLowLoan", "mnuHighLoan"}) {
        if (auto* entry = findChild<QAction*>(QLatin1String(name))) {
            entry->setEnabled(enabled);
        }
    }
}

// The two prices in order of size: LBLLOAN is not always the lower (see
// OrderedPrices).
void form4::mnuLowLoan_Click() {
    // Reads the prices from the labels that calculate filled. The entry is enabled only after a
    // successful calculation, so both labels hold a price by then.
    const PriceEnds ends = OrderedPrices(Utf8(LBLLOAN->text()), Utf8(LBLLOAN2->text()));
    openSchedule(FromUtf8(ends.lower), QStringLiteral("Loan Schedule: the lowest price"));
}

void form4::mnuHighLoan_Click() {
    const PriceEnds ends = OrderedPrices(Utf8(LBLLOAN->text()), Utf8(LBLLOAN2->text()));
    openSchedule(FromUtf8(ends.higher), QStringLiteral("Loan Schedule: the highest price"));
}

// Turns a displayed price into a schedule request. It reads the boxes and sliders afresh, and
// these still hold the figures the price came from, because changing one of them disables the menu
// entries that lead here.
void form4::openSchedule(const QString& price, const QString& heading) {
    const std::string down = Utf8(TXTDOWN->text());
    // The loan is worked out from the price and the down payment. The down payment is also needed
    // in cents for the heading, so either conversion failing ends in the same message and no
    // window opens.
    const std::optional<std::string> loan = LoanOfPrice(Utf8(price), down);
    const std::optional<std::int64_t> downCents = RoundToCents(ReadAmount(down));
    if (!loan || !downCents) {
        showMessage(kTooLargeMessage);
        return;
    }
    // The taxes and insurance a month of the prices, paid with each
    // payment; the price, for mortgage insurance should the user ask for it.
    PaidScheduleRequest request;
    request.loan.amount = *loan;
    // The slider positions go into the request as whole numbers, while the price calculation reads
    // the label texts made from them. Both describe the same term and rate only as long as each
    // slider change rewrites its label.
    request.loan.years = hsbYEARS->value();
    request.loan.aprEighths = hsbAPR->value();
    request.taxes = Utf8(TXTTAXES->text());
    request.insurance = Utf8(TXTINSUR->text());
    // A price that cannot be expressed in cents does not stop the schedule. The request then
    // simply keeps its initial price.
    if (const std::optional<std::int64_t> priceCents = RoundToCents(ReadAmount(Utf8(price)))) {
        request.price = FormatCentsPlain(*priceCents);
    }
    // The heading shows the price exactly as displayed and the down payment reformatted from its
    // cents. Passing the three texts in a single arg call means that a percent sign inside one of
    // them is not taken for another placeholder.
    OpenScheduleWindow(this, dialogs(), request,
                       QStringLiteral("%1 of %2, less %3 down")
                           .arg(heading, price, FromUtf8(FormatCentsAsDollars(*downCents))));
}

void form4::mnuCompare_Click() {
    // The menu does not take the focus from the box being typed into, so
    // that box has not been checked as leaving it checks it: the box with
    // the focus first, then the others, get the entry rules. Then Step 3's
    // own checks, with Calculate's messages and focus. A refusal opens
    // nothing, and the prices Step 3 shows are left as they are.
    QList<QLineEdit*> boxes = {TXTDOWN, TXTTAXES, TXTINSUR};
    // With the focus in TXTINSUR the order becomes TXTINSUR, TXTDOWN, TXTTAXES. If the focus is on
    // something else, or nowhere, the cast gives a null or a pointer that is not in the list,
    // removeOne returns false and the order stays as it is.
    if (auto* focused = qobject_cast<QLineEdit*>(focusWidget()); boxes.removeOne(focused)) {
        boxes.prepend(focused);
    }
    for (QLineEdit* box : boxes) {
        // The first box that is refused ends the command, so the user deals with one entry at a
        // time.
        if (!static_cast<AmountField*>(box)->checkAsLeft()) {
            return;
        }
    }
    // Runs the full calculation only for its checks and its tidied texts; the prices in the result
    // are not used. If it writes a box back with another text, the schedules are disabled as after
    // any other change.
    const std::optional<HomePriceResult> result = checkedPrices();
    if (!result) {
        return;
    }
    LoanChoices choices;
    choices.years = hsbYEARS->value();
    choices.aprEighths = hsbAPR->value();
    // The estimates are taken from the result, where an empty box has already become an amount,
    // and not from the boxes.
    choices.taxes = result->taxes;
    choices.insurance = result->insurance;
    choices.downPayment = result->downPayment;
    openWhatIf(choices, /*fromStep3=*/true);
}

void form4::Form_Load() {
    loadTermSliders(LBLYEARS, hsbYEARS, hsbAPR);
}

// Prepares a new window before it is shown. The price and total labels are left empty, as
// calculate is the only function that fills them, and the term and rate stay as Form_Load set
// them.
void form4::startFrom(const QString& lowerPayment, const QString& upperPayment) {
    LBLMTHLY->setText(lowerPayment);
    LBLMTHLY2->setText(upperPayment);
    // Starting estimates of 200 for taxes, 100 for insurance and nothing down, which the user can
    // overwrite. Writing them fires textChanged, so the schedules end up disabled here as well.
    putText(TXTTAXES, FromUtf8(FormatAmount(200)));
    putText(TXTINSUR, FromUtf8(FormatAmount(100)));
    putText(TXTDOWN, FromUtf8(FormatAmount(0)));
}

// The label is more than display: checkedPrices reads the years from it. A slider moved without
// this handler would leave the calculation working with the old term.
void form4::hsbYEARS_Change() {
    LBLYEARS->setText(FromUtf8(YearsText(hsbYEARS->value())));
}

// As with the years, the rate used in the calculation is the text written here, so AprText has to
// produce something CalculateHomePrices can read.
void form4::hsbAPR_Change() {
    LBLAPR->setText(FromUtf8(AprText(hsbAPR->value())));
}

void form4::Command1_Click() {
    calculate();
}

// The same calculation as Calculate; this button merely stands next to the estimates it picks up.
void form4::Command2_Click() {
    calculate();
}

// Returns the result only when the prices could be calculated. Otherwise it has already told the
// user why and moved the focus, so a caller just stops. It does not touch the price labels, which
// is what lets What If use it without altering the window.
std::optional<HomePriceResult> form4::checkedPrices() {
    HomePriceResult result = CalculateHomePrices({
        .lowerPayment = Utf8(LBLMTHLY->text()),
        .upperPayment = Utf8(LBLMTHLY2->text()),
        .taxes = Utf8(TXTTAXES->text()),
        .insurance = Utf8(TXTINSUR->text()),
        .downPayment = Utf8(TXTDOWN->text()),
        .apr = Utf8(LBLAPR->text()),
        .years = Utf8(LBLYEARS->text()),
    });
    // An empty box is written back as ".00"; a box that holds its text
    // already is not written, which would count as a change of figures.
    const std::pair<QLineEdit*, const std::string*> written[] = {
        {TXTTAXES, &result.taxes}, {TXTINSUR, &result.insurance}, {TXTDOWN, &result.downPayment}};
    // Runs before the status is looked at, so the boxes show the tidied texts even when the
    // figures are then refused. The pointers in the table refer to the local result, which
    // outlives the loop.
    for (const auto& [box, text] : written) {
        if (Utf8(box->text()) != *text) {
            putText(box, FromUtf8(*text));
        }
    }
    // Only the Calculated case returns from here. The two refusals show their message and fall out
    // of the switch to the shared code that sets the focus.
    switch (result.status) {
        case HomePriceStatus::Calculated:
            return result;
        case HomePriceStatus::ExceedsPayment:
            showMessage(kTaxesExceedPaymentMessage);
            break;
        case HomePriceStatus::TooLarge:
            showMessage(kTooLargeMessage);
            break;
    }
    // result.focus is used as an index: 0 is taxes, 1 insurance, 2 the down payment. The order
    // must match the enumeration's values, and a further value there needs a fourth entry here.
    QLineEdit* const boxes[] = {TXTTAXES, TXTINSUR, TXTDOWN};
    boxes[static_cast<int>(result.focus)]->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

// On a refusal the earlier prices and totals stay in the labels. Otherwise all four are replaced
// together, so they come from a single calculation.
void form4::calculate() {
    const std::optional<HomePriceResult> result = checkedPrices();
    if (!result) {
        return;
    }
    LBLLOAN->setText(FromUtf8(result->lowerPrice));
    LBLTOTAL->setText(FromUtf8(result->lowerTotal));
    LBLLOAN2->setText(FromUtf8(result->upperPrice));
    LBLTOTAL2->setText(FromUtf8(result->upperTotal));
    // Must stay last. checkedPrices may rewrite a box, which disables the entries through
    // textChanged, and enabling them earlier would be undone by that.
    enableSchedules(true);
}

// Leaves out the back and Exit buttons and the caption under the arrow. Calculate and Recalculate
// are not in the list, so this does not hide them.
QList<QWidget*> form4::hiddenWhilePrinting() const {
    return {control("Command3"), control("Command4"), control("Label14")};
}

// Closes only this window, which uncovers Step 2 beneath it; mnuworksheet_Click is the way back
// past both.
void form4::Command3_Click() {
    close();
}

void form4::Command4_Click() {
    exitProgram();
}

void form4::mnuworksheet_Click() {
    // Step 3 closes first, then Step 2, which leaves the worksheet in front.
    QWidget* step2 = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    // The Step 2 window was looked up before this call, so no member of this window is read once
    // it has been told to close. Without a parent there is no second window to close, and only
    // Step 3 goes.
    close();
    if (step2 != nullptr) {
        step2->close();
    }
}

}  // namespace dwellwise
