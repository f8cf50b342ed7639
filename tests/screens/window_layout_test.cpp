// Every window, in the real fonts, with its widest texts: each caption and
// value fits inside its control, no two visible controls overlap, and every
// control lies inside the window.
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "core/qualification.h"
#include "screens/Form8.h"
#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "screens/what_if/what_if_window.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// The largest income the box takes, with the largest payments: the widest
// figures Step 1 and Step 2 can show.
Worksheet WidestWorksheet() {
    Worksheet sheet = DefaultWorksheet();
    sheet.income = "9999999999";
    for (CreditorLine& line : sheet.lines) {
        line.description = "Wide Wide Wide Wide Wide!";
        line.payment = "99999999";
    }
    return sheet;
}

QString Describe(const QWidget* control) {
    return control->objectName() + QStringLiteral(" (") +
           QString::fromLatin1(control->metaObject()->className()) + QStringLiteral(")");
}

// Why the control's text does not fit, or nothing.
QString TextMisfit(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty()) {
            return {};
        }
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed <= label->height() ? QString()
                                             : QStringLiteral("needs %1 px of height, has %2")
                                                   .arg(needed)
                                                   .arg(label->height());
        }
        QSize needed = label->sizeHint();
        // A value in a box keeps clear of the box's border.
        const int margin = label->frameWidth() > 0 ? 3 : 0;
        needed.rwidth() += 2 * margin;
        if (needed.width() <= label->width() && needed.height() <= label->height()) {
            return {};
        }
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(label->width())
            .arg(label->height());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const QFontMetrics metrics(button->font());
        const int margin = 8;  // the frame and the room a pressed button shifts by
        const int width = metrics.horizontalAdvance(button->text()) + 2 * margin;
        const int height = metrics.height() + margin;
        if (!button->text().isEmpty() && (width > button->width() || height > button->height())) {
            return QStringLiteral("needs %1x%2, has %3x%4")
                .arg(width)
                .arg(height)
                .arg(button->width())
                .arg(button->height());
        }
        const QSize icon = button->iconSize();
        if (!button->icon().isNull() &&
            (icon.width() > button->width() || icon.height() > button->height())) {
            return QStringLiteral("picture larger than the button");
        }
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        const QFontMetrics metrics(box->font());
        if (metrics.height() + 4 > box->height()) {
            return QStringLiteral("box lower than its font");
        }
    }
    return {};
}

// Checks the controls of one window's client area.
void CheckLayout(QWidget* window) {
    QWidget* area = window->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY2(area != nullptr, qPrintable(window->objectName()));
    QList<QWidget*> controls;
    for (QObject* child : area->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && control->isVisibleTo(window)) {
            controls << control;
        }
    }
    QVERIFY(!controls.isEmpty());
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        if (!area->rect().contains(control->geometry())) {
            faults << Describe(control) + QStringLiteral(" leaves the window");
        }
        if (const QString misfit = TextMisfit(control); !misfit.isEmpty()) {
            faults << Describe(control) + QStringLiteral(": ") + misfit;
        }
        for (int j = i + 1; j < controls.size(); ++j) {
            if (control->geometry().intersects(controls[j]->geometry())) {
                faults << Describe(control) + QStringLiteral(" overlaps ") + Describe(controls[j]);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(window->objectName() + QStringLiteral(":\n  ") +
                                          faults.join(QStringLiteral("\n  "))));
}

