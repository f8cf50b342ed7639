// Hostile input in every amount box of every window - typed, pasted, or read
// from a worksheet file - followed by every command of the window: nothing
// crashes, no figure on screen is infinite, not a number or in exponent
// form, and every message is one the program has for the case.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/qualification.h"
#include "screens/feature_windows.h"
#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "screens/what_if/what_if_window.h"
#include "shown_messages.h"
#include "window_test.h"
#include "worksheet/worksheet_file.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

struct Hostile {
    const char* name;
    QString text;
};

QList<Hostile> HostileTexts() {
    return {
        {"largest double", QStringLiteral("1e308")},
        {"beyond the double range", QStringLiteral("1e400")},
        {"hex beyond 31 bits", QStringLiteral("&HFFFFFFFF")},
        {"negative zero", QStringLiteral("-0")},
        {"zero in brackets", QStringLiteral("(0)")},
        {"C hex", QStringLiteral("0x10")},
        {"Arabic-Indic digits", QString::fromUtf8("\u0661\u0662\u0663")},
        {"ten thousand characters", QString(10000, QLatin1Char('9'))},
        {"control characters", QStringLiteral("1\x01\x07\t2")},
        {"right-to-left marks", QString::fromUtf8("\u200F500\u200E")},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("5")},
    };
}

// The messages a window may show for bad amounts.
const QStringList kAllowedMessages = {
    kShownNotNumeric,         kShownNegative, kShownIncomeMissing, kShownDebts,
    kShownTaxesExceedPayment, kShownTooLarge, kShownPmiRate,       kShownClosingPercent};

// A figure the program shows: its value labels (lbl..., LBL...).
QStringList BadFigures(const QWidget* window) {
    QStringList bad;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->objectName().startsWith(QLatin1String("lbl"), Qt::CaseInsensitive) ||
            label->wordWrap()) {  // a wrapped label is a sentence, not a figure
            continue;
        }
        const QString text = label->text().toLower();
        if (text.contains(QLatin1String("inf")) || text.contains(QLatin1String("nan")) ||
            text.contains(QLatin1Char('e')) || text.size() > 24) {
            bad << label->objectName() + QStringLiteral("=\"") + label->text() + QLatin1Char('"');
        }
    }
    return bad;
}

// The What If window's figures: its table cells and its range sentences.
// A figure or a range of two is short and never infinite, not a number or
// in exponent form.
QStringList BadWhatIfTexts(QWidget* window) {
    // Every section made and filled, as each is once shown.
    auto* sections = window->findChild<QTabWidget*>(QStringLiteral("tabSections"));
    const int shown = sections->currentIndex();
    for (int index = 0; index < sections->count(); ++index) {
        sections->setCurrentIndex(index);
    }
    sections->setCurrentIndex(shown);
    QStringList texts;
    for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                // A creditor's name is the user's text, whatever it holds.
                if (table->horizontalHeaderItem(c)->text() == QLatin1String("Creditor")) {
                    continue;
                }
                texts << (table->item(r, c) != nullptr ? table->item(r, c)->text() : QString());
            }
        }
    }
    for (const char* name : {"lblRangeNow", "lblPlainRange", "lblFullRange"}) {
        texts << window->findChild<QLabel*>(QLatin1String(name))->text();
    }
    static const QRegularExpression kBadNumber(
        QStringLiteral("\\b(inf|nan)\\b|[0-9][eE][+-]?[0-9]"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList bad;
    for (const QString& text : texts) {
        const bool tooLong = text.startsWith(QLatin1Char('$')) && text.size() > 60;
        if (text.contains(kBadNumber) || tooLong) {
            bad << QLatin1Char('"') + text + QLatin1Char('"');
        }
    }
    return bad;
}

QStringList UnexpectedMessages(const FakeDialogs& dialogs) {
    QStringList unexpected;
    for (const QString& message : dialogs.messages()) {
        if (!kAllowedMessages.contains(message)) {
            unexpected << message;
        }
    }
    return unexpected;
}

enum class Way { Typed, Pasted };

// Puts the text into the box as the user would, then leaves the box. A
// paste is taken whole or, when it does not fit, not at all.
void Enter(QLineEdit* box, const QString& text, Way way, QWidget* elsewhere) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    box->del();
    if (way == Way::Pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
        const bool fits = box->maxLength() >= text.size();
        QVERIFY2(box->text() == (fits ? text : QString()),
                 qPrintable(QStringLiteral("%1 characters pasted into %2 left %3")
                                .arg(text.size())
                                .arg(box->objectName())
                                .arg(box->text().size())));
    } else {
        // Key by key; a long text only as far as the box takes it.
        const QString typed = text.left(box->maxLength() > 0 ? box->maxLength() + 2 : 64);
        for (const QChar c : typed) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    elsewhere->setFocus(Qt::TabFocusReason);
}

}  // namespace

