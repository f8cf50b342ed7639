// The window stack, built the way the user builds it: the Step 1 arrow opens
// Step 2, the Step 2 arrow opens Step 3, PaymentCalculator > Open opens the
// calculator, each modal over the window beneath. What every back, close and
// exit command closes, and in which order; SaveAs and About from every window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "window_test.h"
#include "worksheet/worksheet.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// A window of the stack above the Step 1 window.
struct Level {
    // Object name of the window as given in the stack path, such as "form3". The lists of closed
    // and open windows are compared by this name.
    QString name;
    // A QPointer turns null when the widget is destroyed, so a test can still ask about a window
    // whose command has already ended.
    QPointer<QWidget> window;
    // Once the windows above it were gone and their commands had returned:
    bool openOnReturn = false;
    // Stays false, like the two flags on the keyboard and focus below, for a window that the
    // tested command closed, because openFrom fills those in only for windows still open.
    bool activeModalOnReturn = false;
    // The control that had the focus when the window above was opened.
    QPointer<QWidget> focusBeforeAbove;
    // Once back on top: it took the keyboard, with the focus where it was.
    bool inFrontOnReturn = false;
    // Compared with focusBeforeAbove, so it holds only if the very same control has the focus
    // again, not just some control of the window.
    bool sameFocusOnReturn = false;
};

// The command of the window beneath that opens `name`.
void OpenAbove(QWidget* below, const QString& name) {
    // The names are the windows' object names. Whatever is neither form3 nor form4 is taken for
    // the calculator, so a new kind of window in a path needs its own branch here.
    if (name == QLatin1String("form3")) {
        Click(below, "Command2");  // Step 1's arrow, after the Step 2 computation
    } else if (name == QLatin1String("form4")) {
        Click(below, "Command1");  // Step 2's arrow
    } else {
        Trigger(below, "mnuRun");  // PaymentCalculator > Open
    }
}

}  // namespace

// Each test names a stack as a path of object names, lets openStack build it, and runs its command
// in a callback on the top window. The callback copies what it sees into local variables, and the
// comparisons follow once openStack has returned. Checks made inside the callback would, on
// failure, leave only the lambda while the modal windows were still up.
class WindowStackTest : public WindowTest {
    Q_OBJECT

  private:
    // Made anew by init for each data row, so the recorded order and the recording flag, which
    // openFrom switches off, start fresh.
    std::unique_ptr<CloseRecorder> closed;
    // Entry i belongs to path[i]. The Step 1 window is not part of a path and has no entry, so its
    // visibility and focus are tracked separately.
    QList<Level> levels;
    // Collected as text because the stack is built inside nested callbacks. Each test compares the
    // list with an empty one after openStack returns and before it looks at other results.
    QStringList problems;  // what went wrong while the stack was built
    QPointer<QWidget> step1FocusBeforeAbove;

    // Opens `path` one window above another from the Step 1 window and runs
    // `atTop` on the top window while all of them are up. Each window still
    // open once the windows above it have returned is then closed by the
    // test; close events stop being recorded from that moment.
    void openStack(const QStringList& path, const std::function<void(QWidget*)>& atTop) {
        // An earlier stack's entries would shift the indexes, since openFrom counts on levels
        // holding exactly one entry for each window opened so far.
        levels.clear();
        problems.clear();
        openFrom(step1.get(), path, 0, atTop);
    }

