// The controls and menus of the Step 1 window, placed at fixed positions
// like every window of the program.
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "screens/amount_field.h"
#include "screens/controls.h"
#include "screens/fonts.h"
#include "screens/form2.h"
#include "screens/window_ops.h"

namespace dwellwise {

namespace {

// The width and the box sizes are tied together. The second column's payment boxes end at 353 +
// 153 + 5 + 89 = 600, which leaves the same 30 pixels at the right edge that the first column has
// at the left, so changing one value means checking that sum again.
constexpr int kWindowWidth = 630;
constexpr int kWindowHeight = 519;

const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kDarkNavy(0, 0, 64);

// The sixteen creditor lines stand in two columns of eight rows.
constexpr int kLinesPerColumn = 8;
// A row takes 24 pixels and its boxes fill 22 of them, which leaves 2 between rows. Row 8 starts
// at 170 + 7 * 24 = 338 and ends at 360, and the controls under the list take their tops from the
// same constants.
constexpr int kFirstLineTop = 170;
constexpr int kLineSpacing = 24;
constexpr int kBoxHeight = 22;
constexpr int kDescriptionWidth = 153;
constexpr int kPaymentWidth = 89;
constexpr int kColumnGap = 5;  // between a description box and its payment box

// The things that differ between the two halves of the list. The texts are plain char pointers so
// that kColumns can be constexpr; they pass through fromLatin1 where they are used, so a new text
// has to stay within Latin-1.
struct Column {
    int left;
    const char* descriptionHead;  // the trailing blanks are part of the caption
    const char* paymentHead;
    const char* descriptionTip;
    const char* paymentTip;  // nullptr: no tooltip
};

constexpr Column kColumns[] = {
    {30, "DESCRIPTION  ", "PAYMENT   ", "Enter Your Creditors Name Here.", nullptr},
    {353, "DESCRIPTION   ", "PAYMENT   ", "Enter your creditors name here",
     "Enter your minimum monthly payment here"},
};

QString DescriptionBoxName(int line) {
    // Lines 11 to 16 have their description boxes spelled Desc11..Desc16.
    return (line <= 10 ? QStringLiteral("DESC%1") : QStringLiteral("Desc%1")).arg(line);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                 const QColor& colour, const QRect& place,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* label = MakeCaption(parent, name, text, font, colour);
    label->setAlignment(alignment);
    label->setGeometry(place);
    return label;
}

// Only the Base and Text roles of a copy of the box's palette are replaced. The text thus stays
// black on white under a dark system colour scheme, while the other roles, such as the selection
// colours, keep what the box already had.
void BlackOnWhite(QLineEdit* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
}

// Shared by the plain description boxes and the amount boxes, so it sets nothing about entry
// rules; those depend on the class of the box passed in. QLineEdit applies the maximum length to
// texts set by the program as well as to typing.
void SetUpBox(QLineEdit* box, const QString& name, int maxLength, const QFont& font,
              const QRect& place) {
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setFont(font);
    box->setGeometry(place);
    BlackOnWhite(box);
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption,
                       const QFont& font, const QRect& place) {
    QPushButton* button = MakeButton(parent, name, caption, font);
    button->setGeometry(place);
    // In a dialog Qt lets an auto-default button answer the Enter key. With the property off, a
    // button made here never claims that role.
    button->setAutoDefault(false);
    return button;
}

// The menu owns the new action, so the caller may drop the returned pointer after connecting it.
// The object name lets the action be found again with findChild.
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

}  // namespace

// The members the handlers work with, such as TXTINCOME, lines_ and LBLDEBTS, are null until this
// has run, so it has to come before the first read or write of the worksheet. The controls are
// children of the window and are deleted with it.
void form2::buildControls() {
    setWindowTitle(QStringLiteral("Dwellwise 10.0"));
    MakeFixedWindow(this, kWindowWidth, kWindowHeight, CloseBox::Without);
    ApplyBackground(this);

    // QMainWindow puts its central widget below the menu bar, so the positions below count from
    // under the menus and not from the top of the window.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("client"));
    setCentralWidget(area);

    Picture1 = MakePicture1(area);
    Picture1->setGeometry(kWindowWidth - 32 - 10, 6, 32, 32);

    AddLabel(area, QStringLiteral("Label1"),
             QStringLiteral("Step 1 - Enter Your Monthly Income and Debts"),
             NamedFont(QStringLiteral("Times New Roman"), 18, true, true), kDarkNavy,
             QRect(40, 8, kWindowWidth - 80, 32), Qt::AlignCenter);

    const QFont arial975 = NamedFont(QStringLiteral("Arial"), 9.75);
    AddLabel(area, QStringLiteral("Label2"), QStringLiteral("Enter Your Gross Monthly Income:  "),
             NamedFont(QStringLiteral("Arial"), 12, true, true), kRed, QRect(60, 48, 300, 22),
             Qt::AlignRight | Qt::AlignVCenter);
    AddLabel(area, QStringLiteral("Label3"), QStringLiteral("(income before taxes)  "), arial975,
             kNavy, QRect(60, 70, 300, 18), Qt::AlignRight | Qt::AlignVCenter);

    TXTINCOME = new AmountField(area);
    SetUpBox(TXTINCOME, QStringLiteral("TXTINCOME"), kIncomeMaxLength,
             NamedFont(QStringLiteral("Arial"), 11.25, true), QRect(364, 52, 112, 26));
    TXTINCOME->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QLabel* instructions = AddLabel(
        area, QStringLiteral("Label4"),
        QStringLiteral("List the minimum amounts you are obligated to pay MONTHLY on credit card "
                       "bills, personal loans, car loans, car leases, student loans, child "
                       "support, alimony, etc.  Do not include utilities, current mortgage, or "
                       "rent."),
        arial975, kNavy, QRect(30, 96, kWindowWidth - 60, 48), Qt::AlignLeft | Qt::AlignTop);
    instructions->setWordWrap(true);

    const QFont headFont = NamedFont(QStringLiteral("Arial"), 9.75, true);
    const QFont boxFont = NamedFont(QStringLiteral("Arial"), 9.75, true);
    // Label1 to Label4 are taken by the captions above. The first column's heads therefore become
    // Label5 and Label6, the second column's Label7 and Label8.
    int headNumber = 5;
    for (const Column& column : kColumns) {
        const int paymentLeft = column.left + kDescriptionWidth + kColumnGap;
        AddLabel(area, QStringLiteral("Label%1").arg(headNumber++),
                 QString::fromLatin1(column.descriptionHead), headFont, kRed,
                 QRect(column.left, kFirstLineTop - 20, kDescriptionWidth, 18));
        AddLabel(area, QStringLiteral("Label%1").arg(headNumber++),
                 QString::fromLatin1(column.paymentHead), headFont, kRed,
                 QRect(paymentLeft, kFirstLineTop - 20, kPaymentWidth, 18));
    }

    // Created in line order, so the Tab key walks line by line: description
    // then payment, line 1 to 16, across both columns.
    QWidget* previous = TXTINCOME;
    // For i = 10 the line is 11, the column is 10 / 8 = 1 and the row is 10 % 8 = 2, so Desc11 and
    // TXTPMT11 stand at 170 + 2 * 24 = 218 in the right column. A seventeenth line would index
    // past the two entries of kColumns.
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        const int line = static_cast<int>(i) + 1;
        const Column& column = kColumns[i / kLinesPerColumn];
        const int top = kFirstLineTop + static_cast<int>(i % kLinesPerColumn) * kLineSpacing;

        auto* description = new QLineEdit(area);
        SetUpBox(description, DescriptionBoxName(line), kDescriptionMaxLength, boxFont,
                 QRect(column.left, top, kDescriptionWidth, kBoxHeight));
        description->setToolTip(QString::fromLatin1(column.descriptionTip));

        auto* payment = new AmountField(area);
        SetUpBox(
            payment, QStringLiteral("TXTPMT%1").arg(line), kPaymentMaxLength, boxFont,
            QRect(column.left + kDescriptionWidth + kColumnGap, top, kPaymentWidth, kBoxHeight));
        if (column.paymentTip != nullptr) {
            payment->setToolTip(QString::fromLatin1(column.paymentTip));
        }

        // The array counts from 0 while the object names count from 1: lines_[0] holds DESC1 and
        // TXTPMT1.
        lines_[i] = {description, payment};
        setTabOrder(previous, description);
        setTabOrder(description, payment);
        previous = payment;
    }

