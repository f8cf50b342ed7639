// File > Print on the Step 1, Step 2 and Step 3 windows and the payment
// calculator, printed into a PDF through the scripted printer dialog. The
// page is turned into a picture with pdftoppm and compared with grabs of
// the window's client area.
#include <sys/mount.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "screens/form3.h"
#include "screens/form4.h"
#include "screens/form6.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// A page pixel counts as printed when some channel is darker than this.
constexpr int kPaperWhite = 245;

// Finds the smallest rectangle round the pixels darker than the paper. left and top start past the
// last column and row, right and bottom at -1, so the first printed pixel sets all four. The
// picture must be in Format_RGB32, as each line is read as an array of QRgb.
QRect PrintedArea(const QImage& page) {
    int left = page.width();
    int top = page.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = line[x];
            // One dark channel is enough, so pale colours count too: (255, 255, 200) is printed
            // for its blue, while (250, 250, 250) is paper.
            if (qRed(pixel) < kPaperWhite || qGreen(pixel) < kPaperWhite ||
                qBlue(pixel) < kPaperWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // On a blank page right is still -1 and the result is a null rectangle, of width 0. Otherwise
    // both corners belong to the rectangle: a single printed pixel gives 1 x 1.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Mean difference per colour channel (0 to 255) of two equally sized
// pictures within `area`.
double Difference(const QImage& a, const QImage& b, const QRect& area) {
    // `area` must lie within both pictures, as pixel() has no colour to give outside them; the
    // callers cut their rectangles to the picture first.
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
            // Three channels a pixel: a lone pixel that differs by 30 in red only gives 30 / 3 =
            // 10.
            count += 3;
        }
    }
    // An empty area counts as no difference, so a check that asks for more than some difference
    // fails on it instead of passing unseen.
    return count == 0 ? 0 : sum / count;
}

