/*
 * Builds the Step 2 window from tables of control descriptions and shows a finished qualification
 * in it. Step2Controls joins the guideline rows of kRows with the fixed controls, the constructor
 * hands the list to buildControls, and from then on the code reaches controls by name, so the
 * names in the tables and in the handlers must match. The amounts arrive in fill as ready texts.
 * Moving on to Step 3 passes on the two payment texts as they stand in the labels, so fill has to
 * run before that.
 */
#include "screens/form3.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "screens/form4.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

// The lowest control, Label5, ends at 536 + 44 = 580, inside the height of 606. The width is used
// to place the controls that hang on the right edge, so those follow when it changes.
constexpr int kWidth = 660;
constexpr int kHeight = 606;

// A bar shows its row's share of the income on this many steps.
constexpr int kBarSteps = 1000;

constexpr FontSpec kText{"Arial", 9.75};
constexpr FontSpec kBold{"Arial", 9.75, true};
constexpr FontSpec kValue{"Arial", 10.5, true};
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The columns of the guideline table.
constexpr int kStandardLeft = 272;
// A guideline column is an amount box, a gap of 6 and a percent box, and the word "to" fills the
// space between the columns. The flexible column starts at 272 + 128 + 6 + 36 + 28 = 470 and the
// table ends at 470 + 128 + 6 + 36 = 640, 20 short of the window's width.
constexpr int kAmountWidth = 128;
constexpr int kPercentWidth = 36;
constexpr int kToWidth = 28;
constexpr int kFlexibleLeft = kStandardLeft + kAmountWidth + 6 + kPercentWidth + kToWidth;
constexpr int kTableRight = kFlexibleLeft + kAmountWidth + 6 + kPercentWidth;
// Headings and bars start at 20 and so end at 256, 16 pixels before the standard column.
constexpr int kRowHeadingWidth = 236;

// One guideline row: seven control names and three texts. kRows fills the fields by position, and
// since all are char pointers the compiler does not notice two that are swapped; a new field must
// go to the same place in both.
struct Row {
    const char* heading;
    const char* headingText;
    const char* bar;
    const char* standard;
    const char* standardPercent;
    const char* to;
    const char* flexible;
    const char* flexiblePercent;
    const char* fixedPercent;  // the flexible percent, never written
    const char* spoken;        // what the row is, for a screen reader
};

// The percents 29, 41 and 12 are fixed texts, and 12 is what 41 leaves after 29. The pair 29 / 41
// also stands in the captions Label22 and Label5, so a change has to reach all of these places.
constexpr Row kRows[] = {
    {"Label1", "MAXIMUM MORTGAGE PAYMENT   ", "Gauge1", "lblmort", "lblRATIO1", "Label3",
     "lblmort2", "lblRATIO33", "29", "maximum mortgage payment"},
    {"Label2", "MORTGAGE and OTHER DEBTS", "Gauge2", "lblmd", "lblRATIO2", "Label4", "lblmd2",
     "lblRATIO41", "41", "maximum for mortgage and other debts"},
    {"Label8", "OTHER DEBTS", "Gauge6", "lbldq", "lblDRATIO1", "Label7", "lbldq2", "lblDRATIO8",
     "12", "room for other debts"},
};

