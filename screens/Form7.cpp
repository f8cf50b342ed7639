/*
 * Describes a fixed help window as a table of three labels and hands it, with title, size and
 * button place, to the TableDialogOf base. The ratios in the texts are literals, so they do not
 * follow the constants Form8 uses for its bars.
 */
#include "screens/Form7.h"

namespace dwellwise {

namespace {

// The table's widths derive from this: the paragraphs start at 28 and are 440 - 56 = 384 wide,
// which leaves 28 on the right too.
constexpr int kWidth = 440;
constexpr int kHeight = 316;

// The trailing blanks belong to the texts.
const ControlSpec kHelpTexts[] = {
    {.name = "Label1",
     .place = {20, 14, kWidth - 40, 32},
     .text = "About Debt Ratios",
     .font = {"Times New Roman", 18, true},
     .align = Qt::AlignCenter},
    {.name = "Label5",
     .place = {28, 56, kWidth - 56, 84},
     .text = "The default debt ratios used in this program are 28/36.  This means that your "
             "monthly mortgage payment cannot exceed 28% of your gross monthly income.  Also, your "
             "monthly mortgage payment plus your debts cannot exceed 36% of your gross monthly "
             "income.   ",
     .font = {"Arial", 9.75},
     .colour = ink::kNavy,
     .align = Qt::AlignLeft | Qt::AlignTop,
     .wrap = true},
    {.name = "Label2",
     .place = {28, 146, kWidth - 56, 104},
     .text = "Some lenders and government loans may offer financing that allows higher debt "
             "ratios.  This enables you to qualify for a higher priced home.  When you are ready "
             "to purchase a home it is always good to shop around when looking for a lender.  "
             "Lending requirements and interest rates can vary from lender to lender.  ",
     .font = {"Arial", 9.75},
     .colour = ink::kNavy,
     .align = Qt::AlignLeft | Qt::AlignTop,
     .wrap = true},
};

}  // namespace

// The last rectangle is centred at x = (440 - 96) / 2 = 172, starts 16 below the second
// paragraph's end at 250, and leaves 20 under it.
Form7::Form7(QWidget* parent)
    : TableDialogOf(parent, QStringLiteral("Form7"),
                    {QStringLiteral("Help"), kWidth, kHeight, CloseBox::With}, kHelpTexts,
                    {(kWidth - 96) / 2, 266, 96, 30}) {}

}  // namespace dwellwise
