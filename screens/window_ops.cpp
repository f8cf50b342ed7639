#include "screens/window_ops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include "screens/dialogs.h"
#include "screens/focus_marks.h"
#include "screens/text.h"
#include "screens/x11_hints.h"
#include "worksheet/messages.h"

namespace dwellwise {

namespace {

// The frame the window manager put around the last window it framed. A
// window being shown that has no frame yet is placed as if it had the same,
// so that it appears in its place instead of moving there once framed.
QMargins& KnownFrame() {
    static QMargins frame;
    return frame;
}

// Whether the window manager has put a frame around the window. While a
// window is minimized Qt may report a frame that does not even hold the
// window; that counts as none.
bool Framed(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return frame != inner && frame.contains(inner);
}

// The size of the window with its frame, as far as it is known: a hidden
// window counts as having none.
QSize FrameSize(QWidget* window) {
    const QRect inner = window->geometry();
    if (!Framed(window)) {
        return window->isVisible() ? inner.size().grownBy(KnownFrame()) : inner.size();
    }
    const QRect frame = window->frameGeometry();
    KnownFrame() = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom());
    return frame.size();
}

// The top left corner of the window's frame when the frame stands in the
// middle of the screen's available area.
QPoint CentredPlace(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return window->pos();
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameSize(window);
    const int top = area.top() + (area.height() - frame.height()) / 2;
    const int left = area.left() + (area.width() - frame.width()) / 2;
    return {left, top};
}

// What pos() gives for the window when it is centred. That is the top left
// corner of the frame, except for a window being shown that has no frame
// yet: Qt takes its position for that of the window itself, inside the frame
// to come, which is expected to be like the last one.
QPoint CentredPos(QWidget* window) {
    QPoint place = CentredPlace(window);
    if (window->isVisible() && !Framed(window)) {
        place += QPoint(KnownFrame().left(), KnownFrame().top());
    }
    return place;
}

void MoveToCentre(QWidget* window) {
    const QPoint place = CentredPos(window);
    if (window->pos() != place) {
        window->move(place);
    }
}

// Keeps a centred window in the middle of the screen: a move by the user
// after the window was placed is undone, and so is the shift that the frame
// brings when the window is first shown.
class PinFilter final : public QObject {
  public:
    explicit PinFilter(QWidget* window) : QObject(window), window_(window) {}

