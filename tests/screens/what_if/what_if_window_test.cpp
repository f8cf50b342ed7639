// The What If window, opened from Step 2 and from Step 3 through What If >
// Compare..., with scripted dialogs.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/home_prices.h"
#include "core/what_if/what_if_comparison.h"
#include "core/what_if/what_if_csv.h"
#include "fake_dialogs.h"
#include "modal_driver.h"
#include "numbers/number_format.h"
#include "screens/feature_windows.h"
#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/what_if/what_if_report.h"
#include "screens/what_if/what_if_window.h"
#include "shown_messages.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

QString Cell(const QWidget* window, const char* table, int row, int column) {
    auto* view = window->findChild<QTableWidget*>(QLatin1String(table));
    if (view == nullptr || view->item(row, column) == nullptr) {
        return QStringLiteral("<none>");
    }
    return view->item(row, column)->text();
}

int Rows(const QWidget* window, const char* table) {
    auto* view = window->findChild<QTableWidget*>(QLatin1String(table));
    return view != nullptr ? view->rowCount() : -1;
}

// The row of `table` whose first cell reads `name`; -1 where none does.
int RowNamed(const QWidget* window, const char* table, const QString& name) {
    for (int r = 0; r < Rows(window, table); ++r) {
        if (Cell(window, table, r, 0) == name) {
            return r;
        }
    }
    return -1;
}

// The loan programs' schedules asked for, with the request each was solved for.
std::vector<std::pair<ProgramRow, WhatIfRequest>>& ScheduleAsks() {
    static std::vector<std::pair<ProgramRow, WhatIfRequest>> asks;
    return asks;
}

// A loan program's figure as the section's table shows it: the row named
// `figure`, the program's column (1 = conventional 28/36 ... 5 = VA).
QString ProgramCell(const QWidget* window, const QString& figure, int program) {
    return Cell(window, "tblLoanPrograms", RowNamed(window, "tblLoanPrograms", figure), program);
}

// Each program's figure in the row named `figure`.
QStringList ProgramFigures(const QWidget* window, const QString& figure) {
    QStringList cells;
    for (int program = 1; program <= 5; ++program) {
        cells << ProgramCell(window, figure, program);
    }
    return cells;
}

bool OutputsOn(const QWidget* window) {
    return window->findChild<QAction*>(QStringLiteral("mnuExportCsv"))->isEnabled() &&
           window->findChild<QAction*>(QStringLiteral("mnuprint"))->isEnabled();
}

// Replaces what a box holds with `text`, typed key by key.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The fields of one CSV record, quoted fields read as RFC 4180 writes them.
QStringList CsvFields(const QString& record) {
    QStringList fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QChar c = record[i];
        if (quoted && c == QLatin1Char('"') && i + 1 < record.size() &&
            record[i + 1] == QLatin1Char('"')) {
            fields.last() += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char(',')) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// What the window showed while it was up.
struct Seen {
    bool opened = false;
    QString valuesUsed, rangeNow, plan;
    int debtRows = 0;
    QString firstDebt;  // the lowest price with line 1 cleared
    QString markedCell;
    QString guidelinePayments;
};

}  // namespace

class WhatIfWindowTest : public WindowTest {
    Q_OBJECT

    // Chooses What If > Compare... on `opener` and, while the window is up,
    // reads it, runs `act` on it and closes it with Escape. The sections
    // not in view are read as they are once the window has painted its
    // first frame, without being shown.
    Seen compare(QWidget* opener, const std::function<void(WhatIfWindow*)>& act = {}) {
        Seen seen;
        ModalDriver driver(As<WhatIfWindow>([&](WhatIfWindow* window) {
            seen.opened = true;
            // A grid never filled shows as no marked cell.
            (void)QTest::qWaitFor([window] { return Rows(window, "tblGrid") > 0; });
            const QStringList shown =
                ShownTexts(window, {"lblValuesUsed", "lblRangeNow", "lblPlan"});
            seen.valuesUsed = shown.at(0);
            seen.rangeNow = shown.at(1);
            seen.plan = shown.at(2);
            seen.debtRows = Rows(window, "tblDebts");
            seen.firstDebt = Cell(window, "tblDebts", 0, 5);
            auto* grid = window->findChild<QTableWidget*>(QStringLiteral("tblGrid"));
            for (int r = 0; r < grid->rowCount(); ++r) {
                for (int c = 0; c < grid->columnCount(); ++c) {
                    if (grid->item(r, c)->font().bold()) {
                        seen.markedCell = grid->item(r, 0)->text() + QLatin1Char('|') +
                                          grid->horizontalHeaderItem(c)->text() + QLatin1Char('|') +
                                          grid->item(r, c)->text();
                    }
                }
            }
            seen.guidelinePayments = Cell(window, "tblGuidelines", 1, 2);
            if (act) {
                act(window);
            }
            QTest::keyClick(window, Qt::Key_Escape);
        }));
        Trigger(opener, QStringLiteral("mnuCompare"));
        return seen;
    }

    // Step 2 as the arrow on Step 1 leaves it for the worksheet shown.
    std::unique_ptr<form3> stepTwo() {
        auto step2 = std::make_unique<form3>(step1.get(), *dialogs);
        step2->fill(QualifyPayment(*step1->worksheet(), step1->ratios()));
        step2->show();
        return step2;
    }

