#include "window_kit/figure_window.h"

#include <algorithm>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <optional>

#include "window_kit/amount_field.h"
#include "window_kit/artwork.h"
#include "window_kit/choice_names.h"
#include "window_kit/dialogs.h"
#include "window_kit/focus_marks.h"
#include "window_kit/prepared_window.h"
#include "window_kit/printing.h"
#include "window_kit/save_dialog.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"
#include "worksheet/messages.h"
#include "worksheet/safe_save.h"

namespace dwellwise {

namespace {

// `name` with what no file name may hold, or holds badly on some systems
// (a folder's separator, a control character), each made a space.
QString FileNameOf(QString name) {
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char(' ');
        }
    }
    return name.simplified();
}

// Moves the window, frame included, as little as it takes to stand inside
// the available area of its screen.
void KeepInsideArea(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const auto shift = [](int start, int end, int areaStart, int areaEnd) {
        if (end > areaEnd) {
            start -= end - areaEnd;
        }
        return std::max(start, areaStart);
    };
    const QPoint place(shift(frame.left(), frame.right(), area.left(), area.right()),
                       shift(frame.top(), frame.bottom(), area.top(), area.bottom()));
    if (place != frame.topLeft()) {
        window->move(place);
    }
}

// The wheel over a choice, a number box or a slider that does not have the
// focus scrolls the window's contents: a user scrolling down the window
// must not change an input the pointer happens to pass over. With the
// focus, the wheel steps the input, as the user then means.
class WheelGuard final : public QObject {
  public:
    using QObject::QObject;

    // Guards `input`, once, and keeps the wheel from giving it the focus.
    void guard(QWidget* input) {
        if (input->property(kGuarded).toBool()) {
            return;
        }
        input->setProperty(kGuarded, true);
        if ((input->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
            input->setFocusPolicy(Qt::StrongFocus);
        }
        input->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType()) {
            return QObject::eventFilter(watched, event);
        }
        auto* input = static_cast<QWidget*>(watched);
        if (input->hasFocus()) {  // or its focus proxy, a spin box's text
            return QObject::eventFilter(watched, event);
        }
        const auto* wheel = static_cast<QWheelEvent*>(event);
        for (QWidget* up = input->parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                QWidget* viewport = area->viewport();
                QWheelEvent scroll(
                    viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                    wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                    wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
                QCoreApplication::sendEvent(viewport, &scroll);
                break;
            }
        }
        return true;
    }

  private:
    static constexpr const char* kGuarded = "dwellwiseWheelGuarded";
};

}  // namespace