    // Opens path[index] over `below` and calls itself for the rest from inside that window's modal
    // callback. For {"form3", "form4"}, index 0 opens form3 over Step 1, index 1 opens form4 over
    // form3, and index 2 runs atTop on form4. The calls then return from the top down, each noting
    // what became of its own window.
    void openFrom(QWidget* below, const QStringList& path, int index,
                  const std::function<void(QWidget*)>& atTop) {
        // The path is used up, so `below` is the top window. With an empty path this holds at once
        // and atTop gets the Step 1 window.
        if (index == path.size()) {
            atTop(below);
            return;
        }
        const QString name = path[index];
        // Has to exist before OpenAbove is called, because the window it acts on appears while
        // that command is still running.
        ModalDriver driver(
            [&](QWidget* modal) {
                // The control of the window beneath that opened this one.
                if (index > 0) {
                    // The window beneath was entered one level earlier, hence index - 1. It is
                    // read before the rest of the stack opens, as focusWidget() then still names
                    // the control last focused in `below`.
                    levels[index - 1].focusBeforeAbove = below->focusWidget();
                } else {
                    step1FocusBeforeAbove = below->focusWidget();
                }
                // Both the name and the parent must match. A wrong window is closed so that the
                // modal command can return, and it gets no entry, so levels ends up shorter than
                // the path and the problem is reported.
                if (modal->objectName() != name || modal->parentWidget() != below) {
                    problems << QStringLiteral("%1 opened in place of %2 over %3")
                                    .arg(modal->objectName(), name, below->objectName());
                    modal->close();
                    return;
                }
                Level opened;
                opened.name = name;
                opened.window = modal;
                // Appended before going deeper, so that this entry lands at position `index` and
                // the window above finds it at its own index - 1.
                levels.append(opened);
                // Watched before atTop runs, so a close caused by the tested command is recorded
                // under the path's name.
                closed->watch(modal, name);
                openFrom(modal, path, index + 1, atTop);
                // Looked up only after the nested call, whose appends may move the list's storage
                // and would leave an earlier reference dangling. The use of `modal` from here on
                // relies on a closed window staying alive until the command that opened it
                // returns.
                Level& level = levels[index];
                // Read before the test closes anything itself, so false means that the tested
                // command closed this window.
                level.openOnReturn = modal->isVisible();
                level.activeModalOnReturn = QApplication::activeModalWidget() == modal;
                // A window that is already closed cannot come back to the front, and waiting for
                // it would cost the full two seconds per level.
                if (level.openOnReturn) {
                    // The window's activation comes back through the window
                    // system's events, later on a busy machine: a while is
                    // given for it, and a focus that never returns still fails.
                    const QPointer<QWidget> before = level.focusBeforeAbove;
                    // What it finds is read below, after the wait.
                    static_cast<void>(QTest::qWaitFor(
                        [&] { return InFront(modal) && QApplication::focusWidget() == before; },
                        2000));
                    // Fetched by index again, because the wait has processed events since the
                    // first reference was taken.
                    Level& back = levels[index];
                    back.inFrontOnReturn = InFront(modal);
                    back.sameFocusOnReturn = QApplication::focusWidget() == before;
                }
                if (modal->isVisible()) {
                    // Switched off first, so that the test's own tidying up does not appear among
                    // the command's closes. It stays off for the windows further down, which are
                    // closed the same way.
                    closed->recording = false;
                    modal->close();
                }
            },
            below);
        OpenAbove(below, name);
        // Without this entry, a command that opens nothing would leave atTop uncalled and the test
        // would go on with its initial values.
        if (!driver.acted()) {
            problems << name + QStringLiteral(" did not open");
        }
    }

    // The windows still open once the command's windows have returned,
    // Step 1 first.
    QStringList stillOpen() const {
        QStringList open;
        if (step1->isVisible()) {
            open << QStringLiteral("form2");
        }
        // Uses the flag noted on return, not the present visibility, because openFrom has closed
        // the remaining windows by the time this is called. Step 1 is not closed there and can be
        // asked directly.
        for (const Level& level : levels) {
            if (level.openOnReturn) {
                open << level.name;
            }
        }
        return open;
    }

    static QByteArray read(const QString& file) {
        QFile in(file);
        // A file that cannot be opened gives a marker text, which keeps it distinct from a file
        // that exists but is empty.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(no file)");
    }

  private slots:
    void initTestCase() { SetUpApplication(); }

    void init() {
        openStepOne();
        closed = std::make_unique<CloseRecorder>();
        // Step 1 and its ratio dialog exist before any stack is built, so they are watched here.
        // The windows above are added as openFrom meets them.
        closed->watch(step1.get(), QStringLiteral("form2"));
        closed->watch(step1->ratioDialog(), QStringLiteral("Form8"));
    }

    void cleanup() {
        levels.clear();
        closeStepOne();
        // Released after Step 1 is closed, so the recorder is still there while the windows it
        // watches go away.
        closed.reset();
    }

