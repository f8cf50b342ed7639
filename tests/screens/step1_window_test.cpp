// The Step 1 window driven through its real widgets, with scripted dialogs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "screens/Form8.h"
#include "shown_messages.h"
#include "window_kit/text.h"
#include "window_kit/version.h"
#include "window_test.h"
#include "worksheet/entry_rules.h"
#include "worksheet/worksheet.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// No tip showing: a tip asked to hide stays up a moment more, so it is
// hidden at once.
void HideTips() {
    // Qt's tip window is a private class, so it can't be named in a cast; it is found among the
    // top-level windows by its class name instead. Hiding goes straight to the widget, because
    // QToolTip::hideText() would leave it visible for a short delay and the next check could still
    // see it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel")) {
            window->hide();
        }
    }
}

// The tip showing now, or nothing.
QString ShownTip() {
    // The null string returned when nothing shows compares equal to an empty one, so data rows can
    // write QString() for "no tip".
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init() and cleanup() run around each row, so no row may count on what an
// earlier one left in the window. File dialogs, questions and messages go through the scripted
// dialogs object: a test queues the answers first, then acts, then inspects the recorded calls.
class Step1WindowTest : public WindowTest {
    Q_OBJECT

  private:
    // Boxes are looked up by object name, and the spelling matters: descriptions are DESC1 to
    // DESC10 but Desc11 to Desc16.
    QLineEdit* box(const QString& name) { return control<QLineEdit>(name); }
    QString debts() { return control<QLabel>(QStringLiteral("LBLDEBTS"))->text(); }
    void trigger(const QString& item) { Trigger(step1.get(), item); }
    void click(const QString& button) { Click(step1.get(), button); }
    // The leave-field reaction runs as focus leaves; let any deferred work
    // of the click finish.
    static void settle() { QCoreApplication::processEvents(); }
    // Gives the same payment to all 16 lines, so a payment of 10 makes debts of 160. The values go
    // in through setWorksheet(), not by typing, which lets a test place text such as "abc" that
    // leaving the box would have rejected.
    void setAll(const QString& income, const QString& payment) {
        Worksheet sheet = DefaultWorksheet();
        sheet.income = income.toStdString();
        for (CreditorLine& line : sheet.lines) {
            line.payment = payment.toStdString();
        }
        step1->setWorksheet(sheet);
    }

  private slots:
    void initTestCase() { SetUpApplication(); }
    // Runs before each data row as well as before each plain test, so changes to boxes, total or
    // ratios don't carry over.
    void init() { openStepOne(); }
    void cleanup() { closeStepOne(); }

    void opensWithBuiltInWorksheetAndEmptyTotal() {
        QCOMPARE(*step1->worksheet(), DefaultWorksheet());
        QCOMPARE(box("TXTINCOME")->text(), QStringLiteral("5000"));
        QCOMPARE(box("DESC5")->text(), QStringLiteral("Store Credit Card"));
        QCOMPARE(box("TXTPMT5")->text(), QStringLiteral("75"));
        QCOMPARE(box("Desc16")->text(), QString());
        // The total starts out blank even though the payments are already filled in: it appears
        // when a command calculates it, not when the worksheet is loaded.
        QCOMPARE(debts(), QString());
        QCOMPARE(step1->windowTitle(), QStringLiteral("Dwellwise " DWELLWISE_VERSION));
        QCOMPARE(step1->size(), QSize(630, 519));
        QVERIFY(step1->ratioDialog() != nullptr);
        QVERIFY(!step1->ratioDialog()->isVisible());
        QCOMPARE(box("TXTINCOME")->maxLength(), 10);
        // The limits checked here are the ones the paste and open tests build on: 10 characters
        // for the income, 25 for a description and 8 for a payment.
        for (int line = 1; line <= 16; ++line) {
            const QString description =
                (line <= 10 ? QStringLiteral("DESC%1") : QStringLiteral("Desc%1")).arg(line);
            QCOMPARE(box(description)->maxLength(), 25);
            QCOMPARE(box(QStringLiteral("TXTPMT%1").arg(line))->maxLength(), 8);
        }
    }

    // Typed keys, and the tip a refused key shows at the box (empty: none).
    void typedKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("tip");
        const QString says = FromUtf8(kRefusedKeyTip);
        // The refused characters are dropped one by one and the rest is kept in order: "$1,2&3.5"
        // loses $, the comma and &, which leaves 123.5.
        QTest::newRow("payment refuses $ , &") << "TXTPMT1"
                                               << "$1,2&3.5"
                                               << "123.5" << says;
        QTest::newRow("income refuses $ , &") << "TXTINCOME"
                                              << "$4,000&"
                                              << "4000" << says;
        // Accepted keys follow the refused ones here, and the tip is still expected at the end, so
        // typing on must not take it away. The minus sign passes as a key; a negative amount is
        // turned down later, when the box is left.
        QTest::newRow("last payment box too") << "TXTPMT16"
                                              << "&,$-7"
                                              << "-7" << says;
        QTest::newRow("a comma says why") << "TXTPMT3"
                                          << "1234,"
                                          << "1234" << says;
        // Letters are not refused while typing. Text that is not a number is caught when the box
        // is left, as leavingAnAmountBox() checks.
        QTest::newRow("letters pass, no tip") << "TXTPMT4"
                                              << "12ab"
                                              << "12ab" << QString();
        QTest::newRow("description takes them") << "DESC1"
                                                << "A&B, $5"
                                                << "A&B, $5" << QString();
    }

    void typedKeys() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, tip);
        // A tip left over from the previous row would make a row that expects none fail, or let a
        // row that expects one pass wrongly.
        HideTips();
        QLineEdit* target = box(name);
        target->setFocus();
        target->clear();
        // Real key events are needed here: setText() would put the text in the box without passing
        // the key check under test.
        QTest::keyClicks(target, typed);
        QCOMPARE(target->text(), expected);
        QCOMPARE(ShownTip(), tip);
    }

    // A paste is taken whole, unfiltered, or refused whole with a tip, by
    // every way a paste comes in.
    void pastes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");  // else the cursor is at the end
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("tip");
        // The number passed to RefusedPasteTip() is the length limit of the target box, so the
        // expected tip must match the box named in the row: 8 for payments, 10 for the income, 25
        // for descriptions.
        const QString eight = FromUtf8(RefusedPasteTip(8));
        const QString ten = FromUtf8(RefusedPasteTip(10));
        QTest::newRow("too long for a payment") << "TXTPMT1"
                                                << "" << false << "123456789"
                                                << "Ctrl+V"
                                                << "" << eight;
        QTest::newRow("a payment box filled exactly") << "TXTPMT1"
                                                      << "" << false << "12345678"
                                                      << "Ctrl+V"
                                                      << "12345678" << QString();
        // The same characters that are refused as typed keys are accepted in a paste, because a
        // paste is judged by its length alone: "$1,000" has 6 characters and fits in 8.
        QTest::newRow("not filtered") << "TXTPMT2"
                                      << "" << false << "$1,000"
                                      << "Ctrl+V"
                                      << "$1,000" << QString();
        // What counts is the length after the paste, not that of the pasted text: 4 characters
        // plus 5 make 9, within the 10 allowed. In the next row 4 plus 7 make 11, so the box keeps
        // its 5000.
        QTest::newRow("added to the income, fits") << "TXTINCOME"
                                                   << "5000" << false << "99999"
                                                   << "Ctrl+V"
                                                   << "500099999" << QString();
        QTest::newRow("added to the income, too long") << "TXTINCOME"
                                                       << "5000" << false << "1234567"
                                                       << "Shift+Insert"
                                                       << "5000" << ten;
        // Selected text is replaced and so does not count towards the limit: the 10 new characters
        // fit exactly, although 4 were there before.
        QTest::newRow("replacing the income") << "TXTINCOME"
                                              << "5000" << true << "1234567890"
                                              << "Ctrl+V"
                                              << "1234567890" << QString();
        // A refused paste must also leave the selected text in place; deleting the selection
        // before checking the length would lose the 75.
        QTest::newRow("from the box's menu, too long") << "TXTPMT5"
                                                       << "75" << true << "123456789"
                                                       << "menu"
                                                       << "75" << eight;
        QTest::newRow("from the box's menu, fits") << "TXTPMT5"
                                                   << "75" << true << "80"
                                                   << "menu"
                                                   << "80" << QString();
        QTest::newRow("dropped, too long") << "TXTPMT6"
                                           << "" << false << "123456789"
                                           << "drop"
                                           << "" << eight;
        QTest::newRow("dropped, fits") << "TXTPMT6"
                                       << "" << false << "12345678"
                                       << "drop"
                                       << "12345678" << QString();
        // The pasted text has 26 characters, one more than a description holds. Qt's own line edit
        // would cut it to fit; here the old text has to stay whole.
        QTest::newRow("a description too long")
            << "DESC1"
            << "Car Payment" << true << "Twenty-six characters long"
            << "Ctrl+V"
            << "Car Payment" << FromUtf8(RefusedPasteTip(25));
    }
    void pastes() {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, pasted);
        QFETCH(QString, way);
        QFETCH(QString, after);
        QFETCH(QString, tip);
        HideTips();
        QLineEdit* target = box(name);
        target->setFocus();
        // setText() leaves the cursor at the end, which is where an unselected paste is added.
        target->setText(before);
        if (selectAll) {
            target->selectAll();
        }
        QGuiApplication::clipboard()->setText(pasted);
        if (way == QLatin1String("menu")) {
            // The menu is opened by a context menu event, as the keyboard's menu key would do it,
            // and then picked up as the active popup. This works because the box shows its menu
            // without waiting for a choice; a menu that blocked would never let the test reach the
            // next line.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                      target->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(target, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            const QList<QAction*> entries = menu->actions();
            // The entry is matched by the start of its text, since Qt may add a tab and the
            // shortcut after the name.
            const auto paste = std::find_if(entries.begin(), entries.end(), [](QAction* entry) {
                return entry->text().startsWith(QLatin1String("&Paste"));
            });
            QVERIFY(paste != entries.end());
            menu->close();  // as a chosen entry closes it, before it runs
            (*paste)->trigger();
        } else if (way == QLatin1String("drop")) {
            QMimeData data;
            data.setText(pasted);
            // A drop is preceded by a drag entering the widget, so both events are sent, in that
            // order and with the same data. The data lives on the stack and must outlast both.
            QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        } else {
            // Any way other than "menu" and "drop" is read as a key sequence, so a new shortcut
            // can be tested by writing its name in the row, such as "Shift+Insert".
            QTest::keySequence(target, QKeySequence(way));
        }
        QCOMPARE(target->text(), after);
        QCOMPARE(ShownTip(), tip);
        // A refused paste is explained by the tip alone; no dialog may interrupt the user.
        QVERIFY(dialogs->calls.isEmpty());
    }

    // A rejected amount gives a message, an emptied box and focus back in that same box. An
    // accepted one keeps its text, and Tab moves on to the next line's description.
    void leavingAnAmountBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("negative") << "TXTPMT3"
                                  << "-5" << kShownNegative << ""
                                  << "TXTPMT3";
        QTest::newRow("not a number") << "TXTPMT3"
                                      << "12abc" << kShownNotNumeric << ""
                                      << "TXTPMT3";
        QTest::newRow("income not a number") << "TXTINCOME"
                                             << "5k" << kShownNotNumeric << ""
                                             << "TXTINCOME";
        // An empty box is a valid entry and is left without a message, so a user can tab past
        // unused lines.
        QTest::newRow("empty") << "TXTPMT3"
                               << ""
                               << ""
                               << ""
                               << "DESC4";
        QTest::newRow("zero") << "TXTPMT3"
                              << "0"
                              << ""
                              << "0"
                              << "DESC4";
        // The exponent form is a readable number, and it must stay as written: the check on
        // leaving does not turn 1e2 into 100.
        QTest::newRow("kept as typed") << "TXTPMT9"
                                       << "1e2"
                                       << ""
                                       << "1e2"
                                       << "DESC10";
    }
    void leavingAnAmountBox() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QFETCH(QString, focusAfter);
        QLineEdit* target = box(name);
        target->setFocus();
        // The text is set directly, then a real Tab makes the focus leave, because the leave check
        // is what is being tested. The box needs the focus beforehand, or there would be nothing
        // to leave.
        target->setText(text);
        QTest::keyClick(target, Qt::Key_Tab);
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(target->text(), after);
        QCOMPARE(FocusName(), focusAfter);
    }

    // Clicking a button moves the focus out of the box before the button acts, so the leave check
    // comes first. When it rejects the text, the click has to be dropped as well: otherwise the
    // command would run on the box that was just emptied.
    void rejectedBoxLeftByClickStopsTheClickedCommand() {
        QLineEdit* payment = box("TXTPMT1");
        payment->setFocus();
        payment->setText(QStringLiteral("12abc"));
        click(QStringLiteral("Command1"));
        settle();
        QCOMPARE(dialogs->messages(), QStringList{kShownNotNumeric});
        QCOMPARE(payment->text(), QString());
        QCOMPARE(FocusName(), QStringLiteral("TXTPMT1"));
        QCOMPARE(debts(), QString());  // Calculate Total did not run
        // A button that got the press but not the release would stay drawn as pressed, so the
        // dropped click must not leave it down.
        QVERIFY(!control<QPushButton>(QStringLiteral("Command1"))->isDown());

        click(QStringLiteral("Command1"));  // the next click is not eaten
        // The first payment is now empty, which takes its 300 from the built-in total of $500.00
        // and leaves $200.00.
        QCOMPARE(debts(), QStringLiteral("$200.00"));
    }

    // Choosing a menu command does not count as leaving the box, so no message appears and the
    // unfinished text is saved just as it stands in the box.
    void menuCommandDoesNotCheckTheBoxBeingTyped() {
        QLineEdit* payment = box("TXTPMT1");
        payment->setFocus();
        payment->setText(QStringLiteral("abc"));
        const QString file = path(QStringLiteral("typed.txt"));
        dialogs->answerFile(file);
        trigger(QStringLiteral("mnuSaveAs"));
        QCOMPARE(dialogs->messages(), QStringList());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds each description followed by its payment, both in quotes, so looking for
        // the pair proves that "abc" was written on the first line's payment and not elsewhere.
        QVERIFY(saved.readAll().contains("\"Car Payment\",\"abc\""));
    }

    void calculateTotal_data() {
        QTest::addColumn<QString>("income");
        QTest::addColumn<bool>("emptyPayments");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("built-in") << "5000" << false << "$500.00"
                                  << ""
                                  << "Command1";
        // The income may equal the debts: 500 against $500.00 gives no message. The next row, at
        // 499.99, does give one, yet the total is still shown and the focus goes to the income.
        QTest::newRow("equal is not below") << "500" << false << "$500.00"
                                            << ""
                                            << "Command1";
        QTest::newRow("below by a cent")
            << "499.99" << false << "$500.00" << kShownDebts << "TXTINCOME";
        // A zero total is shown as "$.00", with no digit before the point, and an income of zero
        // counts as entered.
        QTest::newRow("zero and nothing owed") << "0" << true << "$.00"
                                               << ""
                                               << "Command1";
        // A missing income is refused before the total is touched, so the label still shows the
        // $500.00 of the first click although the payments are now empty.
        QTest::newRow("empty income keeps the earlier total")
            << "" << true << "$500.00" << kShownIncomeMissing << "TXTINCOME";
    }
    void calculateTotal() {
        QFETCH(QString, income);
        QFETCH(bool, emptyPayments);
        QFETCH(QString, total);
        QFETCH(QString, message);
        QFETCH(QString, focusAfter);
        // The first click puts a known total on the label, so the rows can tell a total that was
        // calculated anew from one that was left alone. It gives no message, so any message found
        // later belongs to the second click.
        click(QStringLiteral("Command1"));  // the built-in total, $500.00
        QCOMPARE(debts(), QStringLiteral("$500.00"));
        Worksheet sheet = DefaultWorksheet();
        sheet.income = income.toStdString();
        if (emptyPayments) {
            sheet.lines = {};
        }
        // This replaces the boxes but leaves the total label as it was, which the empty income row
        // depends on; opening a file, by contrast, empties the label.
        step1->setWorksheet(sheet);
        click(QStringLiteral("Command1"));
        QCOMPARE(debts(), total);
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(FocusName(), focusAfter);
    }

    // Such text can reach the income box without the leave check, so the command has to check it
    // again by itself. It then acts like the leave check: one message, an emptied box and the
    // focus in it.
    void calculateTotalWithUnreadableIncomeFromAFile() {
        setAll(QStringLiteral("abc"), QStringLiteral("10"));
        click(QStringLiteral("Command1"));
        QCOMPARE(dialogs->messages(), QStringList{kShownNotNumeric});
        QCOMPARE(box("TXTINCOME")->text(), QString());  // emptied for a new entry
        QCOMPARE(debts(), QString());
        QCOMPARE(FocusName(), QStringLiteral("TXTINCOME"));
    }

    void paymentRangeRefusals_data() {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("incomeAfter");
        QTest::newRow("income missing") << ""
                                        << "10"
                                        << "" << kShownIncomeMissing << "";
        // The 16 payments of 10 add up to $160.00, more than the income of 100. The total is shown
        // along with the message, and the income stays for the user to correct; in the other two
        // rows the command stops before there is a total to show.
        QTest::newRow("debts above income") << "100"
                                            << "10"
                                            << "$160.00" << kShownDebts << "100";
        QTest::newRow("income not a number") << "12abc"
                                             << "10"
                                             << "" << kShownNotNumeric << "";
    }
    void paymentRangeRefusals() {
        QFETCH(QString, income);
        QFETCH(QString, payment);
        QFETCH(QString, total);
        QFETCH(QString, message);
        QFETCH(QString, incomeAfter);
        setAll(income, payment);
        click(QStringLiteral("Command2"));
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(debts(), total);
        QCOMPARE(box("TXTINCOME")->text(), incomeAfter);
        QCOMPARE(FocusName(), QStringLiteral("TXTINCOME"));
    }

    void paymentRangeTooLargeFocusesTheLargestPayment() {
        Worksheet sheet = DefaultWorksheet();
        sheet.lines[6].payment = "1e299";
        step1->setWorksheet(sheet);
        step1->Command2_Click();
        QCOMPARE(dialogs->messages(), QStringList{kShownTooLarge});
        QCOMPARE(debts(), QString());
        QCOMPARE(FocusName(), QStringLiteral("TXTPMT7"));
    }

    // The walk has 36 stops: a description and a payment for each of 16 lines, three buttons, and
    // the income box again, which proves that the order is a closed ring.
    void tabWalksTheLinesInLineOrder() {
        QStringList expected;
        for (int line = 1; line <= 16; ++line) {
            expected << (line <= 10 ? QStringLiteral("DESC%1") : QStringLiteral("Desc%1")).arg(line)
                     << QStringLiteral("TXTPMT%1").arg(line);
        }
        expected << "Command1"
                 << "Command2"
                 << "Command3"
                 << "TXTINCOME";
        box("TXTINCOME")->setFocus();
        QStringList walked;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, so the walk follows
            // the real order. It relies on the built-in amounts being acceptable, since a rejected
            // one would hold the focus in its box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << FocusName();
        }
        QCOMPARE(walked, expected);
    }

    void openFillsTheBoxesAndEmptiesTheTotal() {
        const QString file = path(QStringLiteral("other.txt"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The income has 11 digits, one more than its box holds, and the description has a comma
        // inside its quotes, which must not split the field.
        QByteArray text = "\"12345678901\",\"Loan, car\",\"abc\"";
        // A worksheet has 33 fields: the income, then 16 pairs of description and payment. Three
        // are written above, and fields 4 to 33 contain their own number, so a box shows which
        // field filled it: DESC2 must get 4 and TXTPMT16 must get 33.
        for (int field = 4; field <= 33; ++field) {
            text += ",\"" + QByteArray::number(field) + "\"";
        }
        // A 34th field is more than a worksheet needs; the file is still expected to open, with
        // the extra field ignored.
        text += ",\"extra\"\r\n";
        out.write(text);
        out.close();
        // Shows a total first, so that the empty label after opening proves it was cleared.
        click(QStringLiteral("Command1"));
        QCOMPARE(debts(), QStringLiteral("$500.00"));

        dialogs->answerFile(file);
        trigger(QStringLiteral("mnuopen"));
        QCOMPARE(dialogs->calls.size(), 1);
        const FileDialogRequest& asked = dialogs->calls.first().request;
        QCOMPARE(asked.title, QStringLiteral("Select a file to open"));
        QCOMPARE(asked.filterName, QStringLiteral("TEXTFILE(*.txt)"));
        QCOMPARE(asked.filterPattern, QStringLiteral("*.txt"));
        QCOMPARE(asked.defaultSuffix, QString());
        // Opening passes no check on the chosen file, whereas saving supplies one.
        QVERIFY(!asked.acceptFile);

        // The 11 digits are cut to the box's 10, without a message.
        QCOMPARE(box("TXTINCOME")->text(), QStringLiteral("1234567890"));
        QCOMPARE(box("DESC1")->text(), QStringLiteral("Loan, car"));
        QCOMPARE(box("TXTPMT1")->text(), QStringLiteral("abc"));  // no entry rule runs
        QCOMPARE(box("DESC2")->text(), QStringLiteral("4"));
        QCOMPARE(box("TXTPMT16")->text(), QStringLiteral("33"));
        QCOMPARE(debts(), QString());
        QCOMPARE(dialogs->messages(), QStringList());
        // A text that fills its box is shown from its start, as it reads.
        for (const char* name : {"TXTINCOME", "DESC1", "DESC2"}) {
            QCOMPARE(box(name)->cursorPosition(), 0);
        }
    }

    void openThatFailsChangesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QByteArray>("contents");  // empty: the file does not exist
        QTest::newRow("cancelled") << true << QByteArray();
        QTest::newRow("missing file") << false << QByteArray();
        // One field and 31 more make 32, one short of the 33 a worksheet needs.
        QTest::newRow("32 fields") << false << QByteArray("1" + QByteArray(",x").repeated(31));
        // Read no further than its first MiB, so the window does not wait.
        QTest::newRow("4 GiB of zero bytes") << false << QByteArray("sparse");
    }
    void openThatFailsChangesNothing() {
        QFETCH(bool, cancel);
        QFETCH(QByteArray, contents);
        const QString file = path(QStringLiteral("short.txt"));
        // Makes sure the missing file row really has no file to find.
        QFile::remove(file);
        if (!contents.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // This word is a marker in the row, not the contents to write: the file is stretched
            // to 4 GiB by setting its size, without writing the bytes. The 64-bit type is needed
            // because 4 shifted left by 30 does not fit in a 32-bit int.
            if (contents == "sparse") {
                QVERIFY(out.resize(qint64{4} << 30));
            } else {
                out.write(contents);
            }
        }
        click(QStringLiteral("Command1"));
        // Changes a box after the total was shown, so the test sees whether the failed open keeps
        // both the unsaved edit and the $500.00 on the label.
        box("TXTPMT1")->setText(QStringLiteral("7"));
        const Worksheet before = *step1->worksheet();
        dialogs->answerFile(cancel ? std::nullopt : std::optional<QString>(file));
        trigger(QStringLiteral("mnuopen"));
        QCOMPARE(*step1->worksheet(), before);
        QCOMPARE(debts(), QStringLiteral("$500.00"));
        // A file that cannot be read as a worksheet is passed over in silence.
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void saveAsWritesTheWorksheetFile() {
        const QString file = path(QStringLiteral("wsheet1.txt"));
        dialogs->answerFile(file);
        trigger(QStringLiteral("mnuSaveAs"));
        QCOMPARE(dialogs->calls.size(), 1);
        const FileDialogRequest& asked = dialogs->calls.first().request;
        QCOMPARE(dialogs->calls.first().kind, QStringLiteral("chooseSaveFile"));
        QCOMPARE(asked.title, QStringLiteral("Save File As"));
        QCOMPARE(asked.filterName, QStringLiteral("TEXTFILE(*.txt)"));
        // The save dialog's pattern is a file name, while the open dialog's is *.txt.
        QCOMPARE(asked.filterPattern, QStringLiteral("wsheet1.txt"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("txt"));
        QVERIFY(asked.acceptFile);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QCOMPARE(bytes.size(), 169);
        QCOMPARE(bytes, kBuiltInWorksheetFile);

        // And back: a changed window reads the same worksheet again.
        step1->setWorksheet({});
        dialogs->answerFile(file);
        trigger(QStringLiteral("mnuopen"));
        QCOMPARE(*step1->worksheet(), DefaultWorksheet());
    }

    void saveAsCancelledWritesNothing() {
        dialogs->answerFile(std::nullopt);
        trigger(QStringLiteral("mnuSaveAs"));
        QCOMPARE(dialogs->calls.size(), 1);
        // Checking the whole folder, not just the usual name, also catches a stray or temporary
        // file.
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    // The save dialog checks each choice before it closes: a name the save
    // would refuse is named with the reason and the dialog stays open; an
    // existing file is replaced only on Yes.
    void saveAsChecksTheChosenFile_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("answers");  // "No", "Yes"; missing: none asked
        QTest::addColumn<QString>("shown");        // "kind|title|text" of what was asked
        QTest::addColumn<bool>("saved");
        const QString replace = QStringLiteral(
            "confirm|Save File As|wsheet1.txt already exists.\nDo you want to replace it?");
        QTest::newRow("new name") << "none" << QStringList() << QString() << true;
        QTest::newRow("existing file, Yes") << "file" << QStringList{"Yes"} << replace << true;
        QTest::newRow("existing file, No") << "file" << QStringList{"No"} << replace << false;
        // The %1 stands for the full path, filled in when the test compares, since the path
        // differs from run to run.
        QTest::newRow("missing folder")
            << "missing folder" << QStringList()
            << "inform|ERROR!|The worksheet could not be saved to %1. The folder does not exist."
            << false;
        QTest::newRow("read-only file")
            << "read-only" << QStringList()
            << "inform|ERROR!|The worksheet could not be saved to %1. The file is read-only."
            << false;
        QTest::newRow("link to nothing")
            << "dangling link" << QStringList()
            << "inform|ERROR!|The worksheet could not be saved to %1. The name is a link to a "
               "file that does not exist."
            << false;
    }
    void saveAsChecksTheChosenFile() {
        QFETCH(QString, setUp);
        QFETCH(QStringList, answers);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        QString file = path(QStringLiteral("wsheet1.txt"));
        const QByteArray old("old contents");
        if (setUp == QLatin1String("file") || setUp == QLatin1String("read-only")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(old);
            out.close();
            if (setUp == QLatin1String("read-only")) {
                QVERIFY(out.setPermissions(QFile::ReadOwner));
            }
        } else if (setUp == QLatin1String("missing folder")) {
            file = path(QStringLiteral("no-such-folder/wsheet1.txt"));
        } else if (setUp == QLatin1String("dangling link")) {
            // The link's target is never created, so the name exists as a link but leads nowhere.
            QVERIFY(QFile::link(path(QStringLiteral("missing.txt")), file));
        }
        dialogs->answerFile(file);
        for (const QString& answer : answers) {
            dialogs->answerYesNo(answer == QLatin1String("Yes"));
        }
        // A choice turned down keeps the dialog open: the user then cancels.
        const bool keptOpen = !saved && answers.isEmpty();
        // Together these two conditions cover the rows that do not save: whether the choice was
        // refused outright or the user said No, the dialog asks for a file again and needs a
        // second answer, here a cancel.
        if (keptOpen || answers == QStringList{"No"}) {
            dialogs->answerFile(std::nullopt);
        }
        trigger(QStringLiteral("mnuSaveAs"));

        QStringList asked;
        for (const dwellwise::testing::DialogCall& call : dialogs->calls) {
            // File dialogs are left out so that what remains is the questions and notices the
            // checks raised, in order.
            if (call.kind != QLatin1String("chooseSaveFile")) {
                asked << call.kind + QLatin1Char('|') + call.title + QLatin1Char('|') + call.text;
            }
        }
        QCOMPARE(asked, shown.isEmpty() ? QStringList() : QStringList{shown.arg(file)});
        QFile result(file);
        if (saved) {
            QVERIFY(result.open(QIODevice::ReadOnly));
            QCOMPARE(result.readAll(), kBuiltInWorksheetFile);
        } else if (result.open(QIODevice::ReadOnly)) {
            QCOMPARE(result.readAll(), old);
        }
        // Saving must neither replace the link with an ordinary file nor create its target.
        QVERIFY(QFileInfo(file).isSymLink() == (setUp == QLatin1String("dangling link")));
        QCOMPARE(*step1->worksheet(), DefaultWorksheet());
    }

    // Characters the file cannot keep are named before anything is written.
    void saveAsAsksBeforeLosingCharacters_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("question");  // empty: none
        QTest::addColumn<bool>("yes");
        const QString polish = QStringLiteral(
            "These characters cannot be kept in the worksheet file and will be saved as \"?\": "
            "\u0141 \u017a. Save anyway?");
        QTest::newRow("all fit") << QStringLiteral("Caf\u00e9 \u20ac") << QString() << true;
        QTest::newRow("Polish, Yes")
            << QStringLiteral("\u0141\u00f3d\u017a Bank") << polish << true;
        QTest::newRow("Polish, No")
            << QStringLiteral("\u0141\u00f3d\u017a Bank") << polish << false;
        // This character takes two UTF-16 units in a QString, yet the question must show it once
        // and whole, not as two broken halves.
        QTest::newRow("emoji")
            << QStringLiteral("Home ") + QString::fromUcs4(U"\U0001F3E0")
            << QStringLiteral(
                   "These characters cannot be kept in the worksheet file and will be "
                   "saved as \"?\": ") +
                   QString::fromUcs4(U"\U0001F3E0") + QStringLiteral(". Save anyway?")
            << true;
    }
    void saveAsAsksBeforeLosingCharacters() {
        QFETCH(QString, description);
        QFETCH(QString, question);
        QFETCH(bool, yes);
        box("DESC1")->setText(description);
        const QString file = path(QStringLiteral("wsheet1.txt"));
        dialogs->answerFile(file);
        // An answer is queued only where a question is expected, so the script matches what the
        // row should ask.
        if (!question.isEmpty()) {
            dialogs->answerYesNo(yes);
        }
        trigger(QStringLiteral("mnuSaveAs"));
        QStringList asked;
        for (const dwellwise::testing::DialogCall& call : dialogs->calls) {
            if (call.kind == QLatin1String("askYesNo")) {
                asked << call.title + QLatin1Char('|') + call.text;
            }
        }
        QCOMPARE(asked, question.isEmpty() ? QStringList()
                                           : QStringList{QStringLiteral("SAVE|") + question});
        // For the row without a question, yes is true as well, so the file must exist; after No it
        // must not have been created at all.
        QCOMPARE(QFile::exists(file), yes);
        QCOMPARE(dialogs->messages(), QStringList());
        QCOMPARE(box("DESC1")->text(), description);  // the window keeps what was typed
    }

    void changedDebtRatiosReachStep2() {
        // The guarded pointer turns null if the dialog is destroyed, which lets the test check
        // below that OK hides the dialog and does not delete it.
        QPointer<Form8> ratios = step1->ratioDialog();
        bool wasModal = false;
        bool found = false;
        // The driver must exist before the menu command runs, because the command does not return
        // until the modal dialog closes. Results are stored in variables and checked afterwards: a
        // failing QVERIFY in here would return from the lambda alone and could leave the dialog
        // open.
        ModalDriver driver([&](QWidget* modal) {
            wasModal = modal == ratios;
            auto* mortgage = ratios->findChild<QScrollBar*>(QStringLiteral("hsbMRATIO"));
            auto* withDebts = ratios->findChild<QScrollBar*>(QStringLiteral("hsbMDRATIO"));
            found = mortgage != nullptr && withDebts != nullptr;
            if (found) {
                mortgage->setValue(33);
                withDebts->setValue(41);
            }
            // Runs even if the scroll bars were not found, so the dialog closes and the test fails
            // on its checks rather than hanging.
            ratios->Command2_Click();  // OK
        });
        trigger(QStringLiteral("mnuChange"));
        QVERIFY(driver.acted());
        QVERIFY(wasModal);
        QVERIFY(found);
        QVERIFY(!ratios.isNull());
        QVERIFY(!ratios->isVisible());
        QCOMPARE(step1->ratios().mortgage, 33);
        QCOMPARE(step1->ratios().mortgageAndDebts, 41);

        // Step 2 opens with the standard column at 33/41.
        QString ratio1;
        QString lowEnd;
        ModalDriver step2([&](QWidget* modal) {
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lblRATIO1"))) {
                ratio1 = label->text();
            }
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lblmq"))) {
                lowEnd = label->text();
            }
            modal->close();
        });
        click(QStringLiteral("Command2"));
        QVERIFY(step2.acted());
        QCOMPARE(ratio1, QStringLiteral("33"));
        // 41% of the 5,000 income is 2,050, less the 500 of debts gives 1,550. That is lower than
        // 33% of the income, 1,650, so the figure also shows that both changed ratios arrived.
        QCOMPARE(lowEnd, QStringLiteral("$1,550.00"));
        QCOMPARE(debts(), QStringLiteral("$500.00"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // DebtRatios > Change shows the one dialog, which only hides on OK, so a
    // changed pair lasts from one use to the next until Default / Average.
    void ratiosLastAcrossUsesOfTheDialog() {
        struct Seen {
            int mortgage = 0;
            int mortgageAndDebts = 0;
            bool centred = false;
        };
        // Opens the dialog from the menu, notes what it shows, lets act change it and presses OK.
        // The values are read before act runs, so the result tells what the dialog opened with,
        // not what it was left at.
        auto useDialog = [&](const std::function<void(QWidget*)>& act) {
            Seen seen;
            ModalDriver driver([&](QWidget* modal) {
                auto* mortgage = modal->findChild<QScrollBar*>("hsbMRATIO");
                auto* mortgageAndDebts = modal->findChild<QScrollBar*>("hsbMDRATIO");
                // With the wrong window or a missing scroll bar it closes the window and leaves
                // the result at zeros, so the comparisons fail instead of the test waiting
                // forever.
                if (modal != step1->ratioDialog() || !mortgage || !mortgageAndDebts) {
                    modal->close();
                    return;
                }
                seen = {
                    mortgage->value(), mortgageAndDebts->value(),
                    modal->geometry().center() == modal->screen()->availableGeometry().center()};
                act(modal);
                modal->findChild<QPushButton*>("Command2")->click();  // OK
            });
            trigger("mnuChange");
            return seen;
        };

        Seen first = useDialog([](QWidget* dialog) {
            dialog->findChild<QScrollBar*>("hsbMRATIO")->setValue(33);
            dialog->findChild<QScrollBar*>("hsbMDRATIO")->setValue(41);
        });
        QCOMPARE(first.mortgage, 28);
        QCOMPARE(first.mortgageAndDebts, 36);
        QVERIFY(!step1->ratioDialog()->isVisible());
        QCOMPARE(step1->ratios().mortgage, 33);
        QCOMPARE(step1->ratios().mortgageAndDebts, 41);

        // Changes nothing: this use exists to see that the dialog opens with the 33 and 41 set
        // before, and that it is centred again when shown a second time.
        Seen second = useDialog([](QWidget*) {});
        QCOMPARE(second.mortgage, 33);
        QCOMPARE(second.mortgageAndDebts, 41);
        QVERIFY(second.centred);

        useDialog([](QWidget* dialog) {
            dialog->findChild<QPushButton*>("Command1")->click();  // Default / Average
        });
        // The button alone changes what the dialog shows; useDialog() then presses OK, and the
        // pair is back at 28 and 36.
        QCOMPARE(step1->ratios().mortgage, 28);
        QCOMPARE(step1->ratios().mortgageAndDebts, 36);
    }

    void windowManagerCloseIsRefused() {
        // The window manager's close arrives at the platform window.
        QCloseEvent event;
        // A new close event counts as accepted, so finding it not accepted proves that the window
        // turned it down. It is sent to the window handle because sending it to the widget would
        // skip the path a real close takes.
        QApplication::sendEvent(step1->windowHandle(), &event);
        QVERIFY(!event.isAccepted());
        QVERIFY(step1->isVisible());
    }
};

// Supplies main(), which creates the application and runs the slots. The .moc file has to be
// included after the class, because a Q_OBJECT class defined in a source file has no header for
// its generated code to include.
QTEST_MAIN(Step1WindowTest)
#include "step1_window_test.moc"
