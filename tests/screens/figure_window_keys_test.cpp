// The keys of the figure windows' tables and what File > Export CSV...
// suggests: Tab and Shift+Tab leave every table, the arrows move in it,
// Ctrl+A and Ctrl+C copy it as a spreadsheet takes it; What If reads out the
// values it used before its tables; the suggested file name says what the
// file holds.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <optional>
#include <utility>

#include "core/loan_schedule.h"
#include "screens/schedule/loan_schedule_window.h"
#include "screens/what_if/what_if_window.h"
#include "window_kit/table_keys.h"
#include "window_kit/table_keys_testing.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

using Cells = QList<std::pair<int, int>>;

// Picks the window a data row opens. The tests that take it switch on it to call MakeSchedule or
// MakeWhatIf.
enum class Window { Schedule, WhatIf };

// The rate is counted in eighths of a percent: 48 is 6%, 45 is 5.625%. The amount is passed as
// text, so a row can give "1500.50" as it would be typed.
std::unique_ptr<QDialog> MakeSchedule(QWidget* opener, Dialogs& dialogs, const char* amount,
                                      int aprEighths, int years) {
    PaidScheduleRequest request;
    request.loan.amount = amount;
    request.loan.aprEighths = aprEighths;
    request.loan.years = years;
    return std::make_unique<LoanScheduleWindow>(opener, dialogs, request,
                                                QStringLiteral("Loan Schedule"));
}

// Starts from the default worksheet and replaces the income, so a test depends on the figures it
// passes and the defaults for the rest. Passing {} for the ratios leaves them at the type's own
// defaults.
std::unique_ptr<QDialog> MakeWhatIf(QWidget* opener, Dialogs& dialogs, const char* income,
                                    DebtRatios ratios) {
    WhatIfRequest request;
    request.sheet = DefaultWorksheet();
    request.sheet.income = income;
    request.ratios = ratios;
    request.hoa = "150";
    return std::make_unique<WhatIfWindow>(opener, dialogs, request);
}

// A row of what the view shows: its headings, or the texts of one row.
QString ShownLine(const QAbstractItemView* view, int row) {
    // Any negative row stands for the headings; the tests pass -1.
    QStringList fields;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        // A heading broken onto lines reads as one line.
        fields << (row < 0 ? view->model()
                                 ->headerData(column, Qt::Horizontal)
                                 .toString()
                                 .replace(QLatin1Char('\n'), QLatin1Char(' '))
                           : view->model()->index(row, column).data().toString());
    }
    // Joined by tabs like the copied text, so a line from the clipboard can be compared with this
    // one directly.
    return fields.join(QLatin1Char('\t'));
}

}  // namespace

// Lets Window be a test data column, for addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside any namespace, and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(Window)

