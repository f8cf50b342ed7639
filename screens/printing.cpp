#include "screens/printing.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QRegion>
#include <QWidget>

#include "screens/dialogs.h"
#include "screens/text.h"
#include "worksheet/messages.h"

namespace dwellwise {

namespace {

// Pixels per window pixel in the printed image: sharp on paper at a small
// fraction of the cost of rendering straight onto a 1200 dpi printer.
constexpr qreal kImageScale = 3.0;

// Hides the controls while it lives and shows them again, in the same
// order, whatever path the command leaves by. Meanwhile no control has the
// focus and no box shows a selection, so that the page shows no focus mark,
// text cursor or selection: the window itself holds the focus (hiding the
// focused control would otherwise pass the focus to the next box, with its
// text selected).
class HiddenWhilePrinting {
  public:
    HiddenWhilePrinting(QWidget* window, const QList<QWidget*>& controls)
        : controls_(controls), focus_(window->focusWidget()) {
        window->setFocus(Qt::ActiveWindowFocusReason);  // not a move by the user
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (box->hasSelectedText()) {
                selections_.append(
                    {box, box->selectionStart(), box->selectionLength(), box->cursorPosition()});
                box->deselect();
            }
        }
        for (QWidget* control : controls_) {
            control->hide();
        }
    }
    ~HiddenWhilePrinting() {
        for (QWidget* control : controls_) {
            control->show();
        }
        for (const Selection& selection : selections_) {
            if (selection.box != nullptr) {
                // Selected from the end away from the cursor, so the cursor
                // is back where it was.
                const bool cursorAtStart = selection.cursor == selection.start;
                selection.box->setSelection(
                    cursorAtStart ? selection.start + selection.length : selection.start,
                    cursorAtStart ? -selection.length : selection.length);
            }
        }
        // The control that had the focus gets it back, without that counting
        // as the user leaving the box that held it.
        if (focus_ != nullptr && focus_->isVisible()) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);  // not a move by the user
        }
    }
    HiddenWhilePrinting(const HiddenWhilePrinting&) = delete;
    HiddenWhilePrinting& operator=(const HiddenWhilePrinting&) = delete;

  private:
    struct Selection {
        QPointer<QLineEdit> box;
        int start;
        int length;
        int cursor;
    };
    QList<QWidget*> controls_;
    QPointer<QWidget> focus_;
    QList<Selection> selections_;
};

// The window's client area in its own coordinates: below the menu bar.
QRect ClientArea(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        return main->centralWidget()->geometry();
    }
    return window->rect();
}

QPixmap ImageOf(QWidget* window) {
    const QRect area = ClientArea(window);
    QPixmap image(area.size() * kImageScale);
    image.setDevicePixelRatio(kImageScale);
    image.fill(Qt::white);
    window->render(&image, QPoint(), QRegion(area));
    return image;
}

}  // namespace

void PrintWindow(QWidget* window, const QList<QWidget*>& toHide, Dialogs& dialogs) {
    HiddenWhilePrinting hidden(window, toHide);
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs.choosePrinter(window, printer)) {
        return;
    }
    const QPixmap image = ImageOf(window);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The printer chosen could not be opened (a file that cannot be
        // written, a printer gone away): say so rather than end silently.
        const QString where = printer.outputFileName().isEmpty()
                                  ? printer.printerName()
                                  : QDir::toNativeSeparators(printer.outputFileName());
        dialogs.inform(window, FromUtf8(kErrorTitle),
                       QStringLiteral("The window could not be printed on %1.").arg(where));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect page = painter.viewport();
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.left() + (page.width() - fitted.width()) / 2, page.top(),
                       fitted.width(), fitted.height());
    painter.drawPixmap(target, image);
    painter.end();
}

}  // namespace dwellwise
