/*
 * Runs the Step 1 window, where the user enters a gross monthly income and sixteen lines of
 * monthly debts, and leads on to Step 2. The constructor turns a table of control descriptions
 * into widgets, finds them again by name, and lets Form_Load fill them with the default worksheet.
 * The boxes themselves hold the figures: each calculation reads them afresh into a Worksheet and
 * applies the reaction it gets back to the window. The debt ratios are kept by form8_, which
 * therefore has to exist before a payment is qualified.
 */
#include "screens/form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "screens/Form7.h"
#include "screens/Form8.h"
#include "screens/form3.h"
#include "screens/worksheet_commands.h"
#include "window_kit/dialogs.h"
#include "window_kit/modal_loop.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 630;
constexpr int kHeight = 519;

constexpr FontSpec kArial975{"Arial", 9.75};
constexpr FontSpec kArial975Bold{"Arial", 9.75, true};

// The sixteen creditor lines stand in two columns of eight rows, 24 pixels
// apart; a description box, then its payment box.
constexpr int kLinesPerColumn = 8;
constexpr int kFirstLineTop = 170;
constexpr int kLineSpacing = 24;
constexpr int kBoxHeight = 22;
constexpr int kDescriptionWidth = 153;
constexpr int kPaymentWidth = 89;
constexpr int kColumnGap = 5;
// The rows end at 170 + 8 * 24 = 362, so the total row starts at 374 and the commands at 426.
// Changing the row count or spacing moves both down with it, but not kHeight.
constexpr int kTotalTop = kFirstLineTop + kLinesPerColumn * kLineSpacing + 12;
constexpr int kCommandsTop = kTotalTop + 52;

// One half of the creditor list. Only the left edge of the description box is stored; the payment
// box follows from the widths. The second column has its description at 353 to 506 and its payment
// at 511 to 600, which leaves the same 30 pixels at the right of the window as the first column
// has at the left.
struct Column {
    int left;
    const char* descriptionHead;  // the trailing blanks are part of the caption
    const char* paymentHead;
    const char* descriptionTip;
    const char* paymentTip;  // empty: no tooltip
};

constexpr Column kColumns[] = {
    {30, "DESCRIPTION  ", "PAYMENT   ", "Enter Your Creditors Name Here.", ""},
    {353, "DESCRIPTION   ", "PAYMENT   ", "Enter your creditors name here",
     "Enter your minimum monthly payment here"},
};

QString DescriptionBoxName(std::size_t line) {
    // Lines 11 to 16 have their description boxes spelled Desc11..Desc16.
    return (line <= 10 ? QStringLiteral("DESC%1") : QStringLiteral("Desc%1")).arg(line);
}

QString PaymentBoxName(std::size_t line) {
    return QStringLiteral("TXTPMT%1").arg(line);
}

