#include "screens/Form8.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdint>

#include "core/number_text.h"
#include "screens/Form7.h"
#include "screens/controls.h"
#include "screens/fonts.h"
#include "screens/window_ops.h"

namespace dwellwise {

namespace {

constexpr int kMortgageMinimum = 28;
constexpr int kMortgageMaximum = 33;
constexpr int kMortgageAndDebtsMinimum = 36;
constexpr int kMortgageAndDebtsMaximum = 41;

QString PlainText(int value) {
    return QString::fromStdString(FormatPlain(static_cast<std::int16_t>(value)));
}

QLabel* ValueBox(QWidget* parent, const QString& name) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFont(NamedFont(QStringLiteral("Arial"), 12, true));
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    box->setFixedSize(56, 28);
    return box;
}

QScrollBar* RatioBar(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // The value changes when the thumb is let go, not while it is dragged.
    bar->setTracking(false);
    bar->setFixedSize(190, 20);
    return bar;
}

QLabel* GroupCaption(QWidget* parent, const QString& name, const QString& text) {
    return MakeCaption(parent, name, text, NamedFont(QStringLiteral("Arial"), 9.75, true, true),
                       QColor(255, 0, 0));
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    return MakeButton(parent, name, text, NamedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
}

}  // namespace

Form8::Form8(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Dwellwise 10.0"));
    setFont(NamedFont(QStringLiteral("MS Sans Serif"), 8.25));
    MakeFixedWindow(this, 540, 352, CloseBox::Without);
    ApplyBackground(this);

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction* mnuAboutDebtRatios = mnuHelp->addAction(QStringLiteral("&About Debt Ratios"));
    mnuAboutDebtRatios->setObjectName(QStringLiteral("mnuAboutDebtRatios"));
    connect(mnuAboutDebtRatios, &QAction::triggered, this, &Form8::mnuAboutDebtRatios_Click);

    auto* Label1 = new QLabel(QStringLiteral("Debt Ratios"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(NamedFont(QStringLiteral("Times New Roman"), 20, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    QLabel* Picture1 = MakePicture1(this);

    auto* Label10 = new QLabel(
        QStringLiteral("Note:  Changing the ratios below will alter the results this program was "
                       "based upon, and may not follow Lender requirements.  The feature was "
                       "added strictly for someone familiar with ratios to create alternate "
                       "senerios."),
        this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setFont(NamedFont(QStringLiteral("Arial"), 9.75));
    Label10->setWordWrap(true);
    SetTextColour(Label10, QColor(0, 0, 128));

    lblMRATIO = ValueBox(this, QStringLiteral("lblMRATIO"));
    hsbMRATIO = RatioBar(this, QStringLiteral("hsbMRATIO"), kMortgageMinimum, kMortgageMaximum);
    QLabel* Label2 = GroupCaption(this, QStringLiteral("Label2"), QStringLiteral("Mortgage"));
    lblMDRATIO = ValueBox(this, QStringLiteral("lblMDRATIO"));
    hsbMDRATIO = RatioBar(this, QStringLiteral("hsbMDRATIO"), kMortgageAndDebtsMinimum,
                          kMortgageAndDebtsMaximum);
    QLabel* Label3 =
        GroupCaption(this, QStringLiteral("Label3"), QStringLiteral("Mortgage and Debts"));

    QPushButton* Command1 =
        Button(this, QStringLiteral("Command1"), QStringLiteral("Default / Average"));
    Command1->setToolTip(QStringLiteral("28/36"));
    Command1->setFixedSize(132, 30);
    QPushButton* Command2 = Button(this, QStringLiteral("Command2"), QStringLiteral("OK"));
    Command2->setFixedSize(104, 30);
    Command2->setDefault(true);

    connect(hsbMRATIO, &QScrollBar::valueChanged, this, &Form8::hsbMRATIO_Change);
    connect(hsbMDRATIO, &QScrollBar::valueChanged, this, &Form8::hsbMDRATIO_Change);
    connect(Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form8::Command2_Click);

    // Title row: the title centred over the window, the icon in the corner
    // (a blank of the icon's width on the left keeps the title centred).
    auto* titleRow = new QHBoxLayout;
    titleRow->addSpacing(Picture1->width());
    titleRow->addWidget(Label1, 1);
    titleRow->addWidget(Picture1, 0, Qt::AlignTop);

    // The two groups on the left, one under the other; the default button
    // at the right, between them.
    auto* groups = new QGridLayout;
    groups->setHorizontalSpacing(12);
    groups->setVerticalSpacing(4);
    groups->addWidget(lblMRATIO, 0, 0, Qt::AlignHCenter);
    groups->addWidget(hsbMRATIO, 1, 0);
    groups->addWidget(Label2, 1, 1);
    groups->setRowMinimumHeight(2, 22);
    groups->addWidget(lblMDRATIO, 3, 0, Qt::AlignHCenter);
    groups->addWidget(hsbMDRATIO, 4, 0);
    groups->addWidget(Label3, 4, 1);
    groups->addWidget(Command1, 0, 2, 5, 1, Qt::AlignRight | Qt::AlignVCenter);
    groups->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(24, 8, 20, 16);
    layout->setSpacing(10);
    layout->addLayout(titleRow);
    layout->addWidget(Label10);
    layout->addSpacing(6);
    layout->addLayout(groups);
    layout->addStretch();
    layout->addWidget(Command2, 0, Qt::AlignHCenter);

    Form_Load();
}

void Form8::Form_Load() {
    lblMRATIO->setText(PlainText(hsbMRATIO->value()));
    hsbMRATIO->setValue(hsbMRATIO->minimum());
    lblMDRATIO->setText(PlainText(hsbMDRATIO->value()));
    hsbMDRATIO->setValue(hsbMDRATIO->minimum());
}

DebtRatios Form8::ratios() const {
    return {hsbMRATIO->value(), hsbMDRATIO->value()};
}

void Form8::hsbMRATIO_Change() {
    lblMRATIO->setText(PlainText(hsbMRATIO->value()));
}

void Form8::hsbMDRATIO_Change() {
    lblMDRATIO->setText(PlainText(hsbMDRATIO->value()));
}

void Form8::Command1_Click() {
    hsbMRATIO->setValue(kMortgageMinimum);
    lblMRATIO->setText(PlainText(hsbMRATIO->value()));
    hsbMDRATIO->setValue(kMortgageAndDebtsMinimum);
    lblMDRATIO->setText(PlainText(hsbMDRATIO->value()));
}

void Form8::Command2_Click() {
    hide();
}

void Form8::mnuAboutDebtRatios_Click() {
    Form7::Open(this);
}

void Form8::reject() {}

}  // namespace dwellwise