FigureWindow::FigureWindow(QWidget* opener, Dialogs& dialogs, const QString& objectName,
                           const QString& title, const QString& exportFailure)
    : QDialog(opener), dialogs_(dialogs), exportFailure_(exportFailure) {
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowIcon(ProgramIcon());
    UseFocusMarks();
    setSizeGripEnabled(true);
    wheelGuard_ = new WheelGuard(this);
    // Before the windows make their choice boxes.
    NameChoicesByWhatTheyTake();

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea();
    scroll_->setObjectName(QStringLiteral("scrContents"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Tab goes to the controls inside, and the area scrolls to show each.
    scroll_->setFocusPolicy(Qt::NoFocus);
    contents_ = new QWidget();
    contents_->setObjectName(QStringLiteral("contents"));
    layout_ = new QVBoxLayout(contents_);
    scroll_->setWidget(contents_);
    frame->addWidget(scroll_);
    auto* menus = new QMenuBar(this);
    menus_ = menus;
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    exportCsv_ = file->addAction(QStringLiteral("&Export CSV..."));
    exportCsv_->setObjectName(QStringLiteral("mnuExportCsv"));
    connect(exportCsv_, &QAction::triggered, this, &FigureWindow::mnuExportCsv_Click);
    print_ = file->addAction(QStringLiteral("&Print"));
    print_->setObjectName(QStringLiteral("mnuprint"));
    connect(print_, &QAction::triggered, this, &FigureWindow::mnuPrint_Click);
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnuClose"));
    connect(close, &QAction::triggered, this, &QDialog::reject);
    frame->setMenuBar(menus);
    AfterFirstPaint(this, [this] {
        firstFrameDone_ = true;
        // Work may ask for more work, which then runs at once.
        std::vector<std::function<void()>> waiting;
        waiting.swap(afterFirstFrame_);
        for (const std::function<void()>& work : waiting) {
            work();
        }
    });
}

void FigureWindow::guardWheel() {
    for (QWidget* input : findChildren<QWidget*>()) {
        // A scroll bar scrolls, which is what the wheel is for.
        if ((qobject_cast<QAbstractSlider*>(input) != nullptr &&
             qobject_cast<QScrollBar*>(input) == nullptr) ||
            qobject_cast<QComboBox*>(input) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(input) != nullptr) {
            static_cast<WheelGuard*>(wheelGuard_)->guard(input);
        }
    }
}

void FigureWindow::showEvent(QShowEvent* event) {
    // Inputs made after the window was sized are guarded too.
    guardWheel();
    QDialog::showEvent(event);
}

void FigureWindow::fitToScreen(QSize minimum, QSize preferred) {
    guardWheel();
    const QSize room = RoomOnScreen(this);
    // Measured as they will be shown: fonts and styles come with polishing,
    // which would otherwise wait until the window is first shown.
    ensurePolished();
    for (QWidget* child : findChildren<QWidget*>()) {
        child->ensurePolished();
    }
    contents_->layout()->activate();
    // The least the contents need, with the menu bar above them.
    QSize least = contents_->minimumSizeHint();
    // Wrapped sentences need more lines at the least width than the hint
    // counts.
    if (contents_->hasHeightForWidth()) {
        least.setHeight(std::max(least.height(), contents_->heightForWidth(least.width())));
    }
    least.rheight() += menus_->sizeHint().height();
    if (least.height() > room.height()) {
        // Even the least height scrolls up and down on this screen: the
        // scroll bar takes its width beside the contents, which would
        // otherwise scroll sideways as well.
        least.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    }
    // Nothing is hidden at the smallest size the screen allows: the
    // contents scroll only where the screen itself is smaller than they
    // need, never because the window was made smaller.
    setMinimumSize(least.expandedTo(minimum).boundedTo(room));
    // What the contents ask for where the screen has the room, so that they
    // open whole rather than scrolled.
    QSize wanted = contents_->sizeHint();
    wanted.rheight() += menus_->sizeHint().height();
    QSize size = preferred.expandedTo(least).expandedTo(wanted);
    if (size.height() > room.height()) {
        // The contents scroll up and down: room for the scroll bar beside
        // them, so that they need not scroll sideways as well.
        size.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    }
    resize(size.boundedTo(room));
    // A window that grows once it is on the screen grows from where it
    // stands, and its frame could pass the area's right or bottom edge
    // though the room was measured for it: it moves back just as far as it
    // must.
    if (isVisible()) {
        KeepInsideArea(this);
    }
}

void FigureWindow::afterFirstFrame(std::function<void()> work) {
    if (firstFrameDone_) {
        work();
        return;
    }
    afterFirstFrame_.push_back(std::move(work));
}

void FigureWindow::paintAfterFirstFrame(QWidget* part) {
    // A widget whose updates are off is not painted: the window's own
    // background shows in its room until they are turned on again, which
    // paints it.
    part->setUpdatesEnabled(false);
    afterFirstFrame([part = QPointer<QWidget>(part)] {
        if (part) {
            part->setUpdatesEnabled(true);
        }
    });
}

void FigureWindow::setOutputsEnabled(bool enabled) {
    exportCsv_->setEnabled(enabled);
    print_->setEnabled(enabled);
}

QLabel* FigureWindow::addHeading(const QString& text) {
    auto* heading = new QLabel(text.toHtmlEscaped());
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    heading->setFont(font);
    layout_->addWidget(heading);
    return heading;
}

QLineEdit* FigureWindow::makeAmountBox(QWidget* parent, const char* name,
                                       const QString& accessibleName) {
    auto* box = new AmountField(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(12);
    box->setAlignment(Qt::AlignRight);
    box->setAccessibleName(accessibleName);
    RefuseOverlongPastes(box);
    return box;
}

QLabel* FigureWindow::makeBuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

void FigureWindow::mnuExportCsv_Click() {
    if (!exportCsv_->isEnabled()) {
        return;
    }
    FileDialogRequest request{QStringLiteral("Export CSV"),
                              QStringLiteral("CSV file (*.csv)"),
                              QStringLiteral("*.csv"),
                              QStringLiteral("csv"),
                              {}};
    request.suggestedName = FileNameOf(csvName()) + QStringLiteral(".csv");
    request.acceptFile = [this](QWidget* dialog, const QString& path) {
        return AcceptSaveTarget(dialog, dialogs_, path, exportFailure_);
    };
    const std::optional<QString> path = dialogs_.chooseSaveFile(this, request);
    if (!path) {
        return;
    }
    const SaveResult saved = SaveFile(QFile::encodeName(*path).toStdString(), csvText());
    if (!saved.ok) {
        dialogs_.inform(this, FromUtf8(kErrorTitle),
                        SaveFailureText(*path, saved.reason, exportFailure_));
    }
}

void FigureWindow::mnuPrint_Click() {
    if (!print_->isEnabled()) {
        return;
    }
    QTextDocument report;
    report.setHtml(reportHtml());
    PrintDocument(this, report, dialogs_);
}

}  // namespace dwellwise