    // 170 + 8 * 24 + 12 = 374, and commandsTop follows at 426. Both move down by themselves when a
    // column gets more rows, but the window height does not.
    const int totalTop = kFirstLineTop + kLinesPerColumn * kLineSpacing + 12;
    // The widest total ($1,599,999,984.00, sixteen payments of 99999999)
    // fits the label.
    Command1 = AddButton(area, QStringLiteral("Command1"), QStringLiteral("Calculate Total"),
                         NamedFont(QStringLiteral("Arial"), 12, true, true),
                         QRect(kColumns[1].left - 23, totalTop, 136, 32));
    // The total starts empty. It runs from 472 to 608, just clear of Command1, which ends at 330 +
    // 136 = 466.
    LBLDEBTS = AddLabel(area, QStringLiteral("LBLDEBTS"), QString(),
                        NamedFont(QStringLiteral("Arial"), 10.5, true), Qt::black,
                        QRect(kWindowWidth - 22 - 136, totalTop + 3, 136, 26), Qt::AlignCenter);
    LBLDEBTS->setFrameStyle(QFrame::Box | QFrame::Plain);
    LBLDEBTS->setToolTip(QStringLiteral("Total creditor debt per month"));

    const int commandsTop = totalTop + 52;
    Command3 =
        AddButton(area, QStringLiteral("Command3"), QStringLiteral("Exit"),
                  NamedFont(QStringLiteral("Arial"), 12, true), QRect(30, commandsTop + 8, 96, 36));