class FigureWindowKeysTest : public WindowTest {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpApplication(); }
    // Qt Test runs init and cleanup around each data row as well as around each plain test, so
    // step1 and dialogs are set up anew before a row uses them.
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    // Each cell is a (row, column) pair into the two by three table built in the test. The
    // headings come first, and every line, the last included, ends in a line break.
    void copiedCellsAsSpreadsheetsTakeThem_data() {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one cell") << Cells{{0, 1}} << "Payment\n$300.00\n";
        QTest::newRow("a whole row, with every heading")
            << Cells{{1, 0}, {1, 1}, {1, 2}}
            << "Creditor\tPayment\tNote\nVisa\t$50.00\tline one line two\n";
        // Row 1 is handed over before row 0, yet $300.00 from row 0 has to come out first.
        QTest::newRow("rows in the table's order, whatever the order chosen")
            << Cells{{1, 1}, {0, 1}} << "Payment\n$300.00\n$50.00\n";
        // Rows 0 and 1 and columns 0 and 2 are in use, so the text is a two by two block. Column 1
        // holds no chosen cell and is left out, heading and all; (0, 2) and (1, 0) come out empty.
        QTest::newRow("cells apart: the ones between stay empty")
            << Cells{{0, 0}, {1, 2}} << "Creditor\tNote\nCar Payment\t\n\tline one line two\n";
        // An empty choice gives empty text, without even a heading line.
        QTest::newRow("nothing selected") << Cells{} << "";
    }
    void copiedCellsAsSpreadsheetsTakeThem() {
        QFETCH(Cells, cells);
        QFETCH(QString, expected);
        QStandardItemModel model(2, 3);
        model.setHorizontalHeaderLabels({"Creditor", "Payment", "Note"});
        // The model takes ownership of the items, so they are not deleted here.
        model.setItem(0, 0, new QStandardItem("Car Payment"));
        model.setItem(0, 1, new QStandardItem("$300.00"));
        model.setItem(1, 0, new QStandardItem("Visa"));
        model.setItem(1, 1, new QStandardItem("$50.00"));
        // A tab or a line break would start a new cell or row.
        model.setItem(1, 2, new QStandardItem("line one\tline\ntwo"));
        // Kept in the order the row lists them, so that putting them in table order is left to
        // TabSeparatedCells.
        QModelIndexList indexes;
        for (const auto& [row, column] : cells) {
            indexes << model.index(row, column);
        }
        QCOMPARE(TabSeparatedCells(model, indexes), expected);
    }

    // The section is the index of the tab that holds the table; it matters just for a window that
    // has tabSections.
    void everyTableKeys_data() {
        QTest::addColumn<Window>("kind");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("table");
        QTest::newRow("schedule") << Window::Schedule << 0 << "tblSchedule";
        QTest::newRow("debts to clear") << Window::WhatIf << 0 << "tblDebts";
        QTest::newRow("scenarios") << Window::WhatIf << 1 << "tblGrid";
        QTest::newRow("guidelines") << Window::WhatIf << 1 << "tblGuidelines";
        QTest::newRow("full monthly cost") << Window::WhatIf << 2 << "tblFullCost";
    }
    void everyTableKeys() {
        QFETCH(Window, kind);
        QFETCH(int, section);
        QFETCH(QString, table);
        std::unique_ptr<QDialog> window =
            kind == Window::Schedule ? MakeSchedule(step1.get(), *dialogs, "200000", 48, 30)
                                     : MakeWhatIf(step1.get(), *dialogs, "5000", {});
        // The tab is chosen before the window is shown and the table focused, since a widget on a
        // hidden page cannot take the keyboard focus.
        if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSections"))) {
            tabs->setCurrentIndex(section);
        }
        window->show();
        window->activateWindow();
        // Keyboard focus needs an active window, so no key is sent until this has come about.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* view = window->findChild<QAbstractItemView*>(table);
        QVERIFY(view != nullptr);
        const QModelIndex first = view->model()->index(0, 0);
        // With a single row the Down key would have nowhere to go, and the check on it would prove
        // nothing.
        QVERIFY(view->model()->rowCount() > 1);
        // Resets both the focus and the current cell, since the keys tried below may move either
        // one.
        const auto focusFirstCell = [&] {
            view->setFocus(Qt::OtherFocusReason);
            view->setCurrentIndex(first);
        };

        focusFirstCell();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 1);
        QCOMPARE(FocusName(), table);

        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                             std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            focusFirstCell();
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QVERIFY2(FocusName() != table, key == Qt::Key_Tab ? "Tab stays in the table"
                                                              : "Shift+Tab stays in the table");
            // Not walked on to the next cell, nor to the last row.
            QCOMPARE(view->currentIndex(), first);
        }

        focusFirstCell();
        // Emptied first, so that text copied for an earlier row cannot pass for this one's.
        QApplication::clipboard()->clear();
        QTest::keySequence(view, QKeySequence::SelectAll);
        QTest::keySequence(view, QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        // One line of headings, one per row, and the empty piece that split leaves after the final
        // line break: a table of 3 rows gives 5.
        QCOMPARE(lines.size(), view->model()->rowCount() + 2);  // and the end of the last row
        QCOMPARE(lines.first(), ShownLine(view, -1));
        QCOMPARE(lines.at(1), ShownLine(view, 0));
        // The last piece is the empty one, so the last row of the table is the one before it.
        QCOMPARE(lines.at(lines.size() - 2), ShownLine(view, view->model()->rowCount() - 1));
    }

    void whatIfReadsTheValuesUsedBeforeItsTables() {
        auto window = MakeWhatIf(step1.get(), *dialogs, "5000", {});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Records the widget focused on opening and then one per Tab, 21 names in all. The order
        // may wrap round; the searches below take the first place a name appears.
        QStringList order{FocusName()};
        for (int step = 0; step < 20; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << FocusName();
        }
        const qsizetype valuesUsed = order.indexOf(QStringLiteral("lblValuesUsed"));
        // Stays -1 if no table is reached, and the loop stops at the first name that starts with
        // tbl.
        qsizetype firstTable = -1;
        for (qsizetype i = 0; i < order.size() && firstTable < 0; ++i) {
            firstTable = order[i].startsWith(QStringLiteral("tbl")) ? i : -1;
        }
        // The label must be reached. A table need not be, but if one is, it has to come later:
        // positions 2 and 5 pass, 5 and 2 fail.
        QVERIFY2(valuesUsed >= 0 && (firstTable < 0 || valuesUsed < firstTable),
                 qPrintable(order.join(QStringLiteral(", "))));
    }

    // The wheel over a choice or a number box that does not have the focus
    // scrolls the window's contents and leaves the input as it was; with
    // the focus, it steps the input.
    void theWheelChangesOnlyTheInputWithTheFocus_data() {
        QTest::addColumn<Window>("kind");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("input");
        QTest::newRow("mortgage insurance") << Window::Schedule << 0 << "cboMortgageInsurance";
        QTest::newRow("first payment's month") << Window::Schedule << 0 << "cboFirstMonth";
        QTest::newRow("first payment's year") << Window::Schedule << 0 << "spnFirstYear";
        QTest::newRow("yearly extra's month") << Window::Schedule << 0 << "spnYearlyMonth";
        QTest::newRow("credit score") << Window::WhatIf << 3 << "cboCreditScore";
        QTest::newRow("VA funding fee") << Window::WhatIf << 3 << "cboVaFundingFee";
    }
    void theWheelChangesOnlyTheInputWithTheFocus() {
        QFETCH(Window, kind);
        QFETCH(int, section);
        QFETCH(QString, input);
        std::unique_ptr<QDialog> window =
            kind == Window::Schedule ? MakeSchedule(step1.get(), *dialogs, "200000", 48, 30)
                                     : MakeWhatIf(step1.get(), *dialogs, "5000", {});
        if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSections"))) {
            tabs->setCurrentIndex(section);
        }
        // Smaller than its contents, as on a small screen, so that they scroll.
        window->setMinimumSize(0, 0);
        // Shown first and then shrunk, so the small size is the one in force when the scrolling is
        // tried.
        window->show();
        window->resize(360, 240);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("scrContents"));
        auto* control = window->findChild<QWidget*>(input);
        QVERIFY(control != nullptr);
        // Brings the input into view; the events are then processed so the scroll position has
        // settled before it is read as the starting point.
        scroll->ensureWidgetVisible(control);
        QApplication::processEvents();
        // A choice gives its index and a number box its number, so one comparison serves both. An
        // input of another kind would need a branch here, as the last cast expects a QSpinBox.
        const auto value = [control] {
            if (const auto* choice = qobject_cast<QComboBox*>(control)) {
                return choice->currentIndex();
            }
            return qobject_cast<QSpinBox*>(control)->value();
        };
        const int before = value();
        // One notch, down or up.
        const auto turn = [control](int notch = -120) {
            const QPointF at(control->width() / 2.0, control->height() / 2.0);
            QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, notch),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent delivers the event before it returns, so the value and scroll position can
            // be read straight after a turn.
            QApplication::sendEvent(control, &wheel);
        };
        // Puts the focus on a widget other than the input, which may have received it when the
        // window opened.
        window->findChild<QMenuBar*>()->setFocus(Qt::OtherFocusReason);
        const int scrolledBefore = scroll->verticalScrollBar()->value();
        turn();
        QCOMPARE(value(), before);
        // The wheel must not hand the input the focus either, or the next notch would change it.
        QVERIFY(!control->hasFocus());
        // A bar already at its maximum cannot move further down, so standing there counts as well.
        QVERIFY2(scroll->verticalScrollBar()->value() > scrolledBefore ||
                     scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum(),
                 "the contents did not scroll");
        // With the focus, one way or the other (it stands at an end).
        control->setFocus(Qt::OtherFocusReason);
        turn();
        // An input at the end of its range ignores a notch that way, so the opposite one is tried
        // before calling it stuck.
        if (value() == before) {
            turn(120);
        }
        QVERIFY(value() != before);
    }

    // The middle three columns serve both windows, with the meanings noted beside them, so 28 and
    // 36 in a What If row are ratios, not a rate and a term.
    void exportSuggestsWhatTheFileHolds_data() {
        QTest::addColumn<Window>("kind");
        QTest::addColumn<QString>("amount");  // the loan, or the income
        QTest::addColumn<int>("aprEighths");  // or the mortgage ratio
        QTest::addColumn<int>("years");       // or the mortgage and debts ratio
        QTest::addColumn<QString>("expected");
        QTest::newRow("schedule") << Window::Schedule << "200000" << 48 << 30
                                  << "Loan schedule 200000 at 6% for 30 years.csv";
        // 45 eighths are 5.625%, written without rounding, and a term of one reads "year", not
        // "years".
        QTest::newRow("schedule, a fraction of a percent, one year")
            << Window::Schedule << "1500.50" << 45 << 1
            << "Loan schedule 1500.50 at 5.625% for 1 year.csv";
        QTest::newRow("what if") << Window::WhatIf << "5000" << 28 << 36
                                 << "What If for 5000 a month at 28-36.csv";
        QTest::newRow("what if, another income and guideline")
            << Window::WhatIf << "7250.75" << 31 << 43
            << "What If for 7250.75 a month at 31-43.csv";
    }
    void exportSuggestsWhatTheFileHolds() {
        QFETCH(Window, kind);
        QFETCH(QString, amount);
        QFETCH(int, aprEighths);
        QFETCH(int, years);
        QFETCH(QString, expected);
        // Both helpers take a plain character pointer, so the bytes are held in a named variable
        // that outlives the calls.
        const QByteArray text = amount.toLatin1();
        std::unique_ptr<QDialog> window =
            kind == Window::Schedule
                ? MakeSchedule(step1.get(), *dialogs, text.constData(), aprEighths, years)
                : MakeWhatIf(step1.get(), *dialogs, text.constData(), {aprEighths, years});
        // Set before the menu item is triggered, as the answer is needed during that call. An
        // empty optional is also what the real dialogs return on cancel.
        dialogs->answerFile(std::nullopt);
        Trigger(window.get(), QStringLiteral("mnuExportCsv"));
        // A failed comparison leaves the test, so first() below is not reached with an empty list.
        QCOMPARE(dialogs->calls.size(), 1);
        QCOMPARE(dialogs->calls.first().kind, QStringLiteral("chooseSaveFile"));
        QCOMPARE(dialogs->calls.first().request.suggestedName, expected);
    }
};

QTEST_MAIN(FigureWindowKeysTest)
#include "figure_window_keys_test.moc"
