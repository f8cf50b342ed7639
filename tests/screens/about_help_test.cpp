// The About box and the help window as the user meets them on the Step 1
// window: each opens modal over it, centred, says what it says to the eye
// and to a screen reader, and goes away by OK, Enter, Escape or its close
// box, giving the keyboard back. Then the look and placement every window
// shares: fixed frame, centring, staying in place, background, the exit
// question.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include "screens/form1.h"
#include "window_kit/artwork.h"
#include "window_kit/message_boxes.h"
#include "window_kit/version.h"
#include "window_kit/window_placement.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// The texts as a screen reader reads them: the name of every visible
// element of the window, in order.
QStringList AccessibleTexts(QWidget* window) {
    QStringList texts;
    // Walks depth first, in the order of the children. The lambda is held in a std::function and
    // captured by reference so that it can call itself.
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* element) {
        for (int i = 0; i < element->childCount(); ++i) {
            QAccessibleInterface* child = element->child(i);
            if (child == nullptr || child->state().invisible) {
                continue;
            }
            // Only an element without children gives its name; containers are walked but not
            // listed.
            if (child->childCount() == 0) {
                texts << child->text(QAccessible::Name);
            }
            visit(child);
        }
    };
    visit(QAccessible::queryAccessibleInterface(window));
    return texts;
}

const QString kSystems = QStringLiteral(
    "This software is designed for Windows\u00A0XP, Vista, Windows\u00A07 or Windows\u00A07 "
    "Tablet");
// Compared as a whole with what the window shows, so the double spaces and the blanks at the end
// have to match.
const QString kRatiosHelp = QStringLiteral(
    "The default debt ratios used in this program are 28/36.  This means that your monthly "
    "mortgage payment cannot exceed 28% of your gross monthly income.  Also, your monthly "
    "mortgage payment plus your debts cannot exceed 36% of your gross monthly income.   ");
const QString kLendersHelp = QStringLiteral(
    "Some lenders and government loans may offer financing that allows higher debt ratios.  This "
    "enables you to qualify for a higher priced home.  When you are ready to purchase a home it "
    "is always good to shop around when looking for a lender.  Lending requirements and interest "
    "rates can vary from lender to lender.  ");