    Label14 = AddLabel(area, QStringLiteral("Label14"),
                       QStringLiteral("Click To See What Mortgage Payment You Can Afford Based On "
                                      "Your Current Income And Debts"),
                       arial975, kRed, QRect(170, commandsTop, 290, 52), Qt::AlignCenter);
    Label14->setWordWrap(true);

    Command2 = AddButton(area, QStringLiteral("Command2"), QString(), arial975,
                         QRect(kWindowWidth - 30 - 84, commandsTop, 84, 52));
    // The button has no caption, so the picture and Label14 beside it are all that tell the user
    // what it does. The path names a Qt resource built into the program, not a file on disk.
    Command2->setIcon(QIcon(QStringLiteral(":/assets/arrow.svg")));
    Command2->setIconSize(QSize(60, 36));

    setTabOrder(previous, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    // The leave-field reaction and the commands.
    auto watch = [this](AmountField* box) {
        connect(box, &AmountField::left, this,
                [this, box](Qt::FocusReason reason) { amountBoxLeft(box, reason); });
    };
    watch(TXTINCOME);
    for (const CreditorRow& row : lines_) {
        watch(row.payment);
    }
    connect(Command1, &QPushButton::clicked, this, &form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &form2::Command3_Click);
}

void form2::buildMenus() {
    // QMainWindow creates its menu bar on the first call and owns it. Each item below is connected
    // as soon as it is made, apart from mnuRun, which has no handler.
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    connect(AddItem(file, QStringLiteral("mnuopen"), QStringLiteral("&Open")), &QAction::triggered,
            this, &form2::mnuopen_Click);
    connect(AddItem(file, QStringLiteral("mnuSaveAs"), QStringLiteral("&SaveAs")),
            &QAction::triggered, this, &form2::mnuSaveAs_Click);
    connect(AddItem(file, QStringLiteral("mnuprint"), QStringLiteral("&Print ")),
            &QAction::triggered, this, &form2::mnuprint_Click);
    file->addSeparator();
    connect(AddItem(file, QStringLiteral("mnuexit"), QStringLiteral("&Exit")), &QAction::triggered,
            this, &form2::mnuexit_Click);

    QMenu* calculator = bar->addMenu(QStringLiteral("&PaymentCalculator"));
    // Opens the payment calculator (form6), centred and modal, once that
    // window is part of the program; until then the item is shown disabled.
    AddItem(calculator, QStringLiteral("mnuRun"), QStringLiteral("&Open"))->setEnabled(false);

    QMenu* ratios = bar->addMenu(QStringLiteral("&DebtRatios"));
    connect(AddItem(ratios, QStringLiteral("mnuChange"), QStringLiteral("&Change")),
            &QAction::triggered, this, &form2::mnuChange_Click);
    connect(AddItem(ratios, QStringLiteral("mnuHelp"), QStringLiteral("&Help")),
            &QAction::triggered, this, &form2::mnuHelp_Click);

    QMenu* program = bar->addMenu(QStringLiteral("&Program"));
    connect(AddItem(program, QStringLiteral("mnuAbout"), QStringLiteral("&About")),
            &QAction::triggered, this, &form2::mnuAbout_Click);
}

}  // namespace dwellwise