// Returns a new list on each call. The designated initialisers must follow the order in which
// ControlSpec declares its fields. An entry without a kind takes the default, and that has to be a
// QLabel for lblDRATIO3, because fill fetches it as one.
std::vector<ControlSpec> Step2Controls() {
    using enum ControlKind;
    // The sentence about the current debts is made of five controls on one line: Label6 ends at
    // 228 where lbld begins, lbld ends at 356, the bracket takes 358 to 366, lblDRATIO3 takes 366
    // to 396, and Label9 starts there. Widening one means moving those to its right.
    std::vector<ControlSpec> table = {
        // The commands come first: they are the only controls the focus
        // reaches, on to Step 3 first.
        {.name = "Command1",
         .kind = PictureButton,
         .place = {kWidth - 20 - 84, 444, 84, 52},
         .picture = "arrow.svg",
         .accessibleName = "See what home price you can afford"},
        {.name = "Command2",
         .kind = PictureButton,
         .place = {20, 444, 84, 52},
         .picture = "arrow_left.svg",
         .accessibleName = "Go back to the worksheet"},
        {.name = "Command3",
         .kind = Button,
         .place = {(kWidth - 96) / 2, 452, 96, 36},
         .text = "Exit",
         .font = {"Arial", 12, true}},
        {.name = "Picture1", .kind = Picture, .place = {kWidth - 42, 6, 32, 32}},
        {.name = "Label24",
         .place = {50, 6, kWidth - 100, 34},
         .text = "Step 2 - View Your Monthly Mortgage Payment",
         .font = {"Times New Roman", 18, true, true},
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "Label25",
         .place = {10, 48, 336, 28},
         .text = "You Can Afford A Monthly Payment Between",
         .font = {"Arial", 10.5, true, true},
         .colour = ink::kRed,
         .align = kRight},
        {.name = "lblmq",
         .kind = ValueBox,
         .place = {350, 48, 128, 28},
         .font = kValue,
         .align = Qt::AlignCenter,
         .accessibleName = "Lowest monthly mortgage payment"},
        {.name = "Label16",
         .place = {478, 48, 36, 28},
         .text = "and",
         .font = kText,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "lblmq2",
         .kind = ValueBox,
         .place = {514, 48, 128, 28},
         .font = kValue,
         .align = Qt::AlignCenter,
         .accessibleName = "Highest monthly mortgage payment"},
        {.name = "Label6",
         .place = {10, 84, 218, 26},
         .text = "Your Current Debts are ",
         .font = kText,
         .colour = ink::kNavy,
         .align = kRight},
        // Wide enough for the largest debts the worksheet holds,
        // $1,599,999,984.00, clear of the border.
        {.name = "lbld",
         .kind = ValueBox,
         .place = {228, 84, 128, 26},
         .font = kValue,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter,
         .accessibleName = "Current monthly debts"},
        {.name = "Label11",
         .place = {358, 84, 8, 26},
         .text = "(",
         .font = {"Arial", 9.75},
         .colour = ink::kNavy},
        {.name = "lblDRATIO3",
         .place = {366, 84, 30, 26},
         .font = kBold,
         .align = Qt::AlignCenter,
         .accessibleName = "Current debts, percent of income"},
        {.name = "Label9",
         .place = {396, 84, 250, 26},
         .text = "% of your Gross Monthly Income. )",
         .font = {"Arial", 9.75},
         .colour = ink::kNavy},
        {.name = "Label10",
         .place = {20, 118, kWidth - 40, 52},
         .text =
             "NOTE:  Below are the Maximum Monthly Payments most banks will allow if your Debts "
             "don't exceed 8% - 12% of your Gross Monthly Income.  Paying off or paying down a "
             "debt "
             "can drastically improve the amount you would be approved for.  Go back to the "
             "worksheet if you want to play around with different senarios.",
         .font = {"Arial", 9},
         .wrap = true},
        // The table heading stands over both guideline columns, above
        // their headings.
        {.name = "Label17",
         .place = {kStandardLeft, 172, kTableRight - kStandardLeft, 20},
         .text = "LENDER LOAN REQUIREMENTS   ",
         .font = {"Arial", 10.5, true},
         .colour = ink::kRed,
         .align = Qt::AlignCenter},
        {.name = "Label19",
         .place = {kStandardLeft, 192, kAmountWidth + 6 + kPercentWidth, 20},
         .text = "STANDARD GUIDELINES",
         .font = kBold,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "Label21",
         .place = {kFlexibleLeft, 192, kAmountWidth + 6 + kPercentWidth, 20},
         .text = "FLEXIBLE GUIDELINES",
         .font = kBold,
         .colour = ink::kNavy,
         .align = Qt::AlignCenter},
        {.name = "Label18",
         .place = {kStandardLeft, 212, kAmountWidth, 20},
         .text = "Max (28 / 36)",
         .font = kBold,
         .align = Qt::AlignCenter},
        {.name = "Label12",
         .place = {kStandardLeft + kAmountWidth + 6, 212, kPercentWidth, 20},
         .text = "%",
         .font = kBold,
         .align = Qt::AlignCenter},
        {.name = "Label22",
         .place = {kFlexibleLeft, 212, kAmountWidth, 20},
         .text = "Max (29 / 41)",
         .font = kBold,
         .align = Qt::AlignCenter},
        {.name = "Label20",
         .place = {kFlexibleLeft + kAmountWidth + 6, 212, kPercentWidth, 20},
         .text = "%",
         .font = kBold,
         .align = Qt::AlignCenter},
    };
    // The three rows start at 236, 284 and 332. The last slot ends at 380, only 4 pixels above
    // LBLLOWERD, so a fourth row would need the controls below to move down.
    int top = 236;
    for (const Row& row : kRows) {
        // Appended to a prefix to name each box and bar for a screen reader, as in "Standard
        // maximum mortgage payment". The boxes hold only a figure, which would say nothing when
        // read alone.
        const QString spoken = QString::fromLatin1(row.spoken);
        table.push_back({.name = row.heading,
                         .place = {20, top, kRowHeadingWidth, 18},
                         .text = row.headingText,
                         .font = kBold,
                         .colour = ink::kRed});
        // The bar lies under the heading, from top + 22 to top + 38. The value boxes, at top + 10
        // and 28 high, end on the same pixel.
        table.push_back({.name = row.bar,
                         .kind = ProgressBar,
                         .place = {20, top + 22, kRowHeadingWidth, 16},
                         .accessibleName = QStringLiteral("Share of income: ") + spoken});
        table.push_back({.name = row.standard,
                         .kind = ValueBox,
                         .place = {kStandardLeft, top + 10, kAmountWidth, 28},
                         .font = kValue,
                         .align = Qt::AlignCenter,
                         .accessibleName = QStringLiteral("Standard ") + spoken});
        // No text is given here because fill writes it: lblRATIO1, lblRATIO2 and lblDRATIO1 carry
        // percents that come with the result.
        table.push_back({.name = row.standardPercent,
                         .kind = ValueBox,
                         .place = {kStandardLeft + kAmountWidth + 6, top + 10, kPercentWidth, 28},
                         .font = kValue,
                         .align = Qt::AlignCenter,
                         .accessibleName = QStringLiteral("Standard percent, ") + spoken});
        table.push_back(
            {.name = row.to,
             .place = {kStandardLeft + kAmountWidth + 6 + kPercentWidth, top + 10, kToWidth, 28},
             .text = "to",
             .font = kText,
             .colour = ink::kNavy,
             .align = Qt::AlignCenter});
        table.push_back({.name = row.flexible,
                         .kind = ValueBox,
                         .place = {kFlexibleLeft, top + 10, kAmountWidth, 28},
                         .font = kValue,
                         .align = Qt::AlignCenter,
                         .accessibleName = QStringLiteral("Flexible ") + spoken});
        // This percent gets its text from the table and keeps it, as fill writes only the amount
        // beside it.
        table.push_back({.name = row.flexiblePercent,
                         .kind = ValueBox,
                         .place = {kFlexibleLeft + kAmountWidth + 6, top + 10, kPercentWidth, 28},
                         .text = row.fixedPercent,
                         .font = kValue,
                         .align = Qt::AlignCenter,
                         .accessibleName = QStringLiteral("Flexible percent, ") + spoken});
        top += 48;
    }
    const std::vector<ControlSpec> rest = {
        {.name = "LBLLOWERD",
         .place = {20, 384, 470, 44},
         .text = "Based on the Standard Guidlines above, you would be approved for the "
                 "Maximum Mortgage Payment above if you Lower your Monthly Debts by:  ",
         .font = kText,
         .colour = ink::kNavy,
         .wrap = true},
        {.name = "lbllower",
         .kind = ValueBox,
         .place = {514, 392, 128, 28},
         .font = kValue,
         .colour = ink::kRed,
         .align = Qt::AlignCenter,
         .accessibleName = "Lower your monthly debts by"},
        {.name = "Label15",
         .place = {4, 498, 116, 34},
         .text = "Go Back To Worksheet",
         .font = kBold,
         .colour = ink::kRed,
         .align = Qt::AlignHCenter | Qt::AlignTop,
         .wrap = true},
        {.name = "Label14",
         .place = {kWidth - 8 - 176, 498, 176, 34},
         .text = "Click To See What Home Price You Can Afford",
         .font = kBold,
         .colour = ink::kRed,
         .align = Qt::AlignHCenter | Qt::AlignTop,
         .wrap = true},
        {.name = "Label5",
         .place = {20, 536, kWidth - 40, 44},
         .text =
             " Lenders prefer your Mortgage Payment to be no more than 28% of your Gross Monthly "
             "Income.  They also prefer your Mortgage Payment and Other Debts to be no more than "
             "36%.  If you have a Excellent Credit some Lenders may allow Flexible Guidelines by "
             "using Highter Ratios (29% / 41%) as shown above. ",
         .font = {"Arial", 8.25},
         .colour = ink::kNavy,
         .wrap = true},
    };
    // Appending keeps the command buttons at the front of the list, which the focus order rests
    // on. The places are absolute, so the order does not affect where a control appears.
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

}  // namespace