  private slots:
    void initTestCase() {
        SetUpApplication();
        // Opened by the menus, as the program does.
        SetFeatureWindows({.whatIf = OpenWhatIf});
        // The schedules the loan programs ask for, in place of the window.
        SetProgramScheduleOpener(
            [](QWidget*, Dialogs&, const ProgramRow& row, const WhatIfRequest& request) {
                ScheduleAsks().push_back({row, request});
            });
    }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    // From Step 2: the worksheet, the ratio dialog's ratios and Step 3's
    // loading values; the built-in worksheet clears the car payment.
    void fromStepTwo() {
        control<QScrollBar>(QStringLiteral("hsbMDRATIO"), step1->ratioDialog())->setValue(38);
        auto step2 = stepTwo();
        const Seen seen = compare(step2.get());
        QVERIFY(seen.opened);
        QCOMPARE(seen.valuesUsed,
                 QStringLiteral("Step 3's starting values: 30 years at 5.5%; taxes $200.00, "
                                "insurance $100.00 a month; down payment $.00. Debt guideline "
                                "28/38."));
        // At 28/38 the room for debts is $500.00: Step 2 shows no hint.
        QCOMPARE(seen.rangeNow, QStringLiteral("$193,733.94 to $202,540.03"));
        QVERIFY2(seen.plan.startsWith(QStringLiteral("Your debts fit")), qPrintable(seen.plan));
        QCOMPARE(seen.debtRows, 5);
        QCOMPARE(seen.markedCell, QStringLiteral("30 years|5.5%|$193,733.94 to $202,540.03"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // From Step 3: its term, APR and boxes as they are, not yet calculated;
    // the window's range is what Step 3's Calculate then shows.
    void fromStepThreeAgreesWithItsCalculate() {
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
        step3.show();
        control<QScrollBar>(QStringLiteral("hsbYEARS"), &step3)->setValue(25);
        control<QScrollBar>(QStringLiteral("hsbAPR"), &step3)->setValue(48);
        control<QLineEdit>(QStringLiteral("TXTDOWN"), &step3)->setText(QStringLiteral("20000"));
        control<QLineEdit>(QStringLiteral("TXTTAXES"), &step3)->setText(QStringLiteral("250"));
        const Seen seen = compare(&step3);
        QVERIFY(seen.opened);
        QCOMPARE(seen.valuesUsed,
                 QStringLiteral("Step 3's values: 25 years at 6%; taxes $250.00, insurance "
                                "$100.00 a month; down payment $20,000.00. Debt guideline "
                                "28/36."));
        QVERIFY2(seen.plan.startsWith(QStringLiteral("Clear Car Payment ($300.00 a month)")),
                 qPrintable(seen.plan));

        step3.Command1_Click();
        const QString step3Range =
            ShownText(&step3, "LBLLOAN") + QStringLiteral(" to ") + ShownText(&step3, "LBLLOAN2");
        QCOMPARE(seen.rangeNow, step3Range);
        QCOMPARE(seen.markedCell, QStringLiteral("25 years|6%|") + step3Range);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // What If > Compare... checks Step 3's boxes as leaving a box and
    // Calculate do, with their messages and focus; a refusal opens nothing.
    // The menu leaves the focus in the box typed into, so "-400" there has
    // not been checked yet.
    // In the debts table the creditor's name stands left, and its payment
    // and every change ("+$2,500.00", "-$5.00") stand right as figures do.
    void figuresStandRightNamesLeft() {
        auto step2 = stepTwo();
        QStringList seen;
        compare(step2.get(), [&](WhatIfWindow* window) {
            auto* debts = window->findChild<QTableWidget*>(QStringLiteral("tblDebts"));
            for (int c = 0; c < debts->columnCount(); ++c) {
                const QTableWidgetItem* cell = debts->item(0, c);
                const bool right = (cell->textAlignment() & Qt::AlignRight) != 0;
                seen << debts->horizontalHeaderItem(c)->text() + QLatin1Char('|') +
                            (right ? QStringLiteral("right") : QStringLiteral("left"));
            }
        });
        QVERIFY2(seen.contains(QStringLiteral("Creditor|left")), qPrintable(seen.join(' ')));
        QVERIFY2(seen.contains(QStringLiteral("Payment|right")), qPrintable(seen.join(' ')));
        const QStringList changes = seen.filter(QStringLiteral(" change|"));
        QVERIFY2(
            !changes.isEmpty() && changes.filter(QStringLiteral("|right")).size() == changes.size(),
            qPrintable(seen.join(' ')));
    }

    // The window and its printout set each cell on the same side: money,
    // percents and ratios right, words and counts left.
    void cellsStandAlikeOnScreenAndInPrint() {
        WhatIfRequest request;
        request.sheet = *step1->worksheet();
        request.programs.cash = "25000";
        WhatIfWindow window(step1.get(), *dialogs, request);
        auto* sections = window.findChild<QTabWidget*>(QStringLiteral("tabSections"));
        for (int section : {1, 3}) {
            sections->setCurrentIndex(section);
        }
        QStringList onScreen;
        for (const char* name : {"tblGrid", "tblGuidelines", "tblLoanPrograms"}) {
            const auto* view = window.findChild<QTableWidget*>(QLatin1String(name));
            QVERIFY2(view != nullptr && view->rowCount() > 0, name);
            for (int r = 0; r < view->rowCount(); ++r) {
                for (int c = 0; c < view->columnCount(); ++c) {
                    const QTableWidgetItem* item = view->item(r, c);
                    onScreen << item->text() + QLatin1Char('|') +
                                    ((item->textAlignment() & Qt::AlignRight) != 0 ? "right"
                                                                                   : "left");
                }
            }
        }
        QStringList inPrint;
        static const QRegularExpression cell(
            QStringLiteral("<td align=\"(\\w+)\"[^>]*>(.*?)</td>"));
        const QString html = WhatIfReportHtml(request, CompareWhatIf(request));
        for (auto match = cell.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            inPrint << found.captured(2) + QLatin1Char('|') + found.captured(1);
        }
        const std::pair<const char*, bool> cases[] = {
            {"28/36", true},
            {"40/50", true},
            {"3%", true},
            {"3.5%", true},
            {"0.5% a year", true},
            {"10.62%", true},
            {"$183,573.97", true},
            {"total 45", false},
            {"income", false},
            {"none", false},
            {"30 years", false},
            {"Standard", false},
            {"41 (back-end only)", true},
        };
        QStringList wrong;
        for (const auto& [text, right] : cases) {
            const QString side = QLatin1String(text) + (right ? "|right" : "|left");
            const QString other = QLatin1String(text) + (right ? "|left" : "|right");
            if (!onScreen.contains(side) || onScreen.contains(other)) {
                wrong << QStringLiteral("on screen: ") + other;
            }
            if (!inPrint.contains(side) || inPrint.contains(other)) {
                wrong << QStringLiteral("in print: ") + other;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void fromStepThreeChecksItsBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("after");  // the box's text afterwards
        QTest::newRow("negative taxes left in their box") << "TXTTAXES"
                                                          << "-400" << kShownNegative << "TXTTAXES"
                                                          << ".00";
        QTest::newRow("insurance not a number") << "TXTINSUR"
                                                << "1x" << kShownNotNumeric << "TXTINSUR"
                                                << ".00";
        QTest::newRow("taxes too large") << "TXTTAXES"
                                         << "1e16" << kShownTooLarge << "TXTTAXES"
                                         << "1e16";
        QTest::newRow("down payment too large") << "TXTDOWN"
                                                << "1e16" << kShownTooLarge << "TXTDOWN"
                                                << "1e16";
        QTest::newRow("taxes above the payment") << "TXTTAXES"
                                                 << "1400" << kShownTaxesExceedPayment << "TXTTAXES"
                                                 << "1400";
        QTest::newRow("an empty box is .00, as Calculate writes it") << "TXTINSUR"
                                                                     << ""
                                                                     << ""
                                                                     << ""
                                                                     << ".00";
    }
    void fromStepThreeChecksItsBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, after);
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
        step3.show();
        auto* typedInto = control<QLineEdit>(box, &step3);
        typedInto->setFocus();
        typedInto->setText(text);
        const Seen seen = compare(&step3);
        QCOMPARE(seen.opened, message.isEmpty());
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(ShownText(&step3, qPrintable(box)), after);
        if (!focus.isEmpty()) {
            QCOMPARE(step3.focusWidget()->objectName(), focus);
        } else {
            QCOMPARE(seen.valuesUsed,
                     QStringLiteral("Step 3's values: 30 years at 5.5%; taxes $200.00, insurance "
                                    "$.00 a month; down payment $.00. Debt guideline 28/36."));
        }
        // Step 3's own figures are left as they were: no Calculate ran.
        QCOMPARE(ShownText(&step3, "LBLLOAN"), QString());
    }

    // The full cost follows the boxes as they are typed, with no command:
    // what is shown is what the boxes now say. While a box holds no value
    // the calculation takes, the section says what it waits for and File >
    // Export CSV... and Print are off.
    void fullCostFollowsTheBoxes_data() {
        QTest::addColumn<QString>("hoa");
        QTest::addColumn<QString>("pmi");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("outputs");
        QTest::newRow("HOA and PMI") << "150"
                                     << "0.5"
                                     << "$139,468.72 to $164,080.84" << true;
        // Typed after 150: the range is 300's at once.
        QTest::newRow("HOA 150, then 300") << "150\b\b\b300"
                                           << ""
                                           << "$123,285.23 to $149,703.50" << true;
        // With neither, Step 3's range to the cent.
        QTest::newRow("empty boxes count nothing") << ""
                                                   << ""
                                                   << "$176,121.76 to $202,540.03" << true;
        QTest::newRow("PMI half typed") << "150"
                                        << "1e"
                                        << "The figures wait for a PMI rate from 0 to 5 "
                                           "percent, such as 0.5."
                                        << false;
        QTest::newRow("PMI above 5") << ""
                                     << "5.5"
                                     << "The figures wait for a PMI rate from 0 to 5 "
                                        "percent, such as 0.5."
                                     << false;
        QTest::newRow("HOA a lone minus") << "-"
                                          << "0.5"
                                          << "The figures wait for HOA dues that are an "
                                             "amount, such as 150.00."
                                          << false;
    }
    void fullCostFollowsTheBoxes() {
        QFETCH(QString, hoa);
        QFETCH(QString, pmi);
        QFETCH(QString, range);
        QFETCH(bool, outputs);
        auto step2 = stepTwo();
        QString before, after;
        bool exportOn = false, printOn = false;
        int breakdownRows = -1;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(2);
            before = ShownText(window, "lblFullRange");
            for (const auto& [name, typed] : {std::pair{QStringLiteral("txtHoa"), hoa},
                                              std::pair{QStringLiteral("txtPmiRate"), pmi}}) {
                auto* box = control<QLineEdit>(name, window);
                for (const QChar c : typed) {
                    if (c == QLatin1Char('\b')) {
                        QTest::keyClick(box, Qt::Key_Backspace);
                    } else {
                        QTest::keyClicks(box, QString(c));
                    }
                }
            }
            after = ShownText(window, "lblFullRange");
            exportOn = window->findChild<QAction*>(QStringLiteral("mnuExportCsv"))->isEnabled();
            printOn = window->findChild<QAction*>(QStringLiteral("mnuprint"))->isEnabled();
            breakdownRows = Rows(window, "tblFullCost");
        });
        QCOMPARE(before, QStringLiteral("$176,121.76 to $202,540.03"));
        QCOMPARE(after, range);
        QCOMPARE(exportOn, outputs);
        QCOMPARE(printOn, outputs);
        QCOMPARE(breakdownRows > 0, outputs);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Leaving a box, or Calculate, checks it: a box that breaks the entry
    // rules or a PMI rate beyond 0 to 5 gets a message, ".00" and the focus.
    void fullCostEntryRules_data() {
        QTest::addColumn<QString>("hoa");
        QTest::addColumn<QString>("pmi");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both taken") << "150"
                                    << "0.5"
                                    << ""
                                    << "";
        QTest::newRow("PMI not a number") << "150"
                                          << "1x" << kShownNotNumeric << "txtPmiRate";
        QTest::newRow("negative HOA") << "-5"
                                      << "0.5" << kShownNegative << "txtHoa";
        QTest::newRow("PMI above 5") << "150"
                                     << "12" << kShownPmiRate << "txtPmiRate";
        // A number beyond the double range is too large, not "not a number".
        QTest::newRow("HOA beyond the double range") << "1e400"
                                                     << "0.5" << kShownTooLarge << "txtHoa";
    }
    void fullCostEntryRules() {
        QFETCH(QString, hoa);
        QFETCH(QString, pmi);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto step2 = stepTwo();
        QString focused, refusedText;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(2);
            control<QLineEdit>(QStringLiteral("txtHoa"), window)->setText(hoa);
            control<QLineEdit>(QStringLiteral("txtPmiRate"), window)->setText(pmi);
            window->cmdCalculate_Click();
            focused =
                window->focusWidget() != nullptr ? window->focusWidget()->objectName() : QString();
            if (!focus.isEmpty()) {
                refusedText = ShownText(window, qPrintable(focus));
            }
        });
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!focus.isEmpty()) {
            QCOMPARE(focused, focus);
            QCOMPARE(refusedText, QStringLiteral(".00"));
        }
    }