// The client area of the window (below the menu bar) as the screen shows it.
QImage ClientGrab(QMainWindow* window) {
    // The central widget's geometry is in the window's coordinates, which is what leaves the menu
    // bar out. The fixed format lets two grabs be compared with each other and with the page.
    return window->grab(window->centralWidget()->geometry())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The client area drawn at three times its size, as the printout draws it.
QImage SharpClient(QMainWindow* window) {
    const QRect area = window->centralWidget()->geometry();
    // The size is in real pixels, and the ratio of 3 keeps drawing in window units: a client area
    // of 400 x 300 becomes a picture of 1200 x 900.
    QPixmap image(area.size() * 3);
    image.setDevicePixelRatio(3);
    // A new pixmap's contents are undefined until it is filled.
    image.fill(Qt::white);
    // The region is in the window's coordinates, and its top left corner lands on the picture's
    // (0, 0), so the menu bar takes no room.
    window->render(&image, QPoint(), QRegion(area));
    return image.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Each test opens one window with open(), sets the fake printer dialog's answer and triggers the
// window's own print action. What was visible is noted from inside the dialog call, as the
// controls are back by the time the action returns; the messages, the window and the file are
// looked at afterwards.
class PrintTest : public WindowTest {
    Q_OBJECT

  private:
    // Owns the window opened over Step 1, and stays empty when Step 1 itself is printed.
    std::unique_ptr<ProgramWindow> upper;
    // The window under test, not owned: either step1 or the one in `upper`. Set by open(), which
    // has to come before the helpers below are used.
    ProgramWindow* target = nullptr;

    // Looks below the central widget only, so nothing in the menu bar is found. The callers use
    // the result at once, so each name in the data tables must be that of a real control; the
    // warning tells which one was not.
    QWidget* targetControl(const QString& name) const {
        auto* found = target->centralWidget()->findChild<QWidget*>(name);
        if (found == nullptr) {
            qWarning("no control named %s", qPrintable(name));
        }
        return found;
    }

    // The window to print, showing figures as after its own commands.
    void open(const QString& name) {
        if (name == QLatin1String("form2")) {
            step1->findChild<QPushButton*>("Command1")->click();  // the debt total
            target = step1.get();
            return;
        }
        if (name == QLatin1String("form3")) {
            auto step2 = std::make_unique<form3>(step1.get(), *dialogs);
            // The window is built here and not by Step 1's button, so it is given the result
            // worked out from Step 1's own worksheet and ratios.
            step2->fill(QualifyPayment(*step1->worksheet(), step1->ratios()));
            upper = std::move(step2);
        } else if (name == QLatin1String("form4")) {
            auto step3 = std::make_unique<form4>(step1.get(), *dialogs);
            // The range comes as text, as Step 2 would show it; the click after it works out the
            // results, so that the page has figures on it.
            step3->startFrom(QStringLiteral("$1,400.00"), QStringLiteral("$1,550.00"));
            step3->Command1_Click();
            upper = std::move(step3);
        } else {
            // Any name but the three above opens the payment calculator; the tables call it
            // "form6".
            auto calculator = std::make_unique<form6>(step1.get(), *dialogs);
            calculator->findChild<QLineEdit*>("TXTMORT")->setText(QStringLiteral("200000"));
            calculator->Command1_Click();
            upper = std::move(calculator);
        }
        target = upper.get();
        target->show();
        target->activateWindow();
        // Qt reports a focus widget only for the active window, and the tests below compare the
        // focus before and after printing, so the window has to be active first.
        QTRY_COMPARE(QApplication::activeWindow(), target);
    }

    // Which of `names` are visible now.
    QStringList visible(const QStringList& names) const {
        // Keeps the order of `names`, so the result can be compared with a list directly:
        // visible(hidden) equal to `hidden` means that every one of them is on the screen.
        QStringList shown;
        for (const QString& name : names) {
            if (targetControl(name)->isVisible()) {
                shown << name;
            }
        }
        return shown;
    }

    // Prints through the fake printer dialog, noting which of `watched` are
    // visible while the dialog is up.
    QStringList print(const std::optional<QString>& pdf, const QStringList& watched) {
        // Stays empty if the dialog never comes up, which for a window that keeps no button looks
        // the same as a right answer; the tests therefore count the dialogs as well.
        QStringList shownDuringDialog;
        dialogs->onCall = [&](const DialogCall&) { shownDuringDialog = visible(watched); };
        // The answer has to be set before the action is triggered, since the dialog is asked
        // within trigger(). An empty optional stands for Cancel.
        dialogs->answerPrinter(pdf);
        target->findChild<QAction*>("mnuprint")->trigger();
        // The handler refers to locals of this call, so it must not outlive it.
        dialogs->onCall = nullptr;
        return shownDuringDialog;
    }

    // The client area with these controls hidden and no control holding the
    // focus (no focus mark, cursor or selection), as a page should show it.
    // The controls are shown again; the focus is left with the window.
    QImage Unmarked(const QStringList& toHide, bool sharp = false) {
        // Done before anything is hidden: hiding the control that has the focus would make Qt pass
        // the focus on to another one, which would then show its own mark.
        target->centralWidget()->setFocus(Qt::OtherFocusReason);  // a box left deselects
        for (const QString& name : toHide) {
            targetControl(name)->hide();
        }
        const QImage image = sharp ? SharpClient(target) : ClientGrab(target);
        for (const QString& name : toHide) {
            targetControl(name)->show();
        }
        return image;
    }

    // The page printed into `pdf`, as a picture at `dpi`, and the area the
    // window's image covers on it.
    std::pair<QImage, QRect> printedPage(const QString& pdf, int dpi) const {
        // pdftoppm adds ".png" to this name itself, so the name is given without the ending here
        // and read with it below.
        const QString png = folder->filePath(QStringLiteral("page"));
        QProcess convert;
        convert.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                      {"-r", QString::number(dpi), "-png", "-singlefile", pdf, png});
        // A failed conversion gives a null picture and a null rectangle, which the caller has to
        // check before using either.
        if (!convert.waitForFinished(20000) || convert.exitCode() != 0) {
            return {};
        }
        const QImage page =
            QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        return {page, PrintedArea(page)};
    }

    // Counts only the requests for a printer among the recorded dialog calls. A count of 1 shows
    // that the dialog did come up, and that it was not asked again after an error.
    int printerDialogs() const {
        int asked = 0;
        for (const DialogCall& call : dialogs->calls) {
            asked += call.kind == QLatin1String("choosePrinter") ? 1 : 0;
        }
        return asked;
    }

  private slots:
    void initTestCase() {
        SetUpApplication();
        // A steady text cursor, so that two grabs of an unchanged window match.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void init() { openStepOne(); }

    // `target` may point into `upper` or at step1, so it is cleared first; `upper` was built over
    // step1 and has to go before it.
    void cleanup() {
        target = nullptr;
        upper.reset();
        closeStepOne();
    }

    // These rows also serve the cancelled and the failing printer tests. Together `hidden` and
    // `kept` are the controls watched while the dialog is up. Step 2 keeps no button.
    void printsTheClientAreaWithoutNavigation_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("hidden");  // while printing
        QTest::addColumn<QStringList>("kept");    // buttons that stay on the page
        QTest::newRow("Step 1") << "form2" << QStringList{"Command2", "Command3", "Label14"}
                                << QStringList{"Command1"};
        QTest::newRow("Step 2") << "form3"
                                << QStringList{"Command1", "Command2", "Command3", "Label14",
                                               "Label15"}
                                << QStringList();
        QTest::newRow("Step 3") << "form4" << QStringList{"Command3", "Command4", "Label14"}
                                << QStringList{"Command1", "Command2"};
        QTest::newRow("calculator")
            << "form6" << QStringList{"Command3", "Label14"} << QStringList{"Command1"};
    }
    // Checks the window first, before, during and after the dialog, then the page. The page is
    // held against pictures of the window with and without each control, and must be clearly
    // nearer to the right one.
    void printsTheClientAreaWithoutNavigation() {
        QFETCH(QString, window);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, kept);
        open(window);

        // What the page should show, and what it must not: the client area
        // with the navigation hidden (and nothing marked as having the
        // focus), and as on screen.
        const QImage onScreen = ClientGrab(target);
        // Noted now because Unmarked() takes the focus away and does not give it back.
        QWidget* focus = QApplication::focusWidget();
        const QImage printed = Unmarked(hidden);
        // For each kept button, the page as it would be if that button were missing too.
        QHash<QString, QImage> withoutKept;
        for (const QString& name : kept) {
            withoutKept.insert(name, Unmarked(hidden + QStringList{name}));
        }
        focus->setFocus(Qt::OtherFocusReason);
        // Shows that taking the pictures left the window as it was, so a difference found after
        // printing comes from printing.
        QCOMPARE(ClientGrab(target), onScreen);

        const QString pdf = folder->filePath(QStringLiteral("page.pdf"));
        const QStringList shownDuringDialog = print(pdf, hidden + kept);
        // All the names were watched, so only the kept ones may come back: for Step 1, of the
        // three hidden controls and Command1, just Command1.
        QCOMPARE(shownDuringDialog, kept);
        QCOMPARE(visible(hidden), hidden);
        QCOMPARE(printerDialogs(), 1);
        QCOMPARE(dialogs->messages(), QStringList());
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(ClientGrab(target), onScreen);  // nothing else changed
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY2(bytes.size() > 5000, QByteArray::number(bytes.size()).constData());

        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // The checks above need no outside program and have already run; only the look at the page
        // is skipped.
        if (pdftoppm.isEmpty()) {
            QSKIP("pdftoppm (poppler-utils) is needed to look at the printed page");
        }
        const QString png = folder->filePath(QStringLiteral("page"));
        QProcess convert;
        // At 50 dpi a pixel is about half a millimetre, enough to tell whether a button is there.
        convert.start(pdftoppm, {"-r", "50", "-png", "-singlefile", pdf, png});
        QVERIFY(convert.waitForFinished(20000));
        QCOMPARE(convert.exitCode(), 0);
        const QImage page =
            QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());

        // The image of the client area, at its proportions.
        const QRect area = PrintedArea(page);
        const QSize client = target->centralWidget()->size();
        // Also stops a blank page, whose area has width 0, before the division by its height
        // below.
        QVERIFY2(area.width() > page.width() / 2, qPrintable(QString::number(area.width())));
        const double shape = double(area.width()) / area.height();
        const double expectedShape = double(client.width()) / client.height();
        // Allows 2 % for rounding to whole pixels. A client area of 400 x 300 has a shape of
        // 1.333: printed at 300 x 224 it is 1.339 and passes, at 300 x 210 it is 1.429 and fails.
        QVERIFY2(std::abs(shape / expectedShape - 1) < 0.02,
                 qPrintable(QStringLiteral("%1 x %2 printed for a client area of %3 x %4")
                                .arg(area.width())
                                .arg(area.height())
                                .arg(client.width())
                                .arg(client.height())));

        // Compared at the page's scale.
        const QImage onPage = page.copy(area);
        // The proportions are ignored so that each picture gets exactly the size of the printed
        // area, as Difference() needs; they were checked just above.
        auto scaled = [&](const QImage& image) {
            return image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const QImage expected = scaled(printed);
        const QImage unexpected = scaled(onScreen);
        const double whole = Difference(onPage, expected, onPage.rect());
        // 8 of 255 is about 3 %, room for the page and the grab having been scaled in different
        // ways.
        QVERIFY2(whole < 8, qPrintable(QString::number(whole)));

        const double sx = double(area.width()) / client.width();
        const double sy = double(area.height()) / client.height();
        // geometry() is relative to the parent, so this holds for controls placed directly on the
        // central widget. A pixel is taken off each side, where rounding and smooth scaling mix in
        // the surroundings: at a scale of 0.75, a control at 100 with width 80 maps to 75 and 60,
        // then to 76 and 58.
        auto onPageRect = [&](const QString& name) {
            const QRect r = targetControl(name)->geometry();
            return QRect(qRound(r.left() * sx), qRound(r.top() * sy), qRound(r.width() * sx),
                         qRound(r.height() * sy))
                .adjusted(1, 1, -1, -1)
                .intersected(onPage.rect());
        };
        for (const QString& name : hidden) {
            const QRect r = onPageRect(name);
            const double toPrinted = Difference(onPage, expected, r);
            const double toScreen = Difference(onPage, unexpected, r);
            // The two pictures must differ here at all, or being nearer to one of them would prove
            // nothing. An empty rectangle gives 0 and fails too.
            QVERIFY2(Difference(expected, unexpected, r) > 4, qPrintable(name));
            // With 20 to the screen picture, 3 to the page without the control passes and 12
            // fails.
            QVERIFY2(toPrinted < toScreen / 2,
                     qPrintable(QStringLiteral("%1 drawn: %2 from the page without it, %3 with it")
                                    .arg(name)
                                    .arg(toPrinted)
                                    .arg(toScreen)));
        }
        for (const QString& name : kept) {
            const QRect r = onPageRect(name);
            const double toPrinted = Difference(onPage, expected, r);
            const double toMissing = Difference(onPage, scaled(withoutKept.value(name)), r);
            // Needs no check that the two pictures differ: if the button made no difference both
            // values would be equal, and no value is below half of itself, not even 0.
            QVERIFY2(toPrinted < toMissing / 2,
                     qPrintable(QStringLiteral("%1 missing: %2 from the page with it, %3 without")
                                    .arg(name)
                                    .arg(toPrinted)
                                    .arg(toMissing)));
        }
    }

    // Whatever has the focus, the page shows no focus mark, text cursor or
    // selection: while the image is taken (the printer dialog is up until
    // then) no control has the focus and no box has a selection, and the
    // focus and selection are back afterwards. With `onPage`, the mark that
    // `marked` would show is big enough to look for on the page too.
    void printoutShowsNoFocusOrSelection_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selected");  // the focused box's text is selected
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("onPage");
        // These lists must match what printing hides, as the comparison pictures are made by
        // hiding the same controls.
        const QStringList step1Hidden{"Command2", "Command3", "Label14"};
        const QStringList step3Hidden{"Command3", "Command4", "Label14"};
        // The arrow is hidden while printing: the focus would jump to the
        // income box and select it.
        QTest::newRow("Step 1 arrow")
            << "form2" << step1Hidden << "Command2" << false << "TXTINCOME" << true;
        // The one row with selected text, so it is here that a selection not put back after
        // printing would show.
        QTest::newRow("Step 1 income selected")
            << "form2" << step1Hidden << "TXTINCOME" << true << "TXTINCOME" << true;
        QTest::newRow("Step 1 Calculate Total")
            << "form2" << step1Hidden << "Command1" << false << "Command1" << false;
        QTest::newRow("Step 3 years slider")
            << "form4" << step3Hidden << "hsbYEARS" << false << "hsbYEARS" << false;
        QTest::newRow("calculator amount") << "form6" << QStringList{"Command3", "Label14"}
                                           << "TXTMORT" << false << "TXTMORT" << false;
    }
    void printoutShowsNoFocusOrSelection() {
        QFETCH(QString, window);
        QFETCH(QStringList, hidden);
        QFETCH(QString, focus);
        QFETCH(bool, selected);
        QFETCH(QString, marked);
        QFETCH(bool, onPage);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QSKIP("pdftoppm (poppler-utils) is needed to look at the printed page");
        }
        open(window);
        // A QLineEdit selects its text when entered by Tab but not for this focus reason, so the
        // selection is made by hand. Rows with `selected` set must name a QLineEdit.
        const auto giveFocus = [&] {
            targetControl(focus)->setFocus(Qt::OtherFocusReason);
            if (selected) {
                qobject_cast<QLineEdit*>(targetControl(focus))->selectAll();
            }
        };
        // Drawn at three times the size because it is compared with a page at 150 dpi, where an
        // enlarged screen grab would be too coarse.
        const QImage clean = Unmarked(hidden, /*sharp=*/true);
        giveFocus();
        // What the page would show if the focus stayed as it is.
        for (const QString& name : hidden) {
            // Hidden here and not through Unmarked(), which would take the focus away first. When
            // the control with the focus is itself hidden, the focus moves on, which is why
            // `marked` can name another control than `focus`.
            targetControl(name)->hide();
        }
        const QImage withMark = SharpClient(target);
        for (const QString& name : hidden) {
            targetControl(name)->show();
        }
        // Hiding the controls may have moved the focus, so the starting state is set again before
        // the grab that the window is compared with after printing.
        giveFocus();
        const QImage before = ClientGrab(target);

        QStringList markedWhilePrinting;
        dialogs->onCall = [&](const DialogCall&) {
            QWidget* focused = QApplication::focusWidget();
            // The focus may rest on the central widget itself, as a widget is not its own
            // ancestor; only a control inside it counts as marked.
            if (focused != nullptr && target->centralWidget()->isAncestorOf(focused)) {
                markedWhilePrinting << focused->objectName() + QStringLiteral(" has the focus");
            }
            // Every box is asked, not just the one with the focus, since a selection can outlast
            // the focus.
            for (QLineEdit* box : target->findChildren<QLineEdit*>()) {
                if (box->hasSelectedText()) {
                    markedWhilePrinting << box->objectName() + QStringLiteral(" is selected");
                }
            }
        };
        const QString pdf = folder->filePath(QStringLiteral("page.pdf"));
        // print() is not used here because it would put its own handler in place of the one above.
        dialogs->answerPrinter(pdf);
        target->findChild<QAction*>("mnuprint")->trigger();
        dialogs->onCall = nullptr;
        QCOMPARE(markedWhilePrinting, QStringList());
        QCOMPARE(QApplication::focusWidget(), targetControl(focus));
        QCOMPARE(ClientGrab(target), before);  // focus and selection as they were
        // For the other rows the state during the dialog and the unchanged window are the whole
        // test.
        if (!onPage) {
            return;
        }

        // Fine enough for the selection to show.
        const auto [page, area] = printedPage(pdf, 150);
        // A blank page has no valid area, and a failed conversion no picture.
        QVERIFY(!page.isNull() && area.isValid());
        const QImage onPageImage = page.copy(area);
        auto scaled = [&](const QImage& image) {
            return image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const QSize client = target->centralWidget()->size();
        const QRect r = targetControl(marked)->geometry();
        const double sx = double(area.width()) / client.width();
        const double sy = double(area.height()) / client.height();
        // Not made smaller by a pixel as in the test above, so the control's outermost pixels are
        // compared too.
        const QRect onPageRect = QRect(qRound(r.left() * sx), qRound(r.top() * sy),
                                       qRound(r.width() * sx), qRound(r.height() * sy))
                                     .intersected(onPageImage.rect());
        const double toClean = Difference(onPageImage, scaled(clean), onPageRect);
        const double toMarked = Difference(onPageImage, scaled(withMark), onPageRect);
        // Without a visible mark in this picture, a page nearer to the clean one would prove
        // nothing.
        QVERIFY2(Difference(scaled(clean), scaled(withMark), onPageRect) > 4,
                 "the focus shows no mark on screen");
        QVERIFY2(toClean < toMarked / 2,
                 qPrintable(QStringLiteral("%1 printed with a mark: %2 from the page without "
                                           "one, %3 from the page with it")
                                .arg(marked)
                                .arg(toClean)
                                .arg(toMarked)));
    }

    void cancelledPrinterDialogPrintsNothing_data() { printsTheClientAreaWithoutNavigation_data(); }
    void cancelledPrinterDialogPrintsNothing() {
        QFETCH(QString, window);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, kept);
        open(window);
        const QImage before = ClientGrab(target);
        const QStringList shownDuringDialog = print(std::nullopt, hidden + kept);
        // The controls are hidden before the user answers, so Cancel has to bring them back just
        // as printing does.
        QCOMPARE(shownDuringDialog, kept);
        QCOMPARE(visible(hidden), hidden);
        QCOMPARE(printerDialogs(), 1);
        QCOMPARE(dialogs->messages(), QStringList());
        QVERIFY(QDir(folder->path()).isEmpty());
        QCOMPARE(ClientGrab(target), before);
    }

    void printerThatCannotBeOpenedIsReported_data() { printsTheClientAreaWithoutNavigation_data(); }
    void printerThatCannotBeOpenedIsReported() {
        QFETCH(QString, window);
        QFETCH(QStringList, hidden);
        open(window);
        const QImage before = ClientGrab(target);
        // Only the folder is missing, so the failure comes from the path and not from the dialog's
        // answer.
        const QString pdf = folder->filePath(QStringLiteral("no-such-folder/page.pdf"));
        print(pdf, hidden);
        QCOMPARE(dialogs->messages(),
                 QStringList{QStringLiteral("ERROR!|The window could not be printed on %1. The "
                                            "folder does not exist.")
                                 .arg(QDir::toNativeSeparators(pdf))});
        QCOMPARE(visible(hidden), hidden);
        QCOMPARE(printerDialogs(), 1);
        // The missing folder must not have been made either.
        QVERIFY(QDir(folder->path()).isEmpty());
        QCOMPARE(ClientGrab(target), before);
    }

    // A page that cannot be written where it was sent is reported, and an
    // earlier file of that name is left whole.
    void failedWritingIsReported_data() {
        // "read-only" and "full disk" name a preparation made in the test; any other value is
        // itself the path printed to.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << "read-only"
                                        << "The file is read-only.";
        QTest::newRow("a device that is always full")
            << "/dev/full"
            << "The name belongs to a device, not a file.";
        QTest::newRow("a full disk") << "full disk"
                                     << "The disk is full.";
    }
    void failedWritingIsReported() {
        QFETCH(QString, setUp);
        QFETCH(QString, reason);
        QString pdf = folder->filePath(QStringLiteral("page.pdf"));
        // What the file must still hold afterwards. Cleared in the cases that have no earlier
        // page, which also turns the last check off.
        QByteArray earlier("an earlier page");
        if (setUp == QLatin1String("read-only")) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
            file.close();
            // Root can open such a file for writing all the same, so in a run as root the message
            // depends on the permissions being looked at.
            QVERIFY(file.setPermissions(QFile::ReadOwner));
        } else if (setUp == QLatin1String("full disk")) {
            const QByteArray disk = QFile::encodeName(folder->path());
            // Puts a file system of 64 KiB over the test's folder. Mounting needs root, so for
            // other users the row is skipped without trying.
            if (::geteuid() != 0 ||
                ::mount("tmpfs", disk.constData(), "tmpfs", 0, "size=64k") != 0) {
                QSKIP("needs root to mount a small disk");
            }
            QFile filler(folder->filePath(QStringLiteral("filler")));
            // Unbuffered, so that each write goes to the disk and the first one that does not fit
            // is seen at once. At 4096 bytes a time, 64 KiB is full after at most sixteen writes.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(4096, 'f')) > 0) {
            }
            filler.close();
            earlier.clear();
        } else {
            pdf = setUp;
            earlier.clear();
        }
        open(QStringLiteral("form2"));
        print(pdf, {});
        // Taken off before the checks, since a failed check leaves the function at once and the
        // folder would stay mounted. Detaching works even while a file there is still open.
        if (setUp == QLatin1String("full disk")) {
            ::umount2(QFile::encodeName(folder->path()).constData(), MNT_DETACH);
        }
        QCOMPARE(dialogs->messages(),
                 QStringList{QStringLiteral("ERROR!|The window could not be printed on %1. %2")
                                 .arg(QDir::toNativeSeparators(pdf), reason)});
        // Only the read-only row gets here with something to compare.
        if (!earlier.isEmpty()) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
        }
    }
};

// Makes the main function, with a QApplication, that runs the slots above. The class is declared
// in a source file, so its moc output has to be included here.
QTEST_MAIN(PrintTest)
#include "print_test.moc"