// The controls, in Tab order: the income, the sixteen lines (description
// then payment, line by line across both columns), then Calculate Total,
// the arrow and Exit.
std::vector<ControlSpec> Step1Controls() {
    using enum ControlKind;
    std::vector<ControlSpec> table = {
        {.name = "Picture1", .kind = Picture, .place = {kWidth - 42, 6, 32, 32}},
        {.name = "Label1",
         .place = {50, 8, kWidth - 100, 32},
         .text = "Step 1 - Enter Your Monthly Income and Debts",
         .font = {"Times New Roman", 18, true, true},
         .colour = ink::kDarkNavy,
         .align = Qt::AlignCenter},
        {.name = "Label2",
         .place = {60, 48, 300, 22},
         .text = "Enter Your Gross Monthly Income:  ",
         .font = {"Arial", 12, true, true},
         .colour = ink::kRed,
         .align = Qt::AlignRight | Qt::AlignVCenter},
        {.name = "Label3",
         .place = {60, 70, 300, 18},
         .text = "(income before taxes)  ",
         .font = kArial975,
         .colour = ink::kNavy,
         .align = Qt::AlignRight | Qt::AlignVCenter},
        {.name = "TXTINCOME",
         .kind = AmountBox,
         .place = {364, 52, 112, 26},
         .font = {"Arial", 11.25, true},
         .align = Qt::AlignRight | Qt::AlignVCenter,
         .maxLength = static_cast<int>(kIncomeMaxLength),
         .accessibleName = "Gross monthly income"},
        {.name = "Label4",
         .place = {30, 96, kWidth - 60, 48},
         .text = "List the minimum amounts you are obligated to pay MONTHLY on credit card bills, "
                 "personal loans, car loans, car leases, student loans, child support, alimony, "
                 "etc.  Do not include utilities, current mortgage, or rent.",
         .font = kArial975,
         .colour = ink::kNavy,
         .align = Qt::AlignLeft | Qt::AlignTop,
         .wrap = true},
    };
    // The headings carry on from Label4 above: Label5 and Label6 over the first column, Label7 and
    // Label8 over the second.
    int head = 5;
    for (const Column& column : kColumns) {
        const int paymentLeft = column.left + kDescriptionWidth + kColumnGap;
        table.push_back({.name = QStringLiteral("Label%1").arg(head++),
                         .place = {column.left, kFirstLineTop - 20, kDescriptionWidth, 18},
                         .text = column.descriptionHead,
                         .font = kArial975Bold,
                         .colour = ink::kRed});
        table.push_back({.name = QStringLiteral("Label%1").arg(head++),
                         .place = {paymentLeft, kFirstLineTop - 20, kPaymentWidth, 18},
                         .text = column.paymentHead,
                         .font = kArial975Bold,
                         .colour = ink::kRed});
    }
    for (std::size_t line = 1; line <= kCreditorLines; ++line) {
        const Column& column = kColumns[(line - 1) / kLinesPerColumn];
        const int top =
            kFirstLineTop + static_cast<int>((line - 1) % kLinesPerColumn) * kLineSpacing;
        table.push_back({.name = DescriptionBoxName(line),
                         .kind = TextBox,
                         .place = {column.left, top, kDescriptionWidth, kBoxHeight},
                         .font = kArial975Bold,
                         .tip = column.descriptionTip,
                         .maxLength = static_cast<int>(kDescriptionMaxLength),
                         .accessibleName = QStringLiteral("Creditor, line %1").arg(line)});
        table.push_back({.name = PaymentBoxName(line),
                         .kind = AmountBox,
                         .place = {column.left + kDescriptionWidth + kColumnGap, top, kPaymentWidth,
                                   kBoxHeight},
                         .font = kArial975Bold,
                         .tip = column.paymentTip,
                         .maxLength = static_cast<int>(kPaymentMaxLength),
                         .accessibleName = QStringLiteral("Payment, line %1").arg(line)});
    }
    // Kept apart from the first table so that these entries can be appended after the creditor
    // lines, which keeps the Tab order. Command1 spans 330 to 466 and the total label starts at
    // 472, so widening either one closes the gap of 6 pixels.
    const std::vector<ControlSpec> commands = {
        // The widest total ($1,599,999,984.00, sixteen payments of 99999999)
        // fits the label.
        {.name = "Command1",
         .kind = Button,
         .place = {kColumns[1].left - 23, kTotalTop, 136, 32},
         .text = "Calculate Total",
         .font = {"Arial", 12, true, true}},
        {.name = "LBLDEBTS",
         .kind = ValueBox,
         .place = {kWidth - 22 - 136, kTotalTop + 3, 136, 26},
         .font = {"Arial", 10.5, true},
         .align = Qt::AlignCenter,
         .tip = "Total creditor debt per month",
         .accessibleName = "Total creditor debt per month"},
        {.name = "Command2",
         .kind = PictureButton,
         .place = {kWidth - 30 - 84, kCommandsTop, 84, 52},
         .picture = "arrow.svg",
         .accessibleName = "See what mortgage payment you can afford"},
        {.name = "Command3",
         .kind = Button,
         .place = {30, kCommandsTop + 8, 96, 36},
         .text = "Exit",
         .font = {"Arial", 12, true}},
        {.name = "Label14",
         .place = {170, kCommandsTop, 290, 52},
         .text = "Click To See What Mortgage Payment You Can Afford Based On Your Current Income "
                 "And Debts",
         .font = kArial975,
         .colour = ink::kRed,
         .align = Qt::AlignCenter,
         .wrap = true},
    };
    table.insert(table.end(), commands.begin(), commands.end());
    return table;
}

}  // namespace

// The factory for Step 2 goes through this->dialogs() because the constructor's parameter of the
// same name hides the member function inside the lambda.
form2::form2(Dialogs& dialogs)
    : ProgramWindow(nullptr, dialogs, {kWidth, kHeight, CloseBox::Without, false, ""}),
      step2_([this] { return std::make_unique<form3>(this, this->dialogs()); }) {
    setObjectName(QStringLiteral("form2"));
    buildMenus({
        fileMenu({QStringLiteral("mnuopen"), QStringLiteral("&Open"), [this] { mnuopen_Click(); }},
                 QStringLiteral("&Print ")),  // the blank belongs to the caption
        calculatorMenu(QStringLiteral("mnuPayment")),
        {QStringLiteral("mnuDebtRatios"),
         QStringLiteral("&DebtRatios"),
         {{QStringLiteral("mnuChange"), QStringLiteral("&Change"), [this] { mnuChange_Click(); }},
          {QStringLiteral("mnuHelp"), QStringLiteral("&Help"), [this] { mnuHelp_Click(); }}}},
        programMenu(),
    });
    // Has to come before the lookups below, which find the widgets by the names given in the
    // table.
    buildControls(Step1Controls());

    TXTINCOME = control<QLineEdit>(QStringLiteral("TXTINCOME"));
    for (std::size_t line = 1; line <= kCreditorLines; ++line) {
        lines_[line - 1] = {control<QLineEdit>(DescriptionBoxName(line)),
                            control<QLineEdit>(PaymentBoxName(line))};
    }
    LBLDEBTS = control<QLabel>(QStringLiteral("LBLDEBTS"));
    Command1 = control<QPushButton>(QStringLiteral("Command1"));
    Command2 = control<QPushButton>(QStringLiteral("Command2"));
    Command3 = control<QPushButton>(QStringLiteral("Command3"));
    Label14 = control<QLabel>(QStringLiteral("Label14"));
    connect(Command1, &QPushButton::clicked, this, &form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &form2::Command3_Click);

    keepReady(step2_);

    // Comes last because it writes through the box pointers and the total label found above.
    Form_Load();
}

