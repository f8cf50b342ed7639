#include "window_kit/printing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QRegion>
#include <QTextDocument>
#include <QWidget>
#include <functional>
#include <optional>

#include "window_kit/dialogs.h"
#include "window_kit/text.h"
#include "worksheet/messages.h"
#include "worksheet/safe_save.h"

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

// Draws the image at the top of the page, centred, as wide as the page
// allows at its proportions.
void DrawOnPage(QPainter& painter, const QPixmap& image) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect page = painter.viewport();
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.left() + (page.width() - fitted.width()) / 2, page.top(),
                       fitted.width(), fitted.height());
    painter.drawPixmap(target, image);
}

// What went wrong in printing: nothing when the pages were printed, else a
// sentence on why (empty when there is no more to say than that it failed).
using PrintFailure = std::optional<QString>;

// Draws the pages on a device; false when it could not.
using DrawPages = std::function<bool(QPagedPaintDevice& device)>;

// Prints on a printer.
PrintFailure PrintOnPrinter(QPrinter& printer, const DrawPages& draw) {
    if (!draw(printer)) {
        // A printer gone away: said rather than ended silently.
        return printer.printerState() == QPrinter::Error
                   ? PrintFailure(QStringLiteral("The printer reported an error."))
                   : PrintFailure(QString());
    }
    if (printer.printerState() == QPrinter::Error) {
        return QStringLiteral("The printer reported an error.");
    }
    return std::nullopt;
}

// A PDF is made in memory, with the page the dialog set up, and written
// by the program's safe save: a failure to write it is then seen and
// named, and an earlier file of that name stays whole until the new one
// is complete.
PrintFailure PrintToPdfFile(const QPrinter& printer, const DrawPages& draw) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setCreator(printer.creator());
        writer.setTitle(printer.docName());
        writer.setPdfVersion(printer.pdfVersion());
        if (!draw(writer)) {
            return QStringLiteral("The page could not be made.");
        }
    }
    const SaveResult saved = SaveFile(
        QFile::encodeName(printer.outputFileName()).toStdString(),
        std::string_view(bytes.data().constData(), static_cast<std::size_t>(bytes.size())));
    if (!saved.ok) {
        return FromUtf8(saved.reason);
    }
    return std::nullopt;
}

// Asks for a printer and prints on it, or into the PDF file chosen; a
// failure gets an "ERROR!" message naming where it went and why. What is
// drawn is made only once the printer is chosen.
void Print(QWidget* parent, Dialogs& dialogs, const std::function<DrawPages()>& pages) {
    QPrinter printer(QPrinter::HighResolution);
    // The job's name in a print queue and the title of a PDF file: what the
    // window says it shows.
    printer.setDocName(parent->window()->windowTitle());
    if (!dialogs.choosePrinter(parent, printer)) {
        return;
    }
    const DrawPages draw = pages();
    const bool toFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const PrintFailure failure =
        toFile ? PrintToPdfFile(printer, draw) : PrintOnPrinter(printer, draw);
    if (!failure) {
        return;
    }
    const QString where =
        toFile ? QDir::toNativeSeparators(printer.outputFileName()) : printer.printerName();
    const QString text =
        QStringLiteral("The window could not be printed on %1. %2").arg(where, *failure);
    dialogs.inform(parent, FromUtf8(kErrorTitle), text.trimmed());
}

}  // namespace

void PrintWindow(QWidget* window, const QList<QWidget*>& toHide, Dialogs& dialogs) {
    HiddenWhilePrinting hidden(window, toHide);
    Print(window, dialogs, [window]() -> DrawPages {
        const QPixmap image = ImageOf(window);
        return [image](QPagedPaintDevice& device) {
            QPainter painter;
            if (!painter.begin(&device)) {
                return false;
            }
            DrawOnPage(painter, image);
            return painter.end();
        };
    });
}

void PrintDocument(QWidget* parent, const QTextDocument& document, Dialogs& dialogs) {
    Print(parent, dialogs, [&document]() -> DrawPages {
        return [&document](QPagedPaintDevice& device) {
            document.print(&device);
            return true;
        };
    });
}

}  // namespace dwellwise
