#include "screens/form5.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/controls.h"
#include "screens/fonts.h"
#include "screens/window_ops.h"

namespace dwellwise {

namespace {

QLabel* CentredText(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                    const QColor& colour) {
    QLabel* label = MakeCaption(parent, name, text, font, colour);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

form5::form5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("form5"));
    setWindowTitle(QStringLiteral("About"));
    setFont(NamedFont(QStringLiteral("MS Sans Serif"), 8.25));
    MakeFixedWindow(this, 506, 404, CloseBox::With);
    ApplyBackground(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(AssetPixmap(QStringLiteral("icon.svg"), QSize(96, 96)));
    picture->setFixedSize(96, 96);

    QLabel* Label1 =
        CentredText(this, QStringLiteral("Label1"), QStringLiteral("Dwellwise 10.0"),
                    NamedFont(QStringLiteral("Arial"), 12, true, true), QColor(0, 0, 64));
    QLabel* Label2 = CentredText(
        this, QStringLiteral("Label2"),
        QStringLiteral("This software is designed for Windows XP, Vista, Windows 7 or Windows 7 "
                       "Tablet"),
        NamedFont(QStringLiteral("Arial"), 9.75), QColor(0, 0, 128));

    QPushButton* Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                       NamedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Command1->setFixedSize(104, 32);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &form5::Command1_Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 24, 48, 32);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(26);
    layout->addWidget(Label1);
    layout->addSpacing(18);
    layout->addWidget(Label2);
    layout->addStretch(2);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
}

void form5::Open(QWidget* opener) {
    form5 about(opener);
    CentreOnScreen(&about);
    about.exec();
}

void form5::Command1_Click() {
    accept();
}

}  // namespace dwellwise
