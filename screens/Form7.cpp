#include "screens/Form7.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/controls.h"
#include "screens/fonts.h"
#include "screens/window_ops.h"

namespace dwellwise {

namespace {

const QColor kNavy(0, 0, 128);

// The trailing blanks belong to the texts.
const char* const kRatiosText =
    "The default debt ratios used in this program are 28/36.  This means that your monthly "
    "mortgage payment cannot exceed 28% of your gross monthly income.  Also, your monthly "
    "mortgage payment plus your debts cannot exceed 36% of your gross monthly income.   ";
const char* const kLendersText =
    "Some lenders and government loans may offer financing that allows higher debt ratios.  "
    "This enables you to qualify for a higher priced home.  When you are ready to purchase a "
    "home it is always good to shop around when looking for a lender.  Lending requirements "
    "and interest rates can vary from lender to lender.  ";

QLabel* NavyText(QWidget* parent, const QString& name, const QString& text) {
    QLabel* label =
        MakeCaption(parent, name, text, NamedFont(QStringLiteral("Arial"), 9.75), kNavy);
    label->setWordWrap(true);
    return label;
}

}  // namespace

Form7::Form7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Help"));
    setFont(NamedFont(QStringLiteral("MS Sans Serif"), 8.25));
    MakeFixedWindow(this, 440, 316, CloseBox::With);
    ApplyBackground(this);

    auto* Label1 = new QLabel(QStringLiteral("About Debt Ratios"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(NamedFont(QStringLiteral("Times New Roman"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);

    QPushButton* Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                       NamedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Command1->setFixedSize(96, 30);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 18);
    layout->setSpacing(14);
    layout->addWidget(Label1);
    layout->addWidget(NavyText(this, QStringLiteral("Label5"), QString::fromLatin1(kRatiosText)));
    layout->addWidget(NavyText(this, QStringLiteral("Label2"), QString::fromLatin1(kLendersText)));
    layout->addStretch();
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
}

void Form7::Open(QWidget* opener) {
    Form7 help(opener);
    CentreOnScreen(&help);
    help.exec();
}

void Form7::Command1_Click() {
    accept();
}

}  // namespace dwellwise
