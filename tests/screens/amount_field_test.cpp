// The refusal of an amount box as it is left, the same in every window: one
// message for the box left, its text replaced and shown from its start or
// kept as typed, the focus back in it, the click that left it not carried
// out; and no second message from a box the focus passes on its way back.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "fake_dialogs.h"
#include "window_kit/amount_field.h"
#include "worksheet/entry_rules.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

const QString kNegative = QStringLiteral("ERROR!|PLEASE ENTER POSITIVE NUMBERS ONLY!");
const QString kNotNumeric = QStringLiteral("ERROR!|Enter Numeric Only");

// Two boxes under the step windows' rule (".00" for a refused text) and a
// button, in a window of their own; a third box whose refusal keeps what
// was typed, as the schedule keeps a price below the loan.
struct Boxes {
    FakeDialogs dialogs;
    QWidget window;
    AmountField* first = new AmountField(&window);
    AmountField* second = new AmountField(&window);
    AmountField* kept = new AmountField(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Go"), &window);
    int clicks = 0;

    Boxes() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{first, second, kept, button}) {
            layout->addWidget(control);
        }
        for (AmountField* box : {first, second}) {
            box->refuseOnLeaving(dialogs, [](const std::string& text) {
                return ReactToLeaving(text, kRejectedAmount);
            });
        }
        kept->refuseOnLeaving(dialogs, [](const std::string& text) {
            return LeaveFieldReaction{text == "5" ? std::optional(kNegativeMessage) : std::nullopt,
                                      text};
        });
        button->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        window.activateWindow();
    }
};

}  // namespace

class AmountFieldTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false); }

    // Typed into the first box, then left by Tab or by a click on the
    // button; the second box holds a text no entry rule has seen.
    void refusesTheBoxLeftOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<bool>("focusBack");
        QTest::addColumn<int>("clicks");
        QTest::newRow("an amount, by Tab")
            << "12.5" << false << QStringList() << "12.5" << false << 0;
        QTest::newRow("below zero, by Tab")
            << "-5" << false << QStringList{kNegative} << ".00" << true << 0;
        QTest::newRow("an amount, by a click")
            << "12.5" << true << QStringList() << "12.5" << false << 1;
        QTest::newRow("not a number, by a click")
            << "12abc" << true << QStringList{kNotNumeric} << ".00" << true << 0;
    }

    void refusesTheBoxLeftOnly() {
        QFETCH(QString, typed);
        QFETCH(bool, byClick);
        QFETCH(QStringList, messages);
        QFETCH(QString, afterwards);
        QFETCH(bool, focusBack);
        QFETCH(int, clicks);
        Boxes boxes;
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.second->setText(QStringLiteral("abc"));
        boxes.first->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(boxes.first, typed);
        if (byClick) {
            QTest::mouseClick(boxes.button, Qt::LeftButton);
        } else {
            QTest::keyClick(boxes.first, Qt::Key_Tab);
        }
        QCOMPARE(boxes.dialogs.messages(), messages);
        QCOMPARE(boxes.first->text(), afterwards);
        QCOMPARE(boxes.second->text(), QStringLiteral("abc"));
        QCOMPARE(QApplication::focusWidget() == boxes.first, focusBack);
        QCOMPARE(boxes.clicks, clicks);
        if (focusBack) {
            QCOMPARE(boxes.first->cursorPosition(), 0);  // ".00" read from its start
        }
    }

    // A refusal that keeps the text leaves it, and where the cursor was.
    void aKeptTextStaysAsTyped() {
        Boxes boxes;
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.kept->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(boxes.kept, QStringLiteral("5"));
        QTest::keyClick(boxes.kept, Qt::Key_Home);
        QTest::keyClick(boxes.kept, Qt::Key_Tab);
        QCOMPARE(boxes.dialogs.messages(), QStringList{kNegative});
        QCOMPARE(boxes.kept->text(), QStringLiteral("5"));
        QCOMPARE(boxes.kept->cursorPosition(), 0);
        QCOMPARE(QApplication::focusWidget(), boxes.kept);
    }

    // A command checks a box the focus has not left, as leaving it would.
    void checksAsLeftForACommand() {
        Boxes boxes;
        boxes.first->setText(QStringLiteral("-1"));
        boxes.second->setText(QStringLiteral("7"));
        QVERIFY(boxes.second->checkAsLeft());
        QVERIFY(!boxes.first->checkAsLeft());
        QCOMPARE(boxes.dialogs.messages(), QStringList{kNegative});
        QCOMPARE(boxes.first->text(), QStringLiteral(".00"));
    }
};

QTEST_MAIN(AmountFieldTest)
#include "amount_field_test.moc"
