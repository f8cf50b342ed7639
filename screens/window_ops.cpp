#include "screens/window_ops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include "screens/dialogs.h"
#include "worksheet/messages.h"

namespace dwellwise {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
    // Before the window is first shown its frame is not known yet and the
    // frame geometry is the window's own; once shown it includes the frame.
    const QRect frame = window->frameGeometry();
    const int top = area.top() + (area.height() - frame.height()) / 2;
    const int left = area.left() + (area.width() - frame.width()) / 2;
    return {left, top};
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
        if (watched == window_ && placed_ && !pending_ &&
            (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize) &&
            window_->isVisible() && window_->pos() != CentredPlace(window_)) {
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
        if (window_ == nullptr) {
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
        const QPoint place = CentredPlace(window_);
        if (window_->pos() != place) {
            window_->move(place);
        }
    }

    QPointer<QWidget> window_;
    QElapsedTimer since_;
    int corrections_ = 0;
    bool placed_ = false;
    bool pending_ = false;
};

// Paints the shaded background picture stretched over the whole window,
// before the window paints anything of its own.
class BackgroundFilter final : public QObject {
  public:
    explicit BackgroundFilter(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            QPainter painter(window_);
            painter.drawPixmap(window_->rect(), picture());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QPixmap& picture() {
        const qreal ratio = window_->devicePixelRatioF();
        const QSize size = window_->size() * ratio;
        if (cache_.size() != size) {
            cache_ = QPixmap(size);
            cache_.fill(window_->palette().color(QPalette::Window));
            QPainter painter(&cache_);
            QSvgRenderer renderer(QStringLiteral(":/assets/background.svg"));
            renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        return cache_;
    }

    QWidget* window_;
    QPixmap cache_;
};

// Centres a window again once it has been shown and its frame is known, for
// windows that are not pinned (the splash): one correction, then it goes.
class FirstShowCentring final : public QObject {
  public:
    explicit FirstShowCentring(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            QTimer::singleShot(0, this, [this] {
                window_->move(CentredPlace(window_));
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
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
    window->move(CentredPlace(window));
}

void ShowModal(QWidget* window) {
    CentreOnScreen(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<QWidget> watched = window;
    auto* end = new ModalLoopEnd(window, &loop);
    window->show();
    if (window->isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (watched) {
        delete end;
    }
}

void MakeFixedWindow(QWidget* window, int width, int height, CloseBox closeBox, Moving moving) {
    const Qt::WindowFlags kind = window->inherits("QDialog") ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::With) {
        flags |= Qt::WindowCloseButtonHint;
    }
    window->setWindowFlags(flags);
    window->setFixedSize(width, height);
    window->setWindowIcon(ProgramIcon());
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

QPixmap AssetPixmap(const QString& name, QSize size) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer renderer(QStringLiteral(":/assets/") + name);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        icon.addPixmap(AssetPixmap(QStringLiteral("icon.svg"), QSize(side, side)));
    }
    return icon;
}

bool ConfirmExit(Dialogs& dialogs, QWidget* parent) {
    return dialogs.askYesNo(parent, FromView(kExitTitle), FromView(kExitQuestion));
}

}  // namespace dwellwise