// The factory given to step3_ makes a form4 with this window as its opener. It needs
// this->dialogs() because the constructor's parameter of the same name hides the member function.
form3::form3(QWidget* opener, Dialogs& dialogs)
    : ProgramWindow(opener, dialogs, {kWidth, kHeight, CloseBox::With, /*white=*/true, ""}),
      step3_([this] { return std::make_unique<form4>(this, this->dialogs()); }) {
    setObjectName(QStringLiteral("form3"));
    buildMenus({
        fileMenu(closeEntry(), QStringLiteral("&Print")),
        editMenu(),
        calculatorMenu(QStringLiteral("mnuPaymtent")),
        whatIfMenu([this] { mnuCompare_Click(); }),
        programMenu(),
    });
    buildControls(Step2Controls());
    for (const Row& row : kRows) {
        // A QProgressBar runs from 0 to 100 by default and ignores a value outside its range. The
        // range must therefore be set before fill writes positions on the scale of kBarSteps.
        control<QProgressBar>(row.bar)->setRange(0, kBarSteps);
    }
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &form3::Command1_Click);
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, &form3::Command2_Click);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &form3::Command3_Click);
    // Done last, when the menus and controls of this window exist, since the waiting Step 3 window
    // is built with this one as its opener.
    keepReady(step3_);
}