// Pixels of exactly this colour in the control's image.
int PixelsOf(QWidget* control, const QColor& colour) {
    const QImage image = control->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Each button and scroll bar of the window, given the focus by the program
// (no key has been pressed, as when a window first appears), shows a mark
// in the window's text colour: more pixels of that colour than without the
// focus, at least a quarter of its outline's length (a dotted frame gives
// about half).
void CheckFocusMarks(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(InFront(window));
    const QColor ink = window->palette().color(QPalette::WindowText);
    // A step window's controls stand in its client area; a window laid
    // out by Qt's layouts has them directly.
    QWidget* area = window->findChild<QWidget*>(QStringLiteral("client"));
    if (area == nullptr) {
        area = window;
    }
    QStringList faults;
    for (QWidget* control : area->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible() ||
            qobject_cast<QLineEdit*>(control) != nullptr ||
            qobject_cast<QAbstractItemView*>(control) != nullptr ||
            control->focusProxy() != nullptr) {
            continue;  // a text box shows its cursor and its own frame, a
                       // table or list marks its current cell, and a control
                       // that hands its focus on is checked in what takes it
        }
        area->setFocus(Qt::OtherFocusReason);
        const int without = PixelsOf(control, ink);
        control->setFocus(Qt::OtherFocusReason);
        const int with = PixelsOf(control, ink);
        // A tab bar marks its current tab.
        const auto* tabs = qobject_cast<QTabBar*>(control);
        const QRect marked =
            tabs != nullptr ? tabs->tabRect(tabs->currentIndex()) : control->rect();
        const int outline = 2 * (marked.width() + marked.height());
        if (with - without < outline / 4) {
            faults << QStringLiteral("%1: %2 pixels of the text colour with the focus, %3 without")
                          .arg(control->objectName())
                          .arg(with)
                          .arg(without);
        }
    }
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(window->objectName() + QStringLiteral(":\n  ") +
                                          faults.join(QStringLiteral("\n  "))));
}

void Type(QWidget* window, const char* box, const QString& text) {
    auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(box));
    QVERIFY(field != nullptr);
    field->setText(text);
}

// Presses a button of a window that is not shown, as its shortcut would.
void Press(QWidget* window, const char* button) {
    auto* control = window->findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY(control != nullptr);
    control->click();
}

}  // namespace

Q_DECLARE_METATYPE(dwellwise::Worksheet)

class WindowLayoutTest : public WindowTest {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    void worksheetWindow_data() {
        QTest::addColumn<bool>("widest");
        QTest::newRow("built-in worksheet") << false;
        QTest::newRow("widest worksheet") << true;
    }
    void worksheetWindow() {
        QFETCH(bool, widest);
        if (widest) {
            step1->setWorksheet(WidestWorksheet());
            Type(step1.get(), "TXTINCOME", QStringLiteral("9999999999"));
        }
        Press(step1.get(), "Command1");  // the total is shown
        CheckLayout(step1.get());
    }

    void paymentRangeWindow_data() {
        QTest::addColumn<Worksheet>("sheet");
        Worksheet largestIncome = DefaultWorksheet();
        largestIncome.income = "9999999999";
        QTest::newRow("built-in worksheet") << DefaultWorksheet();
        QTest::newRow("largest income") << largestIncome;
        // Debts of $1,599,999,984.00, the most the worksheet can hold.
        QTest::newRow("largest debts") << WidestWorksheet();
    }
    void paymentRangeWindow() {
        QFETCH(Worksheet, sheet);
        form3 step2(step1.get(), *dialogs);
        step2.fill(QualifyPayment(sheet, {}));
        CheckLayout(&step2);
    }

    void homePriceWindow_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("built-in worksheet") << "$1,300.00"
                                            << "$1,450.00";
        QTest::newRow("largest income") << "$3,599,999,999.64"
                                        << "$2,899,999,999.71";
    }
    void homePriceWindow() {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(lower, upper);
        Press(&step3, "Command1");
        CheckLayout(&step3);
    }

    void paymentCalculator() {
        form6 calculator(step1.get(), *dialogs);
        Type(&calculator, "TXTMORT", QStringLiteral("999999999999"));
        Press(&calculator, "Command1");
        CheckLayout(&calculator);
    }

    void focusMarks() {
        CheckFocusMarks(step1.get());
        form3 step2(step1.get(), *dialogs);
        CheckFocusMarks(&step2);
        form4 step3(step1.get(), *dialogs);
        CheckFocusMarks(&step3);
        form6 calculator(step1.get(), *dialogs);
        CheckFocusMarks(&calculator);
        CheckFocusMarks(step1->ratioDialog());
        CheckFocusMarks(MakeAboutBox(step1.get()).get());
        CheckFocusMarks(MakeHelpWindow(step1.get()).get());
        WhatIfRequest request;
        request.sheet = DefaultWorksheet();
        for (int section = 0; section < 3; ++section) {
            WhatIfWindow whatIf(step1.get(), *dialogs, request);
            whatIf.findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(section);
            CheckFocusMarks(&whatIf);
        }
    }

    void smallWindows() {
        Form8* ratios = step1->ratioDialog();
        CheckLayout(ratios);
        CheckLayout(MakeAboutBox(step1.get()).get());
        CheckLayout(MakeHelpWindow(step1.get()).get());
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
