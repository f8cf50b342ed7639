// The About box and the help window, and the look and placement every
// window shares: fixed frame, centring, staying in place, background, the
// exit question.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "fake_dialogs.h"
#include "modal_driver.h"
#include "screens/Form7.h"
#include "screens/form1.h"
#include "screens/form5.h"
#include "window_kit/artwork.h"
#include "window_kit/fonts.h"
#include "window_kit/message_boxes.h"
#include "window_kit/version.h"
#include "window_kit/window_placement.h"

using dwellwise::form5;
using dwellwise::Form7;

namespace {

const QString kRatiosHelp = QStringLiteral(
    "The default debt ratios used in this program are 28/36.  This means that your monthly "
    "mortgage payment cannot exceed 28% of your gross monthly income.  Also, your monthly "
    "mortgage payment plus your debts cannot exceed 36% of your gross monthly income.   ");
const QString kLendersHelp = QStringLiteral(
    "Some lenders and government loans may offer financing that allows higher debt ratios.  This "
    "enables you to qualify for a higher priced home.  When you are ready to purchase a home it "
    "is always good to shop around when looking for a lender.  Lending requirements and interest "
    "rates can vary from lender to lender.  ");

QLabel* Label(const QWidget& window, const char* name) {
    return window.findChild<QLabel*>(name);
}

QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// Every caption of the window is shown whole at the fonts in use.
void CheckTextsFit(QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, qPrintable(label->objectName()));
        if (!label->wordWrap()) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        QVERIFY2(window.rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
    }
}

// Runs `open`, which shows a modal window; once it is up, notes its title and
// where it stands, then presses Return in it. A deadline closes whatever is
// left so the test cannot hang.
struct ModalSeen {
    QString title;
    QRect frame;
    bool closedByReturn = false;
};

template <typename Open>
ModalSeen RunModal(Open open) {
    ModalSeen seen;
    dwellwise::ModalDriver driver([&](QWidget* modal) {
        seen.title = modal->windowTitle();
        seen.frame = modal->frameGeometry();
        QTest::keyClick(modal, Qt::Key_Return);
        seen.closedByReturn = QApplication::activeModalWidget() != modal;
    });
    open();
    return seen;
}

QPoint ScreenCentre() {
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

}  // namespace