form2::~form2() = default;

// Creates form8_ before anything can ask for the ratios, since ratios() uses the pointer without
// testing it. The form stays hidden until mnuChange_Click shows it.
void form2::Form_Load() {
    form8_ = new Form8(this);
    form8_->hide();
    setWorksheet(DefaultWorksheet());
    LBLDEBTS->clear();
}

// Copies the text of the boxes as it stands, without checking or converting it. This version
// returns a value on every call, which is why Command1_Click and Command2_Click dereference the
// result without a test.
std::optional<Worksheet> form2::worksheet() const {
    Worksheet sheet;
    sheet.income = Utf8(TXTINCOME->text());
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        sheet.lines[i] = {Utf8(lines_[i].description->text()), Utf8(lines_[i].payment->text())};
    }
    return sheet;
}

// Overwrites the income and all the creditor lines, so nothing of the former entry remains. The
// total is left alone: Form_Load and mnuopen_Click clear it themselves.
void form2::setWorksheet(const Worksheet& sheet) {
    putText(TXTINCOME, FromUtf8(sheet.income));
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        putText(lines_[i].description, FromUtf8(sheet.lines[i].description));
        putText(lines_[i].payment, FromUtf8(sheet.lines[i].payment));
    }
}

DebtRatios form2::ratios() const {
    return form8_->ratios();
}

QLineEdit* form2::amountBox(AmountBox box) const {
    const std::size_t line = LineOf(box);
    return line >= 1 && line <= kCreditorLines ? lines_[line - 1].payment : TXTINCOME;
}

QList<QWidget*> form2::hiddenWhilePrinting() const {
    return {Command2, Command3, Label14};
}

void form2::Command1_Click() {
    applyReaction(DecideCalculateTotal(*worksheet()));
}

// Each part of a reaction is optional, and an absent one leaves its control as it is. The order
// matters: the total and the income box are up to date before the message is shown, and the focus
// moves only after that.
void form2::applyReaction(const WorksheetReaction& reaction) {
    if (reaction.debtsText) {
        LBLDEBTS->setText(FromUtf8(*reaction.debtsText));
    }
    if (reaction.emptyIncome) {
        TXTINCOME->clear();
    }
    if (reaction.message) {
        showMessage(*reaction.message);
    }
    if (reaction.focus) {
        // IsUserMove counts this focus reason as a move by the user, so an AmountField that loses
        // the focus here emits left().
        amountBox(*reaction.focus)->setFocus(Qt::OtherFocusReason);
    }
}

// Reads the boxes and ratios at the moment of the click, so Calculate Total need not have been
// pressed first.
void form2::Command2_Click() {
    showPaymentRange(QualifyPayment(*worksheet(), ratios()));
}

void form2::showPaymentRange(const QualificationResult& result) {
    // Applied before the outcome is tested, so a refused worksheet still gets its message and
    // focus. In that case the prepared Step 2 window is not taken from step2_.
    applyReaction(result.worksheet);
    if (result.outcome != QualificationOutcome::Qualified) {
        return;
    }
    // Ownership passes to this function, so the form3 is destroyed when it returns. It is filled
    // before it opens, so that it first appears with the figures of this result.
    std::unique_ptr<form3> step2 = step2_.take();
    step2->fill(result);
    openOver(*step2);
}

void form2::Command3_Click() {
    exitProgram();
}

void form2::mnuopen_Click() {
    // With no worksheet returned, the boxes and the total stay as they were. Otherwise the total
    // is cleared, because it was worked out from the figures just replaced, and it stays blank
    // until a later reaction supplies a new one.
    if (const std::optional<Worksheet> sheet = OpenWorksheet(this, dialogs())) {
        setWorksheet(*sheet);
        LBLDEBTS->clear();
    }
}

void form2::mnuChange_Click() {
    // The dialog exists hidden since this window was created; its OK hides
    // it again, which ends the modal display.
    ShowModal(form8_);
}

void form2::mnuHelp_Click() {
    Form7::Open(this);
}

}  // namespace dwellwise