class HostileInputTest : public WindowTest {
    Q_OBJECT

    // Every check of one case, after its commands have run.
    void checkScreen(const QWidget* window, const QString& what) {
        const QStringList bad = BadFigures(window);
        QVERIFY2(bad.isEmpty(), qPrintable(what + QStringLiteral(": ") + bad.join(u' ')));
        const QStringList unexpected = UnexpectedMessages(*dialogs);
        QVERIFY2(unexpected.isEmpty(),
                 qPrintable(what + QStringLiteral(": ") + unexpected.join(u' ')));
    }

    // The Step 1 commands; Step 2, when it opens, is read and closed, and its
    // range is carried into Step 3 and calculated there.
    void runStep1Commands(const QString& what) {
        step1->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QStringList step2Bad;
        QString lower;
        QString upper;
        ModalDriver driver([&](QWidget* modal) {
            step2Bad = BadFigures(modal);
            lower = modal->findChild<QLabel*>(QStringLiteral("lblmq"))->text();
            upper = modal->findChild<QLabel*>(QStringLiteral("lblmq2"))->text();
            modal->close();
        });
        step1->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QVERIFY2(step2Bad.isEmpty(), qPrintable(what + QStringLiteral(": ") + step2Bad.join(u' ')));
        if (driver.acted()) {
            form4 step3(step1.get(), *dialogs);
            step3.startFrom(lower, upper);
            step3.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            checkScreen(&step3, what + QStringLiteral(" (Step 3)"));
        }
        checkScreen(step1.get(), what);
    }

  private slots:
    void initTestCase() {
        SetUpApplication();
        // Opened by the menus, as the program does.
        SetFeatureWindows({.whatIf = OpenWhatIf});
    }
    void init() { openStepOne(); }
    void cleanup() { closeStepOne(); }

    void worksheetBoxes() {
        QStringList boxes{QStringLiteral("TXTINCOME")};
        for (int line = 1; line <= 16; ++line) {
            boxes << QStringLiteral("TXTPMT%1").arg(line);
        }
        auto* description = step1->findChild<QLineEdit*>(QStringLiteral("DESC1"));
        for (const Way way : {Way::Typed, Way::Pasted}) {
            for (const Hostile& input : HostileTexts()) {
                for (const QString& name : boxes) {
                    const QString what =
                        QStringLiteral("%1 %2 in %3")
                            .arg(way == Way::Typed ? "typed" : "pasted", input.name, name);
                    step1->setWorksheet(DefaultWorksheet());
                    auto* box = step1->findChild<QLineEdit*>(name);
                    QVERIFY(box != nullptr);
                    Enter(box, input.text, way, description);
                    runStep1Commands(what);
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                }
            }
        }
    }