    // Expected order in each row: the ratio dialog first, then the stack from the top down, and
    // Step 1 last. The stack form3, form4, form6 therefore gives Form8, form6, form4, form3,
    // form2.
    void exitAnsweredYesClosesTopDown_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("closes");
        const QStringList step2{"form3"};
        const QStringList step3{"form3", "form4"};
        QTest::newRow("Step 1 Exit button")
            << QStringList() << "Command3" << QStringList{"Form8", "form2"};
        QTest::newRow("Step 1 File > Exit")
            << QStringList() << "mnuexit" << QStringList{"Form8", "form2"};
        QTest::newRow("Step 2 Exit button")
            << step2 << "Command3" << QStringList{"Form8", "form3", "form2"};
        QTest::newRow("Step 2 File > Exit")
            << step2 << "mnuexit" << QStringList{"Form8", "form3", "form2"};
        QTest::newRow("Step 3 Exit button")
            << step3 << "Command4" << QStringList{"Form8", "form4", "form3", "form2"};
        QTest::newRow("Step 3 File > Exit")
            << step3 << "mnuexit" << QStringList{"Form8", "form4", "form3", "form2"};
        QTest::newRow("calculator over Step 3")
            << QStringList{"form3", "form4", "form6"} << "mnuexit"
            << QStringList{"Form8", "form6", "form4", "form3", "form2"};
        QTest::newRow("calculator over Step 2") << QStringList{"form3", "form6"} << "mnuexit"
                                                << QStringList{"Form8", "form6", "form3", "form2"};
        QTest::newRow("calculator over Step 1")
            << QStringList{"form6"} << "mnuexit" << QStringList{"Form8", "form6", "form2"};
    }
    void exitAnsweredYesClosesTopDown() {
        QFETCH(QStringList, stack);
        QFETCH(QString, command);
        QFETCH(QStringList, closes);
        QStringList closedByCommand;
        openStack(stack, [&](QWidget* top) {
            // The answer is set before the command, which asks its question while it runs.
            dialogs->answerYesNo(true);
            Give(top, command);
            // Copied as soon as the command returns, while the nested calls are still active.
            // Comparing it with the final order shows that the command itself closed the windows,
            // not the unwinding of the loops.
            closedByCommand = closed->order;
        });
        QCOMPARE(problems, QStringList());
        QCOMPARE(closedByCommand, closes);
        QCOMPARE(closed->order, closes);  // and nothing more while the loops ended
        QCOMPARE(stillOpen(), QStringList());
        QVERIFY(!step1->ratioDialog()->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // One question for the whole exit, however many windows close: the windows beneath must
        // not ask again.
        QCOMPARE(dialogs->calls.size(), 1);
        QCOMPARE(dialogs->calls.first().kind, QStringLiteral("askYesNo"));
    }

    // Same stacks and commands as for the answer yes. The `closes` column is filled as well but
    // not fetched, since nothing may close.
    void exitAnsweredNoChangesNothing_data() { exitAnsweredYesClosesTopDown_data(); }
    void exitAnsweredNoChangesNothing() {
        QFETCH(QStringList, stack);
        QFETCH(QString, command);
        // Makes the worksheet differ from the built-in one, so a reset to the defaults would show
        // up in the comparison at the end.
        step1->findChild<QLineEdit*>(QStringLiteral("DESC6"))->setText(QStringLiteral("Gym"));
        const Worksheet before = *step1->worksheet();
        QStringList closedByCommand;
        QStringList openAfterCommand;
        bool topStillModal = false;
        openStack(stack, [&](QWidget* top) {
            dialogs->answerYesNo(false);
            Give(top, command);
            // Gives a close that was only queued by the command the chance to happen before the
            // windows are counted.
            QCoreApplication::processEvents();
            closedByCommand = closed->order;
            if (step1->isVisible()) {
                openAfterCommand << QStringLiteral("form2");
            }
            for (const Level& level : levels) {
                // Asks the windows directly, because openOnReturn is not filled in until the stack
                // unwinds, which is after this point.
                if (level.window && level.window->isVisible()) {
                    openAfterCommand << level.name;
                }
            }
            // The Step 1 window alone is not modal.
            topStillModal = QApplication::activeModalWidget() == (stack.isEmpty() ? nullptr : top);
        });
        QCOMPARE(problems, QStringList());
        QCOMPARE(closedByCommand, QStringList());
        // Every window is still up, from the bottom: for the stack form3, form4 the list is form2,
        // form3, form4.
        QCOMPARE(openAfterCommand, QStringList{"form2"} + stack);
        QVERIFY(topStillModal);
        QCOMPARE(dialogs->calls.size(), 1);
        QCOMPARE(dialogs->calls.first().kind, QStringLiteral("askYesNo"));
        QCOMPARE(dialogs->calls.first().title, QStringLiteral("Have You Saved Your Worksheet?"));
        QCOMPARE(dialogs->calls.first().text,
                 QStringLiteral("Are You Sure You Want To Exit This Program?"));
        QCOMPARE(*step1->worksheet(), before);
    }

    // The windows closing take the focus from a box holding a refused
    // amount; that is not the user leaving it.
    void exitWithARefusedAmountInFocusShowsNoEntryMessage_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("closes");
        QTest::newRow("Step 1") << QStringList() << "TXTPMT2" << QStringList{"Form8", "form2"};
        QTest::newRow("calculator over Step 3")
            << QStringList{"form3", "form4", "form6"} << "TXTMORT"
            << QStringList{"Form8", "form6", "form4", "form3", "form2"};
    }
    void exitWithARefusedAmountInFocusShowsNoEntryMessage() {
        QFETCH(QStringList, stack);
        QFETCH(QString, amount);
        QFETCH(QStringList, closes);
        openStack(stack, [&](QWidget* top) {
            auto* box = control<QLineEdit>(amount, top);
            box->setFocus();
            // Letters are no amount, so the box holds a refused entry at the moment the closing
            // windows take its focus away.
            QTest::keyClicks(box, QStringLiteral("abc"));
            dialogs->answerYesNo(true);
            Trigger(top, "mnuexit");
            QCoreApplication::processEvents();
        });
        QCoreApplication::processEvents();
        QCOMPARE(problems, QStringList());
        QCOMPARE(closed->order, closes);
        QCOMPARE(stillOpen(), QStringList());
        // Looks at the messages and not at all calls, because the exit question is itself a
        // recorded call.
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void backAndCloseCommands_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("closes");
        QTest::addColumn<QString>("returnsTo");
        const QStringList step2{"form3"};
        const QStringList step3{"form3", "form4"};
        const QStringList full{"form3", "form4", "form6"};
        // With Step 2 alone on the stack, the windows closed are the whole stack, so step2 serves
        // for both columns.
        QTest::newRow("Step 2 back arrow") << step2 << "Command2" << step2 << "form2";
        QTest::newRow("Step 2 File > Close") << step2 << "mnuClose" << step2 << "form2";
        QTest::newRow("Step 2 Edit > Worksheet") << step2 << "mnuworksheet" << step2 << "form2";
        QTest::newRow("Step 2 close box") << step2 << "close box" << step2 << "form2";
        QTest::newRow("Step 3 back arrow")
            << step3 << "Command3" << QStringList{"form4"} << "form3";
        QTest::newRow("Step 3 File > Close")
            << step3 << "mnuClose" << QStringList{"form4"} << "form3";
        QTest::newRow("Step 3 close box")
            << step3 << "close box" << QStringList{"form4"} << "form3";
        // The one command here that closes two windows: it goes past Step 2 straight back to the
        // worksheet, closing the upper window first.
        QTest::newRow("Step 3 Edit > Worksheet")
            << step3 << "mnuworksheet" << QStringList{"form4", "form3"} << "form2";
        QTest::newRow("calculator back over Step 1")
            << QStringList{"form6"} << "Command3" << QStringList{"form6"} << "form2";
        QTest::newRow("calculator File > Close over Step 2")
            << QStringList{"form3", "form6"} << "mnuClose" << QStringList{"form6"} << "form3";
        QTest::newRow("calculator back over Step 3")
            << full << "Command3" << QStringList{"form6"} << "form4";
        QTest::newRow("calculator close box over Step 3")
            << full << "close box" << QStringList{"form6"} << "form4";
    }
    void backAndCloseCommands() {
        QFETCH(QStringList, stack);
        QFETCH(QString, command);
        QFETCH(QStringList, closes);
        QFETCH(QString, returnsTo);
        QStringList closedByCommand;
        openStack(stack, [&](QWidget* top) {
            Give(top, command);
            closedByCommand = closed->order;
        });
        QCOMPARE(problems, QStringList());
        QCOMPARE(closedByCommand, closes);
        // Recording stopped when the test closed the first window left open.
        QCOMPARE(closed->order, closes);
        // The windows up to and including the one returned to. For form4 in form3, form4, form6
        // the index is 1, so first(2) keeps form3 and form4. For form2, which is never in a stack,
        // indexOf gives -1 and first(0) leaves only Step 1.
        const QStringList below = QStringList{"form2"} + stack.first(stack.indexOf(returnsTo) + 1);
        QCOMPARE(stillOpen(), below);
        // The window returned to takes the keyboard again, with the focus on
        // the control that had it, also when two windows closed at once.
        for (const Level& level : levels) {
            // No entry matches when the return is to Step 1. That case is checked after the loop.
            if (level.name == returnsTo) {
                QVERIFY2(level.activeModalOnReturn, qPrintable(returnsTo));
                QVERIFY2(level.inFrontOnReturn, qPrintable(returnsTo));
                QVERIFY2(level.sameFocusOnReturn, qPrintable(returnsTo));
            }
        }
        if (returnsTo == QLatin1String("form2")) {
            QVERIFY(InFront(step1.get()));
            QCOMPARE(QApplication::focusWidget(), step1FocusBeforeAbove.data());
        }
        QVERIFY(!step1->ratioDialog()->isVisible());
        // Unlike the exit commands, going back or closing a single window asks nothing and reports
        // nothing.
        QVERIFY(dialogs->calls.isEmpty());
    }

    // Enter and the keypad's Enter press the button that has the focus, on
    // the step windows and the calculator, as Space does.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        const QStringList step2{"form3"};
        const QStringList step3{"form3", "form4"};
        const QStringList calculator{"form6"};
        QTest::newRow("Step 1 Calculate Total") << QStringList() << "Command1" << false;
        QTest::newRow("Step 1 arrow, keypad") << QStringList() << "Command2" << true;
        QTest::newRow("Step 1 Exit") << QStringList() << "Command3" << false;
        QTest::newRow("Step 2 arrow") << step2 << "Command1" << false;
        QTest::newRow("Step 2 back arrow, keypad") << step2 << "Command2" << true;
        QTest::newRow("Step 2 Exit, keypad") << step2 << "Command3" << true;
        QTest::newRow("Step 3 Calculate") << step3 << "Command1" << false;
        QTest::newRow("Step 3 Recalculate, keypad") << step3 << "Command2" << true;
        QTest::newRow("Step 3 back arrow") << step3 << "Command3" << false;
        QTest::newRow("Step 3 Exit") << step3 << "Command4" << false;
        QTest::newRow("calculator CALCULATE, keypad") << calculator << "Command1" << true;
        QTest::newRow("calculator back arrow") << calculator << "Command3" << false;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QStringList, stack);
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        // Minus one means that the key was never sent, as opposed to 0 for a key that did not
        // click the button.
        int pressed = -1;
        const auto press = [&](QWidget* top) {
            auto* target = top->findChild<QPushButton*>(button);
            QVERIFY(target != nullptr);
            target->setFocus(Qt::TabFocusReason);
            QSignalSpy clicked(target, &QAbstractButton::clicked);
            // Recognised by its caption, because the object name differs: Exit is Command3 on Step
            // 1 and Step 2 but Command4 on Step 3. The answer no keeps the windows open.
            if (target->text() == QLatin1String("Exit")) {
                dialogs->answerYesNo(false);
            }
            // A window the button opens is closed again.
            ModalDriver driver([](QWidget* opened) { opened->close(); }, top);
            // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter with the
            // keypad modifier, so both have to be tried.
            QTest::keyClick(target, keypad ? Qt::Key_Enter : Qt::Key_Return,
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
            pressed = static_cast<int>(clicked.count());
        };
        if (stack.isEmpty()) {
            press(step1.get());
        } else {
            openStack(stack, press);
        }
        QCOMPARE(problems, QStringList());
        QCOMPARE(pressed, 1);
    }

    void saveAsWritesTheStepOneWorksheet_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<bool>("edited");
        const QList<QPair<const char*, QStringList>> stacks = {
            {"Step 2", {"form3"}},
            {"Step 3", {"form3", "form4"}},
            {"calculator over Step 1", {"form6"}},
            {"calculator over Step 3", {"form3", "form4", "form6"}},
        };
        // Each stack yields two rows, one with the built-in worksheet and one edited, so the four
        // stacks give eight rows.
        for (const auto& [name, stack] : stacks) {
            QTest::addRow("%s, built-in worksheet", name) << stack << false;
            QTest::addRow("%s, edited worksheet", name) << stack << true;
        }
    }
    void saveAsWritesTheStepOneWorksheet() {
        QFETCH(QStringList, stack);
        QFETCH(bool, edited);
        if (edited) {
            Worksheet sheet = DefaultWorksheet();
            sheet.income = "6000";
            // Quotes and commas in the descriptions exercise the file's separators, and index 15
            // reaches the last of the sixteen lines.
            sheet.lines[5] = {"Gym \"Flex\", monthly", "20"};
            sheet.lines[15] = {"Last, line", "1.5"};
            step1->setWorksheet(sheet);
        }
        // Step 1 saves first, and its file is the reference that the save from the upper window
        // must match byte for byte.
        const QString reference = path(QStringLiteral("step1.txt"));
        dialogs->answerFile(reference);
        Trigger(step1.get(), "mnuSaveAs");
        // Checked both ways: the untouched worksheet must give the built-in file, and the edited
        // one must not, which shows that the edits really reached the reference.
        QCOMPARE(read(reference) == kBuiltInWorksheetFile, !edited);

        const QString saved = path(QStringLiteral("wsheet1.txt"));
        QWidget* savedFrom = nullptr;
        openStack(stack, [&](QWidget* top) {
            savedFrom = top;
            dialogs->answerFile(saved);
            Trigger(top, "mnuSaveAs");
        });
        QCOMPARE(problems, QStringList());
        // A save from Step 1 itself would only compare that window's output with its own.
        QVERIFY(savedFrom != step1.get());
        QCOMPARE(read(saved), read(reference));
        // One call for the reference and one for the save under test, which is therefore the last.
        QCOMPARE(dialogs->calls.size(), 2);
        const DialogCall& asked = dialogs->calls.last();
        QCOMPARE(asked.kind, QStringLiteral("chooseSaveFile"));
        QCOMPARE(asked.request.title, QStringLiteral("Save File As"));
        QCOMPARE(asked.request.filterName, QStringLiteral("TEXTFILE(*.txt)"));
        QCOMPARE(asked.request.filterPattern, QStringLiteral("wsheet1.txt"));
        QCOMPARE(asked.request.defaultSuffix, QStringLiteral("txt"));
        QVERIFY(asked.request.acceptFile);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    void aboutOpensModalOverEachWindow_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("Step 1") << QStringList();
        QTest::newRow("Step 2") << QStringList{"form3"};
        QTest::newRow("Step 3") << QStringList{"form3", "form4"};
        QTest::newRow("calculator over Step 1") << QStringList{"form6"};
        QTest::newRow("calculator over Step 3") << QStringList{"form3", "form4", "form6"};
    }
    void aboutOpensModalOverEachWindow() {
        QFETCH(QStringList, stack);
        struct Seen {
            QPointer<QWidget> about;  // gone once closed
            QString title;
            bool overTop = false;
            bool modal = false;
            bool topVisibleAfter = false;
            bool topModalAfter = false;
            bool aboutGone = false;
        } seen;
        openStack(stack, [&](QWidget* top) {
            ModalDriver driver(
                [&](QWidget* modal) {
                    seen.about = modal;
                    seen.title = modal->windowTitle();
                    seen.overTop = modal->parentWidget() == top;
                    seen.modal = modal->isModal();
                    // If the button is missing, the box is closed directly, since the command that
                    // opened it would otherwise not return.
                    if (auto* ok = modal->findChild<QPushButton*>("Command1")) {
                        QTest::mouseClick(ok, Qt::LeftButton);
                    } else {
                        modal->close();
                    }
                },
                top);
            Trigger(top, "mnuAbout");
            seen.topVisibleAfter = top->isVisible();
            // Step 1 on its own is not modal, so with an empty stack no modal window may remain.
            seen.topModalAfter =
                QApplication::activeModalWidget() == (stack.isEmpty() ? nullptr : top);
            // Read after the command has returned: the box must be destroyed by then, not merely
            // hidden.
            seen.aboutGone = seen.about.isNull();
        });
        QCOMPARE(problems, QStringList());
        QCOMPARE(seen.title, QStringLiteral("About"));
        QVERIFY(seen.overTop);
        QVERIFY(seen.modal);
        QVERIFY(seen.topVisibleAfter);
        QVERIFY(seen.topModalAfter);
        QVERIFY(seen.aboutGone);
        QVERIFY(dialogs->calls.isEmpty());
    }
};

QTEST_MAIN(WindowStackTest)
#include "window_stack_test.moc"
