#include "window_kit/window_placement.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "window_kit/artwork.h"
#include "window_kit/filter_of.h"
#include "window_kit/focus_marks.h"
#include "window_kit/x11_hints.h"

namespace dwellwise {

namespace {

using detail::FilterOf;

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

QScreen* ScreenOf(QWidget* window) {
    QScreen* screen = window->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The top left corner of the window's frame when the frame stands in the
// middle of the screen's available area. Where the frame is taller (or
// wider) than the area, it starts at the area's top (or left) instead: the
// title bar and the menu bar stay on the screen, within reach, and only the
// window's bottom (or right) is beyond it.
QPoint CentredPlace(QWidget* window) {
    QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return window->pos();
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameSize(window);
    const int top = area.top() + std::max(0, (area.height() - frame.height()) / 2);
    const int left = area.left() + std::max(0, (area.width() - frame.width()) / 2);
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

}  // namespace

void CentreOnScreen(QWidget* window) {
    if (PinFilter* pin = FilterOf<PinFilter>(window)) {
        pin->placed();
    } else if (!window->isVisible() && FilterOf<FirstShowCentring>(window) == nullptr) {
        window->installEventFilter(new FirstShowCentring(window));
    }
    MoveToCentre(window);
}

QSize RoomOnScreen(QWidget* window) {
    QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    const QSize area = screen->availableGeometry().size();
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    // Before any window was framed, room for a common frame: a title bar
    // and thin borders.
    const QMargins common(8, 32, 8, 8);
    const QMargins margins =
        Framed(window)          ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                           frame.right() - inner.right(), frame.bottom() - inner.bottom())
        : KnownFrame().isNull() ? common
                                : KnownFrame();
    return area.shrunkBy(margins);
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

}  // namespace dwellwise