// Defined here because the header only declares form4, while destroying step3_ may need the
// complete class.
form3::~form3() = default;

// The name must belong to a QLabel in the tables above; the pointer from control is used without a
// check. The texts of a result are UTF-8 and are converted on the way in.
void form3::setLabel(const char* name, const std::string& text) {
    control<QLabel>(name)->setText(FromUtf8(text));
}

// BarPosition gets the same kBarSteps that the constructor sets as the bar's maximum. The two must
// stay equal, or a reading would be drawn at the wrong share.
void form3::setBar(const char* name, BarReading reading) {
    control<QProgressBar>(name)->setValue(BarPosition(reading, kBarSteps));
}

// Each field of the result goes to the control of the same name. The fixed flexible percents
// lblRATIO33, lblRATIO41 and lblDRATIO8 are not among them and keep their table texts.
void form3::fill(const QualificationResult& r) {
    setLabel("lblRATIO1", r.lblRATIO1);
    setLabel("lblRATIO2", r.lblRATIO2);
    setLabel("lblmq", r.lblmq);
    setLabel("lblmq2", r.lblmq2);
    setLabel("lblmd", r.lblmd);
    setBar("Gauge2", r.Gauge2);
    setLabel("lblmd2", r.lblmd2);
    setLabel("lblmort", r.lblmort);
    setBar("Gauge1", r.Gauge1);
    setLabel("lblmort2", r.lblmort2);
    setLabel("lbld", r.lbld);
    setLabel("lblDRATIO3", r.lblDRATIO3);
    setLabel("lbldq", r.lbldq);
    setBar("Gauge6", r.Gauge6);
    setLabel("lblDRATIO1", r.lblDRATIO1);
    setLabel("lbldq2", r.lbldq2);
    // The amount and its sentence appear and vanish together. When they are hidden, lbllower keeps
    // whatever text it had, so its text alone does not tell whether a reduction applies.
    control("lbllower")->setVisible(r.showLower);
    control("LBLLOWERD")->setVisible(r.showLower);
    if (r.showLower) {
        setLabel("lbllower", r.lbllower);
    }
}

// Leaves out the three buttons and the captions under the two arrows, which mean nothing on paper.
// The figures and guidelines stay.
QList<QWidget*> form3::hiddenWhilePrinting() const {
    return {control("Command1"), control("Command2"), control("Command3"), control("Label14"),
            control("Label15")};
}

// The Step 3 window belongs to this function once it is taken, and openOver gets only a reference.
// The window is destroyed when the handler returns, so nothing may hold on to it after that.
void form3::Command1_Click() {
    std::unique_ptr<form4> step3 = step3_.take();
    // Fills the window before it is opened, so that it appears with its payments and estimates in
    // place. The payments are passed as displayed texts, and Step 3 later calculates from those
    // same texts.
    step3->startFrom(control<QLabel>("lblmq")->text(), control<QLabel>("lblmq2")->text());
    openOver(*step3);
}

// Goes through the menu command, so the button and the menu entry leave Step 2 in the same way.
void form3::Command2_Click() {
    mnuworksheet_Click();
}

void form3::Command3_Click() {
    exitProgram();
}

// Step 2 has no term, rate or estimates of its own to hand over, so the choices are
// default-constructed and the flag says that they do not come from Step 3.
void form3::mnuCompare_Click() {
    openWhatIf(LoanChoices{}, /*fromStep3=*/false);
}

}  // namespace dwellwise