// The lines a word-wrapped label shows its text on, at its width.
QStringList WrappedLines(const QLabel* label) {
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

class AboutHelpTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { dwellwise::InstallFontSubstitutes(); }

    void aboutBox() {
        form5 about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(506, 404));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(about.windowFlags() & Qt::WindowMinMaxButtonsHint));

        const QLabel* product = Label(about, "Label1");
        QCOMPARE(product->text(), QStringLiteral("Dwellwise " DWELLWISE_VERSION));
        QCOMPARE(product->font().family(), QStringLiteral("Arial"));
        QCOMPARE(product->font().pointSizeF(), 12.0);
        QVERIFY(product->font().bold() && product->font().italic());
        QCOMPARE(TextColour(product), QColor(0, 0, 64));

        const QLabel* system = Label(about, "Label2");
        QCOMPARE(QString(system->text()).replace(QChar(0xA0), QLatin1Char(' ')),
                 QStringLiteral("This software is designed for Windows XP, Vista, "
                                "Windows 7 or Windows 7 Tablet"));
        // Where the line wraps, it wraps between names, not inside one.
        const QStringList lines = WrappedLines(system);
        QVERIFY2(lines.size() > 1, qPrintable(lines.join(QLatin1Char('|'))));
        for (const QString& line : lines) {
            QVERIFY2(!line.trimmed().endsWith(QLatin1String("Windows")),
                     qPrintable(lines.join(QLatin1Char('|'))));
        }
        QCOMPARE(system->font().pointSizeF(), 9.75);
        QCOMPARE(TextColour(system), QColor(0, 0, 128));
        // Both lines are centred across the window.
        for (const QLabel* line : {product, system}) {
            QVERIFY(line->alignment() & Qt::AlignHCenter);
            QVERIFY(qAbs(line->geometry().center().x() - about.width() / 2) <= 2);
        }

        // The product line, the system line and OK: no picture.
        QVERIFY(about.findChild<QLabel*>("Picture1") == nullptr);
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            QVERIFY2(label->pixmap().isNull(), qPrintable(label->objectName()));
        }

        const auto* ok = about.findChild<QPushButton*>("Command1");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(ok->font().pointSizeF(), 8.25);
        QVERIFY(ok->font().bold());
        QCOMPARE(ok->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::ToolTipBase));
    }

    void helpWindow() {
        Form7 help(nullptr);
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help.minimumSize(), help.maximumSize());
        QVERIFY(help.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(help.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(Label(help, "Label1")->text(), QStringLiteral("About Debt Ratios"));
        QCOMPARE(Label(help, "Label5")->text(), kRatiosHelp);
        QCOMPARE(Label(help, "Label2")->text(), kLendersHelp);
        for (const char* name : {"Label5", "Label2"}) {
            QVERIFY(Label(help, name)->wordWrap());
            QCOMPARE(TextColour(Label(help, name)), QColor(0, 0, 128));
        }
        const auto* ok = help.findChild<QPushButton*>("Command1");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
    }

    void textsFit() {
        form5 about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        CheckTextsFit(about);
        Form7 help(nullptr);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        CheckTextsFit(help);
    }

    void okAndCloseBoxClose_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const char* window : {"about", "help"}) {
            for (const char* how : {"OK", "Return", "close box"}) {
                QTest::addRow("%s by %s", window, how)
                    << QString::fromLatin1(window) << QString::fromLatin1(how);
            }
        }
    }

    void okAndCloseBoxClose() {
        QFETCH(QString, window);
        QFETCH(QString, how);
        std::unique_ptr<QDialog> dialog;
        if (window == QStringLiteral("about")) {
            dialog = std::make_unique<form5>(nullptr);
        } else {
            dialog = std::make_unique<Form7>(nullptr);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        if (how == QStringLiteral("OK")) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        } else if (how == QStringLiteral("Return")) {
            QTest::keyClick(dialog.get(), Qt::Key_Return);
        } else {
            dialog->close();
        }
        QVERIFY(dialog->isHidden());
    }

    void openShowsModalCentredAndReturnCloses_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("about") << QStringLiteral("about") << QStringLiteral("About");
        QTest::newRow("help") << QStringLiteral("help") << QStringLiteral("Help");
    }

    void openShowsModalCentredAndReturnCloses() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QWidget opener;
        const ModalSeen seen = RunModal([&] {
            if (window == QStringLiteral("about")) {
                form5::Open(&opener);
            } else {
                Form7::Open(&opener);
            }
        });
        QCOMPARE(seen.title, title);
        QVERIFY(seen.closedByReturn);
        QVERIFY((seen.frame.center() - ScreenCentre()).manhattanLength() <= 2);
        // Each opening starts afresh: nothing is left behind.
        QVERIFY(opener.findChildren<QDialog*>().isEmpty());
    }

    void placedWindowsStayWhereTheyWere() {
        Form7 help(nullptr);
        dwellwise::CentreOnScreen(&help);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QPoint place = help.pos();
        help.move(place + QPoint(40, 30));
        QTRY_COMPARE(help.pos(), place);

        // The splash is the one window the user may move.
        dwellwise::form1 splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QPoint moved = splash.pos() + QPoint(40, 30);
        splash.move(moved);
        QTest::qWait(50);
        QCOMPARE(splash.pos(), moved);
    }

    void centreOnScreen() {
        form5 about(nullptr);
        dwellwise::CentreOnScreen(&about);
        QVERIFY((about.frameGeometry().center() - ScreenCentre()).manhattanLength() <= 2);
        dwellwise::form1 splash;  // centres itself on creation
        QVERIFY((splash.frameGeometry().center() - ScreenCentre()).manhattanLength() <= 2);
    }

    void backgroundShadesFromBlueToWhite() {
        form5 about(nullptr);
        QCOMPARE(about.palette().color(QPalette::Window), QColor(233, 239, 248));
        const QImage image = about.grab().toImage();
        const QColor topLeft = image.pixelColor(2, 2);
        const QColor bottomRight = image.pixelColor(image.width() - 3, image.height() - 3);
        QVERIFY2(topLeft.blue() > topLeft.red() + 40, qPrintable(topLeft.name()));
        QVERIFY2(bottomRight.red() > 245 && bottomRight.green() > 245 && bottomRight.blue() > 245,
                 qPrintable(bottomRight.name()));

        QWidget plain;
        dwellwise::ApplyBackground(&plain, true);
        QCOMPARE(plain.palette().color(QPalette::Window), QColor(Qt::white));
    }

    void confirmExitAsksTheExitQuestion() {
        for (const bool yes : {true, false}) {
            dwellwise::testing::FakeDialogs dialogs;
            dialogs.answerYesNo(yes);
            QWidget parent;
            QCOMPARE(dwellwise::ConfirmExit(dialogs, &parent), yes);
            QCOMPARE(dialogs.calls.size(), 1);
            QCOMPARE(dialogs.calls[0].kind, QStringLiteral("askYesNo"));
            QCOMPARE(dialogs.calls[0].title, QStringLiteral("Have You Saved Your Worksheet?"));
            QCOMPARE(dialogs.calls[0].text,
                     QStringLiteral("Are You Sure You Want To Exit This Program?"));
        }
    }
};

QTEST_MAIN(AboutHelpTest)
#include "about_help_test.moc"
