// The What If window, opened from Step 2 and from Step 3 through What If >
// Compare..., with scripted dialogs.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/home_prices.h"
#include "core/what_if/what_if_csv.h"
#include "fake_dialogs.h"
#include "modal_driver.h"
#include "screens/feature_windows.h"
#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/what_if/what_if_window.h"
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

// What the window showed while it was up.
struct Seen {
    bool opened = false;
    WhatIfRequest request;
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
    // reads it, runs `act` on it and closes it with Escape.
    Seen compare(QWidget* opener, const std::function<void(WhatIfWindow*)>& act = {}) {
        Seen seen;
        ModalDriver driver(As<WhatIfWindow>([&](WhatIfWindow* window) {
            seen.opened = true;
            seen.request = window->request();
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
        QVERIFY(!seen.request.fromStep3);
        QCOMPARE(seen.request.ratios.mortgage, 28);
        QCOMPARE(seen.request.ratios.mortgageAndDebts, 38);
        QCOMPARE(seen.request.choices.taxes, std::string("200.00"));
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
        QVERIFY(seen.request.fromStep3);
        QCOMPARE(seen.request.choices.years, 25);
        QCOMPARE(seen.request.choices.aprEighths, 48);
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

    // The full cost for the HOA dues and PMI as typed; a box that breaks the
    // entry rules gets the program's message, ".00" and the focus back.
    void fullCostAndItsEntryRules_data() {
        QTest::addColumn<QString>("hoa");
        QTest::addColumn<QString>("pmi");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("HOA and PMI") << "150"
                                     << "0.5"
                                     << "$139,468.71 to $164,080.84"
                                     << ""
                                     << "";
        // The exact boundary can be a cent below Step 3's price, which is
        // rounded to the nearest cent.
        QTest::newRow("empty boxes count nothing") << ""
                                                   << ""
                                                   << "$176,121.76 to $202,540.02"
                                                   << ""
                                                   << "";
        QTest::newRow("PMI not a number") << "150"
                                          << "1x"
                                          << "<before>"
                                          << "ERROR!|Enter Numeric Only"
                                          << "txtPmiRate";
        QTest::newRow("negative HOA") << "-5"
                                      << "0.5"
                                      << "<before>"
                                      << "ERROR!|PLEASE ENTER POSITIVE NUMBERS ONLY!"
                                      << "txtHoa";
    }
    void fullCostAndItsEntryRules() {
        QFETCH(QString, hoa);
        QFETCH(QString, pmi);
        QFETCH(QString, range);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto step2 = stepTwo();
        QString before, after, focused, refusedText;
        compare(step2.get(), [&](WhatIfWindow* window) {
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(2);
            before = ShownText(window, "lblFullRange");
            control<QLineEdit>(QStringLiteral("txtHoa"), window)->setText(hoa);
            control<QLineEdit>(QStringLiteral("txtPmiRate"), window)->setText(pmi);
            window->cmdCalculate_Click();
            after = ShownText(window, "lblFullRange");
            focused =
                window->focusWidget() != nullptr ? window->focusWidget()->objectName() : QString();
            if (!focus.isEmpty()) {
                refusedText = ShownText(window, qPrintable(focus));
            }
        });
        QCOMPARE(before, QStringLiteral("$176,121.76 to $202,540.02"));
        QCOMPARE(after, range == QStringLiteral("<before>") ? before : range);
        QCOMPARE(dialogs->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!focus.isEmpty()) {
            QCOMPARE(focused, focus);
            QCOMPARE(refusedText, QStringLiteral(".00"));
        }
    }

    // File > Export CSV... writes the comparison shown, through the safe save.
    void exportsTheComparisonShown() {
        auto step2 = stepTwo();
        const QString file = path(QStringLiteral("what-if.csv"));
        dialogs->answerFile(file);
        std::string expected;
        compare(step2.get(), [&](WhatIfWindow* window) {
            control<QLineEdit>(QStringLiteral("txtHoa"), window)->setText(QStringLiteral("150"));
            window->cmdCalculate_Click();
            expected = WhatIfCsv(window->request(), window->comparison());
            window->mnuExportCsv_Click();
        });
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), QByteArray::fromStdString(expected));
        QVERIFY(expected.find("Full monthly cost") != std::string::npos);
        QVERIFY(expected.find(",150.00,") != std::string::npos);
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
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* expected :
             {"Debts to clear", "Clear Car Payment", "Home price range by term and APR",
              "Guidelines side by side", "41 (back-end only)", "Full monthly cost"}) {
            QVERIFY2(shown.contains(QLatin1String(expected)),
                     qPrintable(QLatin1String(expected) + QLatin1Char('\n') + shown));
        }
    }

    // Every access key of the window is its own: the menu, the section tabs,
    // the labels of the boxes and tables, and the button.
    void accessKeysAreEachOnce() {
        auto step2 = stepTwo();
        QStringList keys;
        compare(step2.get(), [&](WhatIfWindow* window) {
            QStringList texts;
            for (const QAction* menu : window->findChild<QMenuBar*>()->actions()) {
                texts << menu->text();
            }
            auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSections"));
            for (int i = 0; i < tabs->count(); ++i) {
                texts << tabs->tabText(i);
            }
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (label->buddy() != nullptr) {
                    texts << label->text();
                }
            }
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                texts << button->text();
            }
            for (const QString& text : texts) {
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (!key.isEmpty()) {
                    keys << key.toString();
                }
            }
        });
        QCOMPARE(keys.size(), 11);  // File, 3 sections, 4 tables, 2 boxes, Calculate
        QStringList once = keys;
        once.removeDuplicates();
        QCOMPARE(keys, once);
    }

    // The sections are reached by their access keys; Escape closes.
    void keyboard() {
        auto step2 = stepTwo();
        int afterAltS = -1, afterAltM = -1;
        QString focusAfterAltH;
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
        });
        QVERIFY(seen.opened);
        QCOMPARE(afterAltS, 1);
        QCOMPARE(afterAltM, 2);
        QCOMPARE(focusAfterAltH, QStringLiteral("txtHoa"));
    }
};

QTEST_MAIN(WhatIfWindowTest)
#include "what_if_window_test.moc"
