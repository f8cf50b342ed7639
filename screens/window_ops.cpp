#include "screens/window_ops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include "core/messages.h"
#include "screens/dialogs.h"

namespace dwellwise {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps a window where the program placed it: a move by the user (or the
// window manager) after the window was placed is undone.
class PinFilter final : public QObject {
  public:
    explicit PinFilter(QWidget* window) : QObject(window), window_(window) {}

    void placeAt(QPoint place) {
        place_ = place;
        placed_ = true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Move && placed_ &&
            window_->isVisible() && window_->pos() != place_ && !pending_) {
            // Moving back inside the move event would fight the window
            // manager's own handling of it; do it once the event is done.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                if (window_ && window_->pos() != place_) {
                    window_->move(place_);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
    QPoint place_;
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
    QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // Once the window has a frame, the frame is what has to be centred, and
    // move() places the frame.
    const QRect frame = window->frameGeometry();
    const int top = area.top() + (area.height() - frame.height()) / 2;
    const int left = area.left() + (area.width() - frame.width()) / 2;
    const QPoint place(left, top);
    if (PinFilter* pin = FilterOf<PinFilter>(window)) {
        pin->placeAt(place);
    }
    window->move(place);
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

QLabel* MakePicture1(QWidget* window) {
    auto* picture = new QLabel(window);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(AssetPixmap(QStringLiteral("icon.svg"), QSize(32, 32)));
    picture->setFixedSize(32, 32);
    return picture;
}

bool ConfirmExit(Dialogs& dialogs, QWidget* parent) {
    return dialogs.askYesNo(parent, FromView(kExitTitle), FromView(kExitQuestion));
}

}  // namespace dwellwise