    void placed() {
        placed_ = true;
        corrections_ = 0;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != window_ || !placed_ || window_->isMinimized()) {
            return QObject::eventFilter(watched, event);
        }
        if (type == QEvent::Show && !event->spontaneous()) {
            // Not mapped yet: in place before the window manager sees it.
            MoveToCentre(window_);
        }
        if (!pending_ && (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize) &&
            window_->isVisible() && window_->pos() != CentredPos(window_)) {
            // Moving back inside the move event would fight the window
            // manager's own handling of it; do it once the event is done.
            pending_ = true;
            QTimer::singleShot(0, this, [this] { correct(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void correct() {
        pending_ = false;
        if (window_ == nullptr || window_->isMinimized()) {
            return;
        }
        // A window manager that keeps the window elsewhere answers every
        // move with a move of its own; give up after a burst of those.
        if (since_.isValid() && since_.elapsed() < 200) {
            if (++corrections_ > 8) {
                return;
            }
        } else {
            corrections_ = 0;
        }
        since_.start();
        MoveToCentre(window_);
    }

    QPointer<QWidget> window_;
    QElapsedTimer since_;
    int corrections_ = 0;
    bool placed_ = false;
    bool pending_ = false;
};

// The shaded background picture, read once for the run; it goes with the
// application.
QSvgRenderer& BackgroundPicture() {
    static QPointer<QSvgRenderer> renderer;
    if (renderer == nullptr) {
        renderer = new QSvgRenderer(QStringLiteral(":/assets/background.svg"), qApp);
        renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *renderer;
}

// Paints the shaded background picture stretched over the whole window,
// before the window paints anything of its own. It is drawn straight into
// the part being painted: a gradient costs no more to draw than a copy of
// it would, and no window keeps a copy.
class BackgroundFilter final : public QObject {
  public:
    explicit BackgroundFilter(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            QPainter painter(window_);
            BackgroundPicture().render(&painter, QRectF(window_->rect()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
};

// Centres a window again once it has been shown and once the window manager
// has framed it, for windows that are not pinned (the splash); it goes once
// the framed window is centred. Without a window manager no frame comes and
// the first centring stands.
class FirstShowCentring final : public QObject {
  public:
    explicit FirstShowCentring(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            const QEvent::Type type = event->type();
            if (type == QEvent::Show && !event->spontaneous()) {
                // Not mapped yet: in place before the window manager sees it.
                MoveToCentre(window_);
            }
            if (type == QEvent::Show || ((type == QEvent::Move || type == QEvent::Resize) &&
                                         window_->isVisible() && Framed(window_))) {
                QTimer::singleShot(0, this, [this] { centre(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void centre() {
        MoveToCentre(window_);
        if (Framed(window_)) {
            deleteLater();
        }
    }

    QWidget* window_;
};

// What the window manager may do with a fixed window, kept in force: it
// tells the window manager (on X11, where Qt's own hints always allow moving
// and resizing) before each showing, undoes a minimizing, which some window
// managers offer whatever the window asks, and refuses the window manager's
// close when the window has no close box.
class FrameRules final : public QObject {
  public:
    FrameRules(QWidget* window, CloseBox closeBox, Moving moving)
        : QObject(window), window_(window) {
        set(closeBox, moving);
    }

    void set(CloseBox closeBox, Moving moving) {
        closeBox_ = closeBox;
        moving_ = moving;
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
            case QEvent::WinIdChange:
            case QEvent::Show:
                // Both come before the window is mapped.
                apply();
                break;
            case QEvent::PlatformSurface:
                if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                    QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
                    ForgetWindow(window_);
                }
                break;
            case QEvent::WindowStateChange:
                if (window_->windowState() & Qt::WindowMinimized) {
                    QTimer::singleShot(0, this, [this] { restore(); });
                }
                break;
            case QEvent::Close:
                if (closeBox_ == CloseBox::Without && event->spontaneous()) {
                    event->ignore();
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void apply() {
        SetWindowManagerFunctions(window_, closeBox_ == CloseBox::With, moving_ == Moving::Free);
    }

    void restore() {
        if (window_->isVisible() && (window_->windowState() & Qt::WindowMinimized)) {
            window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        }
    }

    QWidget* window_;
    CloseBox closeBox_ = CloseBox::Without;
    Moving moving_ = Moving::Pinned;
};

// Ends a modal window's event loop once the window is hidden or closed.
class ModalLoopEnd final : public QObject {
  public:
    ModalLoopEnd(QWidget* window, QEventLoop* loop) : QObject(window), loop_(loop) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            loop_->exit();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QEventLoop* loop_;
};

// The filter of the given kind that the window already has, if any. The
// filters have no meta-object of their own, so findChild cannot tell them apart.
template <typename Filter>
Filter* FilterOf(QWidget* window) {
    for (QObject* child : window->children()) {
        if (auto* filter = dynamic_cast<Filter*>(child)) {
            return filter;
        }
    }
    return nullptr;
}

}  // namespace

void CentreOnScreen(QWidget* window) {
    if (PinFilter* pin = FilterOf<PinFilter>(window)) {
        pin->placed();
    } else if (!window->isVisible() && FilterOf<FirstShowCentring>(window) == nullptr) {
        window->installEventFilter(new FirstShowCentring(window));
    }
    MoveToCentre(window);
}

void ShowModal(QWidget* window) {
    CentreOnScreen(window);
    const QPointer<QWidget> opener = window->parentWidget();
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        ReturnToWindowBeneath(opener);
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<QWidget> watched = window;
    auto* end = new ModalLoopEnd(window, &loop);
    window->show();
    // A dialog is kept above its opener by Qt; other windows are told here.
    SetTransientOwner(window, window->parentWidget());
    if (window->isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (watched) {
        delete end;
    }
    ReturnToWindowBeneath(opener);
}

void ReturnToWindowBeneath(QWidget* opener) {
    // The window that opened the one just closed, or the first window still
    // open beneath it when that one closed too (Step 3 > Edit > Worksheet
    // closes Step 3 and Step 2 at once).
    QWidget* beneath = opener != nullptr ? opener->window() : nullptr;
    while (beneath != nullptr && !beneath->isVisible()) {
        QWidget* parent = beneath->parentWidget();
        beneath = parent != nullptr ? parent->window() : nullptr;
    }
    if (beneath == nullptr) {
        return;  // Exit closed them all
    }
    // A window manager gives the keyboard back to the owner of a window that
    // closes, but not when the owner closes at the same moment, and without
    // one nobody does. Asked explicitly, the window takes it back, and Qt
    // puts the focus on the control of that window that had it.
    beneath->activateWindow();
}

void MakeFixedWindow(QWidget* window, int width, int height, CloseBox closeBox, Moving moving) {
    UseFocusMarks();
    const Qt::WindowFlags kind = window->inherits("QDialog") ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::With) {
        flags |= Qt::WindowCloseButtonHint;
    }
    window->setWindowFlags(flags);
    window->setFixedSize(width, height);
    window->setWindowIcon(ProgramIcon());
    if (FrameRules* rules = FilterOf<FrameRules>(window)) {
        rules->set(closeBox, moving);
    } else {
        window->installEventFilter(new FrameRules(window, closeBox, moving));
    }
    if (moving == Moving::Pinned && FilterOf<PinFilter>(window) == nullptr) {
        window->installEventFilter(new PinFilter(window));
    }
}

void ApplyBackground(QWidget* window, bool white) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, white ? QColor(Qt::white) : QColor(233, 239, 248));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    if (FilterOf<BackgroundFilter>(window) == nullptr) {
        window->installEventFilter(new BackgroundFilter(window));
    }
}

void StyleButton(QAbstractButton* button) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QApplication::palette().color(QPalette::ToolTipBase));
    button->setPalette(palette);
}

namespace {

QPixmap Draw(QSvgRenderer& renderer, QSize size) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

QPixmap AssetPixmap(const QString& name, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/assets/") + name);
    return Draw(renderer, size);
}

QIcon ProgramIcon() {
    // Drawn once for the run, from one reading of the picture; let go with
    // the application.
    static QIcon icon;
    if (icon.isNull()) {
        QSvgRenderer renderer(QStringLiteral(":/assets/icon.svg"));
        for (const int side : {16, 24, 32, 48, 64, 128}) {
            icon.addPixmap(Draw(renderer, QSize(side, side)));
        }
        qAddPostRoutine([] { icon = QIcon(); });
    }
    return icon;
}

int TitleBarWidth(const QFont& font, const QString& title) {
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics metrics(titleFont);
    // The icon and three buttons are about as wide as the bar is high; some
    // padding on both ends.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button + 32;
}

void LeaveRoomForTitle(QMessageBox& box) {
    // The box sets its own fixed size from its layout's minimum width when
    // shown; a spacer across the layout raises that minimum.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const int width = TitleBarWidth(box.font(), box.windowTitle());
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

bool ConfirmExit(Dialogs& dialogs, QWidget* parent) {
    return dialogs.askYesNo(parent, FromUtf8(kExitTitle), FromUtf8(kExitQuestion));
}

}  // namespace dwellwise