    // From a file the entry rules do not run: every amount field holds the
    // hostile text at once, and a description holds a lone surrogate.
    void worksheetFromAFile() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const Hostile& input : HostileTexts()) {
            Worksheet sheet = DefaultWorksheet();
            const std::string text = input.text.toStdString();
            sheet.income = text;
            for (CreditorLine& line : sheet.lines) {
                line.payment = text;
            }
            sheet.lines[0].description =
                (QString(QChar(0xDC00)) + QStringLiteral("Car")).toStdString();
            const QString path = folder.filePath(QStringLiteral("hostile.txt"));
            QVERIFY(WriteWorksheetFile(sheet, path.toStdString()).ok);
            dialogs->answerFile(path);
            step1->findChild<QAction*>(QStringLiteral("mnuopen"))->trigger();
            runStep1Commands(QStringLiteral("file with %1").arg(input.name));
            // What was read saves again, and reads back as the boxes hold it.
            const QString again = folder.filePath(QStringLiteral("again.txt"));
            QFile::remove(again);
            dialogs->answerFile(again);
            step1->findChild<QAction*>(QStringLiteral("mnuSaveAs"))->trigger();
            const std::optional<Worksheet> back = ReadWorksheetFile(again.toStdString());
            QVERIFY2(back.has_value(), input.name);
            QCOMPARE(back->lines[0].payment, step1->worksheet()->lines[0].payment);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    void homePriceBoxes() {
        form4 step3(step1.get(), *dialogs);
        step3.show();
        QVERIFY(QTest::qWaitForWindowActive(&step3));
        auto* calculate = step3.findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* recalculate = step3.findChild<QPushButton*>(QStringLiteral("Command2"));
        for (const Way way : {Way::Typed, Way::Pasted}) {
            for (const Hostile& input : HostileTexts()) {
                for (const char* name : {"TXTDOWN", "TXTTAXES", "TXTINSUR"}) {
                    const QString what =
                        QStringLiteral("%1 %2 in %3")
                            .arg(way == Way::Typed ? "typed" : "pasted", input.name, name);
                    step3.startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
                    auto* box = step3.findChild<QLineEdit*>(QString::fromLatin1(name));
                    Enter(box, input.text, way, calculate);
                    calculate->click();
                    recalculate->click();
                    checkScreen(&step3, what);
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                }
            }
        }
    }

    // Step 3's boxes as they are, never left, then What If > Compare...,
    // which either opens on values Step 3 takes or refuses them with a
    // message; and the What If window's own boxes, typed and pasted, then
    // Calculate.
    void whatIfBoxes() {
        form4 step3(step1.get(), *dialogs);
        step3.show();
        QVERIFY(QTest::qWaitForWindowActive(&step3));
        for (const Hostile& input : HostileTexts()) {
            for (const char* name : {"TXTDOWN", "TXTTAXES", "TXTINSUR"}) {
                const QString what = QStringLiteral("%1 in %2, then What If").arg(input.name, name);
                step3.startFrom(QStringLiteral("$1,300.00"), QStringLiteral("$1,450.00"));
                step3.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(input.text);
                QStringList bad;
                ModalDriver driver(As<WhatIfWindow>([&](WhatIfWindow* window) {
                    bad = BadWhatIfTexts(window);
                    window->close();
                }));
                const qsizetype messagesBefore = dialogs->messages().size();
                Trigger(&step3, QStringLiteral("mnuCompare"));
                const bool refused = dialogs->messages().size() > messagesBefore;
                QVERIFY2(driver.acted() != refused, qPrintable(what));
                QVERIFY2(bad.isEmpty(), qPrintable(what + QStringLiteral(": ") + bad.join(u' ')));
                checkScreen(&step3, what);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
        WhatIfRequest request;
        request.sheet = DefaultWorksheet();
        // The loan programs computed, for the other boxes' values to reach.
        request.programs.cash = "25000";
        WhatIfWindow window(step1.get(), *dialogs, request);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* sections = window.findChild<QTabWidget*>(QStringLiteral("tabSections"));
        // Each box on its section's page, with the Calculate there.
        struct Box {
            const char* name;
            int section;
            const char* calculate;
        };
        const Box boxes[] = {{"txtHoa", 2, "cmdCalculate"},
                             {"txtPmiRate", 2, "cmdCalculate"},
                             {"txtClosingPercent", 3, "cmdCalculatePrograms"},
                             {"txtConventionalPmiRate", 3, "cmdCalculatePrograms"},
                             {"txtCash", 3, "cmdCalculatePrograms"}};
        for (const Way way : {Way::Typed, Way::Pasted}) {
            for (const Hostile& input : HostileTexts()) {
                for (const Box& shown : boxes) {
                    const char* name = shown.name;
                    const QString what =
                        QStringLiteral("%1 %2 in %3")
                            .arg(way == Way::Typed ? "typed" : "pasted", input.name, name);
                    sections->setCurrentIndex(shown.section);
                    auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(name));
                    auto* calculate =
                        window.findChild<QPushButton*>(QString::fromLatin1(shown.calculate));
                    Enter(box, input.text, way, calculate);
                    calculate->click();
                    const QStringList bad = BadWhatIfTexts(&window);
                    QVERIFY2(bad.isEmpty(),
                             qPrintable(what + QStringLiteral(": ") + bad.join(u' ')));
                    checkScreen(&window, what);
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                }
            }
        }
    }

    // A worksheet read from a file, whatever it holds, in the What If window.
    void whatIfWorksheets() {
        for (const Hostile& input : HostileTexts()) {
            WhatIfRequest request;
            request.sheet = DefaultWorksheet();
            const std::string text = input.text.toStdString();
            request.sheet.income = text;
            request.sheet.lines[1].payment = text;
            request.sheet.lines[2].description = text;
            WhatIfWindow window(step1.get(), *dialogs, request);
            const QStringList bad = BadWhatIfTexts(&window);
            QVERIFY2(bad.isEmpty(),
                     qPrintable(QLatin1String(input.name) + QStringLiteral(": ") + bad.join(u' ')));
        }
    }

    void paymentCalculatorBox() {
        form6 calculator(step1.get(), *dialogs);
        calculator.show();
        QVERIFY(QTest::qWaitForWindowActive(&calculator));
        auto* calculate = calculator.findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* box = calculator.findChild<QLineEdit*>(QStringLiteral("TXTMORT"));
        for (const Way way : {Way::Typed, Way::Pasted}) {
            for (const Hostile& input : HostileTexts()) {
                const QString what = QStringLiteral("%1 %2 in TXTMORT")
                                         .arg(way == Way::Typed ? "typed" : "pasted", input.name);
                Enter(box, input.text, way, calculate);
                calculate->click();
                checkScreen(&calculator, what);
                QVERIFY(box->text().size() <= 12);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }
};

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