    // A sentence is as tall as its text needs at each width as the text
    // changes: the full cost says what it waits for, then its range, then
    // what it waits for again. Measured against a plain label of the same
    // text, font and shape.
    void aSentenceIsAsTallAsItsText() {
        WhatIfRequest request;
        request.sheet = *step1->worksheet();
        request.hoa = "150";
        request.pmiRate = "1";
        WhatIfWindow window(step1.get(), *dialogs, request);
        window.findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(2);
        auto* hoa = control<QLineEdit>(QStringLiteral("txtHoa"), &window);
        auto* range = window.findChild<QLabel*>(QStringLiteral("lblFullRange"));
        QStringList misfits;
        for (const QString& typed :
             {QStringLiteral("abc"), QStringLiteral("150"), QStringLiteral("abc")}) {
            hoa->setText(typed);
            QLabel plain(range->text());
            plain.setFont(range->font());
            plain.setWordWrap(range->wordWrap());
            plain.setTextInteractionFlags(range->textInteractionFlags());
            plain.setContentsMargins(range->contentsMargins());
            for (int width : {120, 300, 120, 900}) {
                if (range->heightForWidth(width) != plain.heightForWidth(width)) {
                    misfits << QStringLiteral("%1 at %2: %3, needs %4")
                                   .arg(typed)
                                   .arg(width)
                                   .arg(range->heightForWidth(width))
                                   .arg(plain.heightForWidth(width));
                }
            }
        }
        QCOMPARE(misfits, QStringList());
    }