QPoint ScreenCentre() {
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

// The lines a word-wrapped label shows its text on, at its width.
QStringList WrappedLines(const QLabel* label) {
    // The label does not give out its line breaks, so its text is laid out again here with the
    // same font, wrap mode and width.
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, since it decides how
        // much text the line takes.
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// Pixels of the control's image within `tolerance` of `colour` in every
// channel.
int PixelsNear(QWidget* control, const QColor& colour, int tolerance) {
    // The loops go by the image's own size, which on a scaled display can be larger than the
    // control's.
    const QImage image = control->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // && binds tighter than ?:, so a pixel adds 1 only when all three channels are within
            // the tolerance.
            count += qAbs(pixel.red() - colour.red()) <= tolerance &&
                             qAbs(pixel.green() - colour.green()) <= tolerance &&
                             qAbs(pixel.blue() - colour.blue()) <= tolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

// What the user met while the window was up.
struct Seen {
    // QPointer turns null when the window is destroyed, which is how a test tells a deleted window
    // from one that is merely hidden; `closed` records only the hiding.
    QPointer<QWidget> window;  // gone once closed
    QString title;
    bool modal = false;
    bool overStep1 = false;
    bool inFront = false;
    bool centred = false;
    bool fixed = false;
    bool closeBoxOnly = false;
    QStringList texts;
    bool closed = false;
};

}  // namespace

// The tests of the two windows go through open(), which gathers in a Seen what can be learned only
// while the window is up, and check it afterwards. The tests further down work directly on Step 1,
// on a splash or on widgets of their own.
class AboutHelpTest : public WindowTest {
    Q_OBJECT

    // Gives the Step 1 command that opens the window, notes what the window
    // shows, then runs `close` on it.
    Seen open(const QString& command, const std::function<void(QWidget*)>& close) {
        Seen seen;
        // The driver has to exist before Trigger, since its function meets the window while the
        // command is still being carried out. It fills `seen` by reference, and the notes must be
        // taken before `close` runs.
        ModalDriver driver([&](QWidget* window) {
            seen.window = window;
            seen.title = window->windowTitle();
            seen.modal = window->isModal();
            seen.overStep1 = window->parentWidget() == step1.get();
            seen.inFront = InFront(window);
            // Two pixels are allowed because the centres of odd and even sizes round differently
            // to whole pixels.
            seen.centred =
                (window->frameGeometry().center() - ScreenCentre()).manhattanLength() <= 2;
            seen.fixed = window->minimumSize() == window->maximumSize();
            seen.closeBoxOnly = (window->windowFlags() & Qt::WindowCloseButtonHint) &&
                                !(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
            seen.texts = AccessibleTexts(window);
            close(window);
            // Reads the window through a plain pointer, so its deletion may come only after
            // `close` has returned.
            seen.closed = !window->isVisible();
        });
        Trigger(step1.get(), command);
        return seen;
    }

  private slots:
    void initTestCase() { SetUpApplication(); }
    // init and cleanup run around each test and each of its data rows, so a row starts with a
    // newly opened Step 1 window.
    void init() { openStepOne(); }
    void cleanup() { closeStepOne(); }

    // Supplies the rows for the test of the same name without "_data": five ways of closing for
    // two commands, ten in all. The values of a row must follow the order of the columns.
    void opensModalOverStep1AndCloses_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("way");
        // The texts stand in reading order, the button last. DWELLWISE_VERSION has to be a string
        // literal, as it is joined to the one before it.
        const QStringList about{QStringLiteral("Dwellwise " DWELLWISE_VERSION), kSystems,
                                QStringLiteral("OK")};
        const QStringList help{QStringLiteral("About Debt Ratios"), kRatiosHelp, kLendersHelp,
                               QStringLiteral("OK")};
        for (const char* way : {"OK", "Return", "keypad Enter", "Escape", "close box"}) {
            QTest::addRow("Program > About, %s", way)
                << "mnuAbout"
                << "About" << about << QString::fromLatin1(way);
            QTest::addRow("DebtRatios > Help, %s", way)
                << "mnuHelp"
                << "Help" << help << QString::fromLatin1(way);
        }
    }
    void opensModalOverStep1AndCloses() {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        QFETCH(QString, way);
        QLineEdit* income = control<QLineEdit>(QStringLiteral("TXTINCOME"));
        // Gives the focus a known place, so the end of the test can check that closing the window
        // brings it back.
        income->setFocus(Qt::TabFocusReason);
        const Seen seen = open(command, [&](QWidget* window) {
            if (way == QLatin1String("OK")) {
                auto* ok = window->findChild<QPushButton*>();
                if (ok != nullptr) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
            } else if (way == QLatin1String("Return")) {
                QTest::keyClick(window, Qt::Key_Return);
            } else if (way == QLatin1String("keypad Enter")) {
                QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
            } else if (way == QLatin1String("Escape")) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                Give(window, QStringLiteral("close box"));
            }
        });
        // The checks wait until open() has returned: a failing QVERIFY or QCOMPARE inside the
        // callback would leave only the callback, not the test.
        QCOMPARE(seen.title, title);
        QVERIFY(seen.modal);
        QVERIFY(seen.overStep1);
        QVERIFY(seen.inFront);
        QVERIFY(seen.centred);
        QVERIFY(seen.fixed);
        QVERIFY(seen.closeBoxOnly);
        QCOMPARE(seen.texts, texts);
        QVERIFY(seen.closed);
        // Each opening starts afresh: nothing is left behind.
        QVERIFY(seen.window.isNull());
        QVERIFY(InFront(step1.get()));
        QCOMPARE(QApplication::focusWidget(), income);
        QVERIFY(dialogs->calls.isEmpty());
    }

    // "Windows XP" and "Windows 7" stay whole where the line wraps, and both
    // lines stand centred across the box.
    void aboutLinesWrapBetweenNamesAndStandCentred() {
        QStringList lines;
        int width = 0;
        QList<int> centres;
        open(QStringLiteral("mnuAbout"), [&](QWidget* about) {
            width = about->width();
            for (const QLabel* label : about->findChildren<QLabel*>()) {
                centres << label->geometry().center().x();
                if (label->wordWrap()) {
                    lines = WrappedLines(label);
                }
            }
            about->close();
        });
        // On a single line nothing would wrap, and the check of the line ends below would prove
        // little.
        QVERIFY2(lines.size() > 1, qPrintable(lines.join(QLatin1Char('|'))));
        for (const QString& line : lines) {
            // A wrapped line can keep the blank at its end, hence trimmed(). A break inside
            // "Windows XP" would leave a line ending in "Windows".
            QVERIFY2(!line.trimmed().endsWith(QLatin1String("Windows")),
                     qPrintable(lines.join(QLatin1Char('|'))));
        }
        QCOMPARE(centres.size(), 2);
        for (const int centre : centres) {
            QVERIFY2(qAbs(centre - width / 2) <= 2, qPrintable(QString::number(centre)));
        }
    }

    // The texts are drawn in their inks, not the style's black; the buttons
    // take the information colour as their face, as on every window.
    void aboutShowsItsInksAndButtonFace() {
        // Keyed by the first nine characters of the label's text. QMap sorts its keys, so the list
        // compared below does not depend on the order in which the labels are found.
        QMap<QString, int> inked;
        QColor face;
        open(QStringLiteral("mnuAbout"), [&](QWidget* about) {
            for (QLabel* label : about->findChildren<QLabel*>()) {
                // A label whose ink is plain black is entered as -1, which fails the check below
                // just as too few inked pixels would.
                const QColor ink = label->palette().color(QPalette::WindowText);
                inked.insert(label->text().left(9),
                             ink == QColor(Qt::black) ? -1 : PixelsNear(label, ink, 24));
            }
            if (const auto* ok = about->findChild<QPushButton*>()) {
                face = ok->palette().color(QPalette::Button);
            }
            about->close();
        });
        QCOMPARE(inked.keys(), (QStringList{"Dwellwise", "This soft"}));
        for (auto it = inked.cbegin(); it != inked.cend(); ++it) {
            QVERIFY2(it.value() > 20,
                     qPrintable(
                         QStringLiteral("%1: %2 pixels of its ink").arg(it.key()).arg(it.value())));
        }
        QCOMPARE(face, QApplication::palette().color(QPalette::ToolTipBase));
    }

    void placedWindowsStayWhereTheyWere() {
        CentreOnScreen(step1.get());
        QVERIFY(QTest::qWaitForWindowExposed(step1.get()));
        const QPoint place = step1->pos();
        step1->move(place + QPoint(40, 30));
        // The window may not be back at once, so the comparison is repeated until it holds or the
        // time runs out.
        QTRY_COMPARE(step1->pos(), place);

        // The splash is the one window the user may move.
        form1 splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QPoint moved = splash.pos() + QPoint(40, 30);
        splash.move(moved);
        // Leaves time for a move back to happen, if there were one; without the wait the check
        // could pass too early.
        QTest::qWait(50);
        QCOMPARE(splash.pos(), moved);
    }

    void centreOnScreen() {
        QWidget* ratios = step1->ratioDialog();
        CentreOnScreen(ratios);
        QVERIFY((ratios->frameGeometry().center() - ScreenCentre()).manhattanLength() <= 2);
        form1 splash;  // centres itself on creation
        QVERIFY((splash.frameGeometry().center() - ScreenCentre()).manhattanLength() <= 2);
    }

    void backgroundShadesFromBlueToWhite() {
        QWidget window;
        window.resize(300, 200);
        ApplyBackground(&window, false);
        // The palette holds a single colour although the window is painted in shades, so the image
        // is checked as well.
        QCOMPARE(window.palette().color(QPalette::Window), QColor(233, 239, 248));
        const QImage image = window.grab().toImage();
        // Sampled just inside two opposite corners: blue must exceed red by more than 40 at the
        // first, and the second must be nearly white.
        const QColor topLeft = image.pixelColor(2, 2);
        const QColor bottomRight = image.pixelColor(image.width() - 3, image.height() - 3);
        QVERIFY2(topLeft.blue() > topLeft.red() + 40, qPrintable(topLeft.name()));
        QVERIFY2(bottomRight.red() > 245 && bottomRight.green() > 245 && bottomRight.blue() > 245,
                 qPrintable(bottomRight.name()));

        QWidget plain;
        ApplyBackground(&plain, true);
        QCOMPARE(plain.palette().color(QPalette::Window), QColor(Qt::white));
    }

    void confirmExitAsksTheExitQuestion() {
        // Both answers are tried, so a fixed result could not pass. The dialogs are made anew for
        // each, which keeps the expected count of calls at one.
        for (const bool yes : {true, false}) {
            FakeDialogs asked;
            asked.answerYesNo(yes);
            QWidget parent;
            QCOMPARE(ConfirmExit(asked, &parent), yes);
            QCOMPARE(asked.calls.size(), 1);
            QCOMPARE(asked.calls[0].kind, QStringLiteral("askYesNo"));
            QCOMPARE(asked.calls[0].title, QStringLiteral("Have You Saved Your Worksheet?"));
            QCOMPARE(asked.calls[0].text,
                     QStringLiteral("Are You Sure You Want To Exit This Program?"));
        }
    }
};

// Supplies main(), which makes the QApplication and runs the private slots as tests.
QTEST_MAIN(AboutHelpTest)
#include "about_help_test.moc"