    // The figures of an end stopped at the 20% line say so, with them.
    void twentyPercentNote() {
        form4 step3(step1.get(), *dialogs);
        step3.startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
        step3.show();
        control<QLineEdit>(QStringLiteral("TXTDOWN"), &step3)->setText(QStringLiteral("45000"));
        QString note, total;
        compare(&step3, [&](WhatIfWindow* window) {
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtPmiRate"), window),
                             QStringLiteral("1"));
            note = ShownText(window, "lblTwentyPercent");
            total = Cell(window, "tblFullCost", 7, 2);
        });
        QCOMPARE(note, QStringLiteral(
                           "At the flexible payment the price stops at exactly $225,000.00, "
                           "where the down payment is 20%: PMI would begin one cent higher, and "
                           "with it the cost would pass the payment. It uses $1,322.02 of the "
                           "$1,450.00 payment."));
        QCOMPARE(total, QStringLiteral("$1,322.02"));
    }

    // File > Export CSV... writes what the window shows: the boxes as they
    // read now and the figures on screen. Nothing is written while the
    // figures wait for a box.
    void exportsTheComparisonShown() {
        auto step2 = stepTwo();
        const QString file = path(QStringLiteral("what-if.csv"));
        dialogs->answerFile(file);
        int callsWhileWaiting = -1;
        QStringList shown;  // the standard payment's column of the breakdown
        QString range;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(2);
            auto* hoa = control<QLineEdit>(QStringLiteral("txtHoa"), window);
            auto* pmi = control<QLineEdit>(QStringLiteral("txtPmiRate"), window);
            QTest::keyClicks(hoa, QStringLiteral("150"));
            window->cmdCalculate_Click();
            // Then 300, with no Calculate, and a PMI rate still being typed.
            hoa->clear();
            QTest::keyClicks(hoa, QStringLiteral("300"));
            QTest::keyClicks(pmi, QStringLiteral("."));
            Trigger(window, QStringLiteral("mnuExportCsv"));
            window->mnuExportCsv_Click();
            window->mnuPrint_Click();
            callsWhileWaiting = static_cast<int>(dialogs->calls.size());
            QTest::keyClicks(pmi, QStringLiteral("75"));
            window->mnuExportCsv_Click();
            range = ShownText(window, "lblFullRange");
            for (int r = 0; r < Rows(window, "tblFullCost"); ++r) {
                shown << Cell(window, "tblFullCost", r, 1);
            }
        });
        QCOMPARE(callsWhileWaiting, 0);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList records = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
        const auto plain = [](QString text) {
            text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
            return text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
        };
        // Values used: HOA dues and PMI rate as the boxes read.
        QCOMPARE(records.at(2).split(QLatin1Char(',')).mid(8, 2),
                 (QStringList{QStringLiteral("300.00"), QStringLiteral("0.75")}));
        QStringList standard;
        for (const QString& record : records) {
            if (record.startsWith(QStringLiteral("Standard payment,"))) {
                standard = record.split(QLatin1Char(','));
            }
        }
        // Payment, home price, then principal and interest to the total.
        QCOMPARE(shown.size(), 8);
        QCOMPARE(standard.size(), 12);
        QCOMPARE(standard.at(1), plain(shown.at(0)));
        QCOMPARE(standard.at(3), plain(shown.at(1)));
        QVERIFY2(range.startsWith(shown.at(1) + QStringLiteral(" to ")), qPrintable(range));
        QCOMPARE(standard.at(5), plain(shown.at(2)));
        QCOMPARE(standard.at(8), QStringLiteral("300.00"));
        QCOMPARE(standard.at(8), plain(shown.at(5)));
        QCOMPARE(standard.at(10), plain(shown.at(7)));
        QCOMPARE(dialogs->calls.first().request.defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // File > Print prints every section as a report.
    void printsTheReport() {
        auto step2 = stepTwo();
        const QString pdf = path(QStringLiteral("what-if.pdf"));
        dialogs->answerPrinter(pdf);
        compare(step2.get(), [](WhatIfWindow* window) { window->mnuPrint_Click(); });
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(dialogs->messages(), QStringList());
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty()) {
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the printed pages");
        }
        QProcess info;
        info.start(pdfinfo, {pdf});
        QVERIFY(info.waitForFinished(20000));
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(about.contains(QRegularExpression(QStringLiteral("Title:\\s+What If\\n"))),
                 qPrintable(about));
        QProcess text;
        text.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        // A sentence as printed, whatever line each of its words fell on.
        const QString shown = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const char* expected :
             {"down payment $.00. Debt guideline 28/36.", "Debts to clear", "Clear Car Payment",
              "Home price range by term and APR", "Guidelines side by side", "41 (back-end only)",
              "Full monthly cost", "Loan programs", "Type the cash you have",
              "These are general rules, as published",
              "Conventional PMI is charged while the loan is above 80% of the price"}) {
            QVERIFY2(shown.contains(QLatin1String(expected)),
                     qPrintable(QLatin1String(expected) + QLatin1Char('\n') + shown));
        }
    }

    // A section shown before the window's first frame has made it shows
    // its figures, the full cost and the loan programs those of the boxes
    // as they read then.
    void aSectionShownBeforeItsFillShowsItsFigures_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("table");
        QTest::newRow("scenarios, the grid") << 1 << "tblGrid";
        QTest::newRow("scenarios, the guidelines") << 1 << "tblGuidelines";
        QTest::newRow("full monthly cost") << 2 << "tblFullCost";
        QTest::newRow("loan programs, with the HOA dues") << 3 << "tblLoanPrograms";
    }
    void aSectionShownBeforeItsFillShowsItsFigures() {
        QFETCH(int, section);
        QFETCH(QString, table);
        // The figures of a window opened with the boxes as they end up.
        WhatIfRequest request;
        request.sheet = *step1->worksheet();
        request.hoa = "150";
        request.pmiRate = "1";
        request.programs.cash = "25000";
        WhatIfWindow expected(step1.get(), *dialogs, request);
        expected.findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(section);
        // The full cost waits for an amount until the HOA dues are typed.
        request.hoa = "abc";
        WhatIfWindow window(step1.get(), *dialogs, request);
        control<QLineEdit>(QStringLiteral("txtHoa"), &window)->setText(QStringLiteral("150"));
        window.findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(section);
        const QByteArray name = table.toLatin1();
        QVERIFY2(Rows(&window, name) > 0, name);
        QCOMPARE(Rows(&window, name), Rows(&expected, name));
        const auto cells = [&name](const QWidget* shown) {
            QStringList texts;
            const auto* view = shown->findChild<QTableWidget*>(QLatin1String(name));
            for (int r = 0; r < view->rowCount(); ++r) {
                for (int c = 0; c < view->columnCount(); ++c) {
                    texts << Cell(shown, name, r, c);
                }
            }
            return texts;
        };
        QCOMPARE(cells(&window), cells(&expected));
        QCOMPARE(ShownText(&window, "lblFullRange"), ShownText(&expected, "lblFullRange"));
    }

    // The printout fits the page: with sixteen long creditor names and
    // large figures every heading and every figure of every table is on
    // the printed pages whole, and each section starts on a page of its
    // own, so that no small table is broken across two.
    void printoutHoldsEveryHeadingAndFigure() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
        }
        WhatIfRequest request;
        request.sheet.income = "987654.32";
        for (std::size_t i = 0; i < kCreditorLines; ++i) {
            request.sheet.lines[i] = {"Creditor with a long name" + std::string(1, 'A' + i),
                                      std::to_string(9876 + 1111 * i) + ".54"};
        }
        request.choices.downPayment = "123456.78";
        request.hoa = "1234.56";
        request.pmiRate = "1.25";
        request.programs.cash = "98765.43";
        WhatIfWindow window(step1.get(), *dialogs, request);
        QCOMPARE(ShownText(&window, "txtHoa"), QStringLiteral("1234.56"));
        QCOMPARE(ShownText(&window, "txtPmiRate"), QStringLiteral("1.25"));
        const QString pdf = path(QStringLiteral("what-if-large.pdf"));
        dialogs->answerPrinter(pdf);
        // Printed before the window is first painted, with only the first
        // section filled; each section is then read as shown.
        window.mnuPrint_Click();
        auto* sections = window.findChild<QTabWidget*>(QStringLiteral("tabSections"));
        for (int section = 0; section < sections->count(); ++section) {
            sections->setCurrentIndex(section);
        }
        QCOMPARE(dialogs->messages(), QStringList());
        QProcess text;
        text.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        // pdftotext writes the ligatures of the font as one character each.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                                    .replace(QChar(0xFB01), QStringLiteral("fi"))
                                    .replace(QChar(0xFB02), QStringLiteral("fl"));
        const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Words as printed, whatever line they fell on.
        const auto words = [](const QString& text) {
            return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        const QStringList printedWords = words(printed);
        int tables = 0;
        for (const QTableWidget* table : window.findChildren<QTableWidget*>()) {
            ++tables;
            QStringList expected;
            for (int c = 0; c < table->columnCount(); ++c) {
                expected << table->horizontalHeaderItem(c)->text();
            }
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    expected << table->item(r, c)->text();
                }
            }
            // Each table is on one page: a page holds its first row's last
            // figure and its last row's.
            QVERIFY(table->rowCount() > 0);
            const int last = table->columnCount() - 1;
            const QString first = words(table->item(0, last)->text()).last();
            const QString end = words(table->item(table->rowCount() - 1, last)->text()).last();
            QVERIFY2(std::any_of(pages.begin(), pages.end(),
                                 [&](const QString& page) {
                                     const QStringList onPage = words(page);
                                     return onPage.contains(first) && onPage.contains(end);
                                 }),
                     qPrintable(table->objectName()));
            for (const QString& cell : expected) {
                for (const QString& word : words(cell)) {
                    QVERIFY2(printedWords.contains(word),
                             qPrintable(table->objectName() + QStringLiteral(": ") + word +
                                        QStringLiteral(" of ") + cell));
                }
            }
        }
        QCOMPARE(tables, 5);
        // The title page with the debts, the scenarios, the full cost, the
        // loan programs.
        QCOMPARE(pages.size(), 4);
        QVERIFY(pages.at(1).contains(QStringLiteral("Home price range by term and APR")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Full monthly cost")));
        QVERIFY(pages.at(3).contains(QStringLiteral("Loan programs")));
    }

    // Every access key of the window is its own among those that work
    // together: the menu's and the section tabs', which work everywhere,
    // and those of the labels and buttons of the section shown; a key of
    // another section's control works only while that section is shown.
    void accessKeysAreEachOnce() {
        auto step2 = stepTwo();
        QStringList everywhere;
        QList<QStringList> bySection;
        compare(step2.get(), [&](WhatIfWindow* window) {
            const auto keyOf = [](const QString& text) {
                return QKeySequence::mnemonic(text).toString();
            };
            for (const QAction* menu : window->findChild<QMenuBar*>()->actions()) {
                everywhere << keyOf(menu->text());
            }
            auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSections"));
            for (int i = 0; i < tabs->count(); ++i) {
                everywhere << keyOf(tabs->tabText(i));
                bySection << QStringList();
            }
            QStringList texts;
            QList<const QWidget*> owners;
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (label->buddy() != nullptr) {
                    texts << label->text();
                    owners << label;
                }
            }
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                texts << button->text();
                owners << button;
            }
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const QString key = keyOf(texts.at(i));
                if (key.isEmpty()) {
                    continue;
                }
                int section = -1;
                for (int page = 0; page < tabs->count(); ++page) {
                    if (tabs->widget(page)->isAncestorOf(owners.at(i))) {
                        section = page;
                    }
                }
                if (section < 0) {
                    everywhere << key;
                } else {
                    bySection[section] << key;
                }
            }
        });
        QCOMPARE(bySection.size(), 4);
        // Debts: its table; Scenarios: two tables; Full monthly cost: two
        // boxes, Calculate and the table; Loan programs: five boxes, the
        // check box, Calculate, the program to schedule, Show schedule and
        // the table.
        const QList<int> counts{1, 2, 4, 10};
        for (int section = 0; section < 4; ++section) {
            QCOMPARE(bySection.at(section).size(), counts.at(section));
            QStringList keys = everywhere + bySection.at(section);
            QStringList once = keys;
            once.removeDuplicates();
            QCOMPARE(keys, once);
        }
    }

    // Each box's tooltip says what it takes, and each has a name for
    // assistive tools.
    void boxesSayWhatTheyTake() {
        auto step2 = stepTwo();
        const QList<std::pair<QString, QString>> boxes = {
            {"txtHoa", "every month on top of the mortgage payment"},
            {"txtPmiRate", "from 0 to 5"},
            {"txtCash", "the down payment and the closing costs together"},
            {"txtClosingPercent", "from 0 to 20"},
            {"cboCreditScore",
             "Your credit score: FHA asks 10% down from 500 to 579, and its 40/50 guideline "
             "needs 580 or more"},
            {"chkFirstTimeBuyer",
             "Checked for a first-time buyer, whose smallest conventional down payment is 3% of "
             "the price; otherwise it is 5%"},
            {"cboVaFundingFee", "exempt"},
            {"txtConventionalPmiRate", "an example"},
        };
        QStringList missing;
        compare(step2.get(), [&](WhatIfWindow* window) {
            for (const auto& [name, says] : boxes) {
                const QWidget* box = control(name, window);
                if (!box->toolTip().contains(says) || box->accessibleName().isEmpty()) {
                    missing << name + QStringLiteral(": ") + box->toolTip();
                }
            }
        });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The sections are reached by their access keys; Escape closes.
    void keyboard() {
        auto step2 = stepTwo();
        int afterAltS = -1, afterAltM = -1, afterAltR = -1;
        QString focusAfterAltH;
        QStringList programKeys;  // where Alt+A, N, V and Y go
        const Seen seen = compare(step2.get(), [&](WhatIfWindow* window) {
            // Access keys reach the window once it is the active one.
            QVERIFY(InFront(window));
            auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSections"));
            QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
            afterAltS = tabs->currentIndex();
            QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
            afterAltM = tabs->currentIndex();
            QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
            focusAfterAltH = FocusName();
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            afterAltR = tabs->currentIndex();
            for (const Qt::Key key : {Qt::Key_A, Qt::Key_N, Qt::Key_V, Qt::Key_Y}) {
                QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
                programKeys << FocusName();
            }
        });
        QVERIFY(seen.opened);
        QCOMPARE(afterAltS, 1);
        QCOMPARE(afterAltM, 2);
        QCOMPARE(focusAfterAltH, QStringLiteral("txtHoa"));
        QCOMPARE(afterAltR, 3);
        QCOMPARE(programKeys, (QStringList{"txtCash", "txtConventionalPmiRate", "cboVaFundingFee",
                                           "tblLoanPrograms"}));
    }

    // Tab goes through the loan programs' boxes row by row, then to their
    // Calculate and the table.
    void loanProgramsTabOrder() {
        auto step2 = stepTwo();
        QStringList order;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QVERIFY(InFront(window));
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25000"));
            for (int i = 0; i < 10; ++i) {
                order << FocusName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        });
        QCOMPARE(order,
                 (QStringList{"txtCash", "txtClosingPercent", "cboCreditScore", "chkFirstTimeBuyer",
                              "cboVaFundingFee", "txtConventionalPmiRate", "cmdCalculatePrograms",
                              "cboScheduleProgram", "cmdShowSchedule", "tblLoanPrograms"}));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // Enter presses the Calculate of the section shown: back on Full
    // monthly cost after Loan programs, it checks the full-cost boxes.
    void enterChecksTheShownSection() {
        auto step2 = stepTwo();
        QString focus;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QVERIFY(InFront(window));
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
            QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            focus = FocusName();
        });
        QCOMPARE(dialogs->messages(), QStringList{kShownPmiRate});
        QCOMPARE(focus, QStringLiteral("txtPmiRate"));
    }

    // Loan programs from either step: its boxes start as the section's
    // starting values, and until the cash is typed it says what it needs,
    // with File > Export CSV... and Print on; the figures come with the
    // cash, for the worksheet and Step 3's term, APR and taxes.
    void loanProgramsFromEitherStep_data() {
        QTest::addColumn<bool>("fromStep3");
        QTest::addColumn<QStringList>("prices");  // the highest price of each program
        QTest::addColumn<QString>("taxes");
        QTest::newRow("Step 2: Step 3's starting values")
            << false
            << QStringList{"$183,573.97", "$255,260.66", "$220,285.82", "$290,850.48",
                           "$234,853.97"}
            << "$200.00";
        // 25 years at 6% with taxes of $250.00; Step 3's own down payment
        // is not the cash's.
        QTest::newRow("Step 3's values") << true
                                         << QStringList{"$158,729.96", "$222,419.02", "$191,446.23",
                                                        "$254,137.65", "$202,423.84"}
                                         << "$250.00";
    }
    void loanProgramsFromEitherStep() {
        QFETCH(bool, fromStep3);
        QFETCH(QStringList, prices);
        QFETCH(QString, taxes);
        auto step2 = stepTwo();
        form4 step3(step1.get(), *dialogs);
        if (fromStep3) {
            step3.startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
            step3.show();
            control<QScrollBar>(QStringLiteral("hsbYEARS"), &step3)->setValue(25);
            control<QScrollBar>(QStringLiteral("hsbAPR"), &step3)->setValue(48);
            control<QLineEdit>(QStringLiteral("TXTDOWN"), &step3)->setText(QStringLiteral("20000"));
            control<QLineEdit>(QStringLiteral("TXTTAXES"), &step3)->setText(QStringLiteral("250"));
        }
        int tab = -1, rowsBefore = -1;
        QStringList starting, shownPrices, shownTaxes;
        QString needs, after;
        bool outputsWithoutCash = false, outputsWithCash = false, statusShown = true;
        const Seen seen = compare(
            fromStep3 ? static_cast<QWidget*>(&step3) : step2.get(), [&](WhatIfWindow* window) {
                QVERIFY(InFront(window));
                QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
                tab = window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->currentIndex();
                starting
                    << ShownText(window, "txtCash") << ShownText(window, "txtClosingPercent")
                    << control<QComboBox>(QStringLiteral("cboCreditScore"), window)->currentText()
                    << (control<QCheckBox>(QStringLiteral("chkFirstTimeBuyer"), window)->isChecked()
                            ? QStringLiteral("first-time buyer")
                            : QStringLiteral("not first-time"))
                    << control<QComboBox>(QStringLiteral("cboVaFundingFee"), window)->currentText()
                    << ShownText(window, "txtConventionalPmiRate");
                needs = ShownText(window, "lblProgramsStatus");
                rowsBefore = Rows(window, "tblLoanPrograms");
                outputsWithoutCash = OutputsOn(window);
                QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                                 QStringLiteral("25000"));
                statusShown =
                    control<QLabel>(QStringLiteral("lblProgramsStatus"), window)->isVisible();
                shownPrices = ProgramFigures(window, QStringLiteral("Highest price"));
                shownTaxes = ProgramFigures(window, QStringLiteral("Taxes"));
                outputsWithCash = OutputsOn(window);
            });
        QVERIFY(seen.opened);
        QCOMPARE(tab, 3);
        QCOMPARE(starting,
                 (QStringList{"", "3", "580 or more", "first-time buyer", "First use", "0.5"}));
        QCOMPARE(needs, QStringLiteral("Type the cash you have for the down payment and closing "
                                       "costs: each program's highest price follows from it."));
        QCOMPARE(rowsBefore, 0);
        QVERIFY(outputsWithoutCash);
        QVERIFY(!statusShown);
        QCOMPARE(shownPrices, prices);
        QCOMPARE(shownTaxes, QStringList(5, taxes));
        QVERIFY(outputsWithCash);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // A box of the section that holds what the calculation cannot take:
    // while it is typed the section says what it waits for and File >
    // Export CSV... and Print are off; leaving it (Tab) or Enter, which
    // presses the section's Calculate, gives the message, ".00" and the
    // focus back, and the figures return.
    void loanProgramsBoxesRefuse_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("waits");
        QTest::addColumn<QString>("message");
        // Each names the box it waits for.
        const QString cashAmount = QStringLiteral(
            "The figures wait for cash for the down payment and closing that is an amount, such "
            "as 25000.");
        const QString closingAmount =
            QStringLiteral("The figures wait for closing costs that are an amount, such as 3.");
        const QString closing = QStringLiteral(
            "The figures wait for closing costs from 0 to 20 percent of the price, such as 3.");
        const QString pmi = QStringLiteral(
            "The figures wait for a conventional PMI rate from 0 to 5 percent, such as 0.5.");
        QTest::newRow("closing costs above 20") << "txtClosingPercent"
                                                << "25" << false << closing << kShownClosingPercent;
        QTest::newRow("closing costs not a number, Enter")
            << "txtClosingPercent"
            << "3x" << true << closingAmount << kShownNotNumeric;
        QTest::newRow("conventional PMI above 5") << "txtConventionalPmiRate"
                                                  << "6" << false << pmi << kShownPmiRate;
        QTest::newRow("conventional PMI above 5, Enter") << "txtConventionalPmiRate"
                                                         << "5.01" << true << pmi << kShownPmiRate;
        QTest::newRow("conventional PMI not a number")
            << "txtConventionalPmiRate"
            << "0.5x" << false
            << "The figures wait for a conventional PMI rate that is an amount, such as 0.5."
            << kShownNotNumeric;
        QTest::newRow("negative cash") << "txtCash"
                                       << "-5" << false << cashAmount << kShownNegative;
        QTest::newRow("cash beyond the double range")
            << "txtCash"
            << "1e400" << false
            << QStringLiteral(
                   "The amounts entered are too large to calculate: the figures wait for amounts "
                   "below $1,000,000,000,000,000.")
            << kShownTooLarge;
    }
    void loanProgramsBoxesRefuse() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, byEnter);
        QFETCH(QString, waits);
        QFETCH(QString, message);
        auto step2 = stepTwo();
        QString shownWhileTyped, after, focus;
        bool outputsWhileTyped = true, outputsAfter = false;
        int rowsWhileTyped = -1, rowsAfter = -1;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QVERIFY(InFront(window));
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            if (box != QLatin1String("txtCash")) {
                QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                                 QStringLiteral("25000"));
            }
            auto* typedInto = control<QLineEdit>(box, window);
            Retype(typedInto, text);
            shownWhileTyped = ShownText(window, "lblProgramsStatus");
            outputsWhileTyped = OutputsOn(window);
            rowsWhileTyped = Rows(window, "tblLoanPrograms");
            QTest::keyClick(typedInto, byEnter ? Qt::Key_Return : Qt::Key_Tab);
            after = typedInto->text();
            focus = FocusName();
            outputsAfter = OutputsOn(window);
            rowsAfter = Rows(window, "tblLoanPrograms");
        });
        QCOMPARE(shownWhileTyped, waits);
        QVERIFY(!outputsWhileTyped);
        QCOMPARE(rowsWhileTyped, 0);
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(after, QStringLiteral(".00"));
        QCOMPARE(focus, box);
        QVERIFY(outputsAfter);
        QVERIFY(rowsAfter > 0);
    }

    // Each choice of the section changes the figure it decides, as soon as
    // it is made.
    void loanProgramsChoicesChangeTheirFigures_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("to");  // an entry, "off" for the check box, or what is typed
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a score of 500 to 579 leaves FHA 40/50 without a price")
            << "cboCreditScore"
            << "500 to 579"
            << "Highest price" << 4 << "$267,329.17"
            << "needs a score of 580 or more";
        QTest::newRow("a score of 500 to 579 asks FHA for 10% down")
            << "cboCreditScore"
            << "500 to 579"
            << "Smallest down payment" << 3 << "3.5%"
            << "10%";
        QTest::newRow("not a first-time buyer puts 5% down conventional")
            << "chkFirstTimeBuyer"
            << "off"
            << "Smallest down payment" << 1 << "3%"
            << "5%";
        QTest::newRow("an exempt veteran pays no funding fee") << "cboVaFundingFee"
                                                               << "Exempt"
                                                               << "Financed fee" << 5 << "$2,863.08"
                                                               << "$.00";
        QTest::newRow("no closing costs") << "txtClosingPercent"
                                          << "0"
                                          << "Closing costs" << 1 << "$4,790.39"
                                          << "$.00";
        QTest::newRow("no conventional PMI") << "txtConventionalPmiRate"
                                             << "0"
                                             << "Mortgage insurance" << 2 << "$88.88"
                                             << "$.00";
    }
    void loanProgramsChoicesChangeTheirFigures() {
        QFETCH(QString, choice);
        QFETCH(QString, to);
        QFETCH(QString, figure);
        QFETCH(int, program);
        QFETCH(QString, before);
        QFETCH(QString, after);
        auto step2 = stepTwo();
        QString shownBefore, shownAfter;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(3);
            // At $150.00 of HOA dues, for figures a change can show in.
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtHoa"), window),
                             QStringLiteral("150"));
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("25000"));
            shownBefore = ProgramCell(window, figure, program);
            QWidget* made = control(choice, window);
            made->setFocus(Qt::OtherFocusReason);
            if (auto* combo = qobject_cast<QComboBox*>(made)) {
                while (combo->currentText() != to && combo->currentIndex() + 1 < combo->count()) {
                    QTest::keyClick(combo, Qt::Key_Down);
                }
            } else if (auto* check = qobject_cast<QCheckBox*>(made)) {
                QTest::keyClick(check, Qt::Key_Space);
            } else if (auto* box = qobject_cast<QLineEdit*>(made)) {
                Retype(box, to);
            }
            shownAfter = ProgramCell(window, figure, program);
        });
        QCOMPARE(shownBefore, before);
        QCOMPARE(shownAfter, after);
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // The HOA dues of the full-cost box are paid in every program too: a
    // change there changes this section, and HOA dues the calculation
    // cannot take leave it waiting, named where they are typed.
    void hoaDuesChangeTheLoanPrograms() {
        auto step2 = stepTwo();
        QStringList hoaBefore, hoaAfter;
        QString priceBefore, priceAfter, waiting;
        bool outputsWaiting = true;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QVERIFY(InFront(window));
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("25000"));
            hoaBefore = ProgramFigures(window, QStringLiteral("HOA dues"));
            priceBefore = ProgramCell(window, QStringLiteral("Highest price"), 1);
            QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
            auto* hoa = control<QLineEdit>(QStringLiteral("txtHoa"), window);
            QTest::keyClicks(hoa, QStringLiteral("150"));
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            hoaAfter = ProgramFigures(window, QStringLiteral("HOA dues"));
            priceAfter = ProgramCell(window, QStringLiteral("Highest price"), 1);
            Retype(hoa, QStringLiteral("-"));
            waiting = ShownText(window, "lblProgramsStatus");
            outputsWaiting = OutputsOn(window);
        });
        QCOMPARE(hoaBefore, QStringList(5, QStringLiteral("$.00")));
        QCOMPARE(priceBefore, QStringLiteral("$183,573.97"));
        QCOMPARE(hoaAfter, QStringList(5, QStringLiteral("$150.00")));
        QCOMPARE(priceAfter, QStringLiteral("$159,679.55"));
        QCOMPARE(waiting, QStringLiteral("The figures wait for HOA dues, in Full monthly cost, "
                                         "that are an amount, such as 150.00."));
        QVERIFY(!outputsWaiting);
    }

    // The program chosen for Show schedule stays chosen while the figures
    // change under it, and is chosen again when figures that did not offer
    // it give way to figures that do.
    void theProgramChosenStaysChosen() {
        auto step2 = stepTwo();
        QStringList chosen;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QVERIFY(InFront(window));
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            auto* cash = control<QLineEdit>(QStringLiteral("txtCash"), window);
            QTest::keyClicks(cash, QStringLiteral("25000"));
            // Alt+H, then the arrow down to VA, the last.
            QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
            auto* program = control<QComboBox>(QStringLiteral("cboScheduleProgram"), window);
            if (QApplication::focusWidget() != program) {
                chosen << QStringLiteral("Alt+H went to ") + FocusName();
                return;
            }
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(program, Qt::Key_Down);
            }
            chosen << program->currentText();
            // Another score: the figures are solved again, VA still lends.
            auto* score = control<QComboBox>(QStringLiteral("cboCreditScore"), window);
            score->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(score, Qt::Key_Down);
            chosen << program->currentText();
            // Cash retyped: on its way no program has a loan; then they do.
            Retype(cash, QStringLiteral("30000"));
            chosen << program->currentText();
            // Closing costs the figures wait for offer nothing; then they
            // are right again.
            auto* closing = control<QLineEdit>(QStringLiteral("txtClosingPercent"), window);
            Retype(closing, QStringLiteral("25"));
            chosen << QString::number(program->count());
            Retype(closing, QStringLiteral("2.5"));
            chosen << program->currentText();
        });
        QCOMPARE(chosen,
                 (QStringList{"VA total 41", "VA total 41", "VA total 41", "0", "VA total 41"}));
        QCOMPARE(dialogs->messages(), QStringList());
    }

    // What a screen reader hears of the loan programs, as Qt's accessibility
    // layer gives it to the bus: each choice by its caption, with its item
    // as its value; each cell's rule and date, as its tooltip shows them;
    // every column's heading, with figures and without, in each table.
    void screenReaderHearsTheCaptionsRulesAndHeadings() {
        auto step2 = stepTwo();
        QStringList names, values, rules, headings;
        compare(step2.get(), [&](WhatIfWindow* window) {
            auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSections"));
            tabs->setCurrentIndex(3);
            // The headings of a table with no rows yet.
            const auto readHeadings = [&headings](QTableWidget* table) {
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(table);
                QStringList read;
                for (int i = 0; i < spoken->childCount(); ++i) {
                    if (spoken->child(i)->role() == QAccessible::ColumnHeader) {
                        read << spoken->child(i)->text(QAccessible::Name);
                    }
                }
                headings << table->objectName() + QLatin1Char(':') +
                                QString::number(table->columnCount()) + QLatin1Char(':') +
                                QString::number(read.size()) + QLatin1Char(':') +
                                QString::number(read.count(QString()));
            };
            readHeadings(control<QTableWidget>(QStringLiteral("tblLoanPrograms"), window));
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("25000"));
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                auto* box = qobject_cast<QComboBox*>(label->buddy());
                if (box == nullptr) {
                    continue;
                }
                QString caption = label->text();
                caption.remove(QLatin1Char('&'));
                caption.chop(caption.endsWith(QLatin1Char(':')) ? 1 : 0);
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
                names << caption + QLatin1Char('=') + spoken->text(QAccessible::Name);
                values << box->currentText() + QLatin1Char('=') + spoken->text(QAccessible::Value);
            }
            auto* table = control<QTableWidget>(QStringLiteral("tblLoanPrograms"), window);
            QAccessibleInterface* spokenTable = QAccessible::queryAccessibleInterface(table);
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 1; c < table->columnCount(); ++c) {
                    const QString tip = table->item(r, c)->toolTip();
                    const QString heard =
                        spokenTable->tableInterface()->cellAt(r, c)->text(QAccessible::Description);
                    if (heard != tip) {
                        rules << QStringLiteral("%1,%2: \"%3\" for \"%4\"")
                                     .arg(r)
                                     .arg(c)
                                     .arg(heard, tip);
                    }
                }
            }
            readHeadings(table);
            tabs->setCurrentIndex(2);
            readHeadings(control<QTableWidget>(QStringLiteral("tblFullCost"), window));
        });
        QCOMPARE(names.size(), 3);
        for (const QString& pair : names + values) {
            const QStringList sides = pair.split(QLatin1Char('='));
            QCOMPARE(sides.at(1), sides.at(0));
        }
        QVERIFY2(rules.isEmpty(), qPrintable(rules.join(QLatin1Char('\n'))));
        // Every column has a heading with a name, none empty.
        QCOMPARE(headings, (QStringList{"tblLoanPrograms:6:6:0", "tblLoanPrograms:6:6:0",
                                        "tblFullCost:3:3:0"}));
    }

    // A note that the figures wait for a box names the box, and is handed
    // to assistive tools as it appears: as the note's accessible
    // description, which changes with it (the change is what is sent on the
    // bus, as the end-to-end run hears), and goes when the figures return.
    void aWaitingNoteIsAnnounced_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("names");
        QTest::newRow("HOA dues") << 2 << "txtHoa"
                                  << "-"
                                  << "lblFullRange"
                                  << "HOA dues";
        QTest::newRow("PMI rate") << 2 << "txtPmiRate"
                                  << "77"
                                  << "lblFullRange"
                                  << "PMI rate";
        QTest::newRow("closing costs") << 3 << "txtClosingPercent"
                                       << "3x"
                                       << "lblProgramsStatus"
                                       << "closing costs";
        QTest::newRow("cash") << 3 << "txtCash"
                              << "-"
                              << "lblProgramsStatus"
                              << "cash";
    }
    void aWaitingNoteIsAnnounced() {
        QFETCH(int, section);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, note);
        QFETCH(QString, names);
        auto step2 = stepTwo();
        QString before, shown, heard, heardAfter;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(section);
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("25000"));
            auto* label = control<QLabel>(note, window);
            const auto spoken = [label] {
                return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description);
            };
            before = spoken();
            Retype(control<QLineEdit>(box, window), typed);
            shown = ShownText(window, note.toLatin1().constData());
            heard = spoken();
            Retype(control<QLineEdit>(box, window), QString());
            heardAfter = spoken();
        });
        QCOMPARE(before, QString());
        QVERIFY2(shown.startsWith(QStringLiteral("The figures wait for")) && shown.contains(names),
                 qPrintable(shown));
        QCOMPARE(heard, shown);
        QCOMPARE(heardAfter, QString());
    }

    // Show schedule hands the program chosen, with the figures its column
    // shows, to the schedule; before the cash there is nothing to offer.
    void showScheduleOpensTheProgramChosen() {
        auto step2 = stepTwo();
        ScheduleAsks().clear();
        int offeredBefore = -1;
        bool enabledBefore = true;
        QStringList offered;
        QString price, loan;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
            auto* program = control<QComboBox>(QStringLiteral("cboScheduleProgram"), window);
            offeredBefore = program->count();
            enabledBefore =
                control<QPushButton>(QStringLiteral("cmdShowSchedule"), window)->isEnabled();
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("25000"));
            for (int i = 0; i < program->count(); ++i) {
                offered << program->itemText(i);
            }
            program->setCurrentIndex(2);
            price = ProgramCell(window, QStringLiteral("Highest price"), 3);
            loan = ProgramCell(window, QStringLiteral("Total loan"), 3);
            auto* show = control<QPushButton>(QStringLiteral("cmdShowSchedule"), window);
            show->setFocus(Qt::TabFocusReason);
            QTest::keyClick(show, Qt::Key_Space);
        });
        QCOMPARE(offeredBefore, 0);
        QVERIFY(!enabledBefore);
        QCOMPARE(
            offered,
            (QStringList{"Conventional 28/36", "Conventional with compensating factors total 45",
                         "FHA 31/43", "FHA with two compensating factors 40/50", "VA total 41"}));
        QCOMPARE(ScheduleAsks().size(), std::size_t{1});
        const auto& [row, request] = ScheduleAsks().front();
        QCOMPARE(QString::fromUtf8(row.guideline.name), QStringLiteral("FHA"));
        QCOMPARE(QString::fromStdString(FormatCentsAsDollars(row.price)), price);
        QCOMPARE(QString::fromStdString(FormatCentsAsDollars(row.totalLoan)), loan);
        QCOMPARE(QString::fromStdString(request.programs.cash), QStringLiteral("25000"));
    }

    // Every cell of a program names the rule behind it; figures stand
    // right, words left; under the table the plain sentence and the
    // mortgage insurance's rules.
    void loanProgramsCellsNameTheirRules() {
        auto step2 = stepTwo();
        QStringList ratioTips, alignment;
        QString disclaimer, rules;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(3);
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("25000"));
            auto* table = control<QTableWidget>(QStringLiteral("tblLoanPrograms"), window);
            const int ratios = RowNamed(window, "tblLoanPrograms", QStringLiteral("Ratios"));
            for (int c = 1; c < table->columnCount(); ++c) {
                ratioTips << table->item(ratios, c)->toolTip();
            }
            for (const char* figure :
                 {"Highest price", "Down payment, % of price", "What limits it"}) {
                const QTableWidgetItem* cell =
                    table->item(RowNamed(window, "tblLoanPrograms", QLatin1String(figure)), 1);
                alignment << cell->text() + QLatin1Char('|') +
                                 ((cell->textAlignment() & Qt::AlignRight) != 0 ? "right" : "left");
            }
            disclaimer = ShownText(window, "lblProgramsDisclaimer");
            rules = ShownText(window, "lblMortgageInsuranceRules");
        });
        QCOMPARE(ratioTips.size(), 5);
        for (int program = 0; program < 5; ++program) {
            const char* source = program < 2 ? "Fannie Mae" : program < 4 ? "HUD" : "38 CFR";
            QVERIFY2(ratioTips.at(program).contains(QLatin1String(source)) &&
                         ratioTips.at(program).contains(QStringLiteral("checked")),
                     qPrintable(ratioTips.at(program)));
        }
        QCOMPARE(alignment, (QStringList{"$183,573.97|right", "10.62%|right", "income|left"}));
        QVERIFY2(disclaimer.contains(QStringLiteral("not a lender's offer")),
                 qPrintable(disclaimer));
        QVERIFY2(rules.contains(QStringLiteral("Conventional PMI")) &&
                     rules.contains(QStringLiteral("FHA")),
                 qPrintable(rules));
    }

    // File > Export CSV... writes the loan programs as the table shows
    // them: each figure of each program, in plain numbers.
    void exportsTheLoanProgramsShown() {
        auto step2 = stepTwo();
        const QString file = path(QStringLiteral("what-if-programs.csv"));
        dialogs->answerFile(file);
        QList<QStringList> shown;  // the table's rows as on screen
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(3);
            QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtCash"), window),
                             QStringLiteral("30000"));
            Trigger(window, QStringLiteral("mnuExportCsv"));
            for (int r = 0; r < Rows(window, "tblLoanPrograms"); ++r) {
                QStringList row;
                for (int c = 0; c <= 5; ++c) {
                    row << Cell(window, "tblLoanPrograms", r, c);
                }
                shown << row;
            }
        });
        QCOMPARE(dialogs->messages(), QStringList());
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList records = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
        qsizetype section = 0;
        while (section < records.size() &&
               CsvFields(records.at(section)).first() != QLatin1String("Loan programs")) {
            ++section;
        }
        QVERIFY2(section < records.size(), "no Loan programs section in the CSV");
        QHash<QString, QStringList> written;  // by the figure's name, the first of each
        for (qsizetype i = section + 1; i < records.size(); ++i) {
            const QStringList fields = CsvFields(records.at(i));
            if (!written.contains(fields.first())) {
                written.insert(fields.first(), fields);
            }
        }
        // As a person copies a figure into plain numbers: no "$", ",", "%"
        // or "payment ", a leading zero before the point.
        const auto plain = [](QString text) {
            text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
            if (text.endsWith(QLatin1Char('%'))) {
                text.chop(1);
            }
            if (text.startsWith(QStringLiteral("payment "))) {
                text.remove(0, 8);
            }
            return text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
        };
        QVERIFY(shown.size() > 20);
        static const QRegularExpression kFigure(
            QStringLiteral("^(\\$[0-9,]*\\.[0-9]{2}|[0-9.]+%|payment [0-9]+)$"));
        int compared = 0;
        for (const QStringList& row : shown) {
            const QStringList fields = written.value(row.first());
            QVERIFY2(fields.size() >= 6, qPrintable(row.first()));
            for (int program = 1; program <= 5; ++program) {
                const QString& cell = row.at(program);
                // Money, a percentage or a payment's number; a rate with
                // its unit in words ("0.5% a year") and the notes are left.
                if (kFigure.match(cell).hasMatch()) {
                    QCOMPARE(fields.at(program), plain(cell));
                    ++compared;
                }
            }
        }
        QVERIFY(compared > 50);
    }
};

QTEST_MAIN(WhatIfWindowTest)
#include "what_if_window_test.moc"
