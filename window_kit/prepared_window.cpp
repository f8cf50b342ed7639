#include "window_kit/prepared_window.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace dwellwise {

namespace {

// The strips the window is drawn in, in rows: a whole window at once would
// take an image of its size for a moment.
constexpr int kStripHeight = 64;

// Characters the program writes into boxes and labels after the window has
// been prepared: amounts, percentages, years and rates.
const QString kFigures = QStringLiteral("0123456789$,.%- ");

// Renders the glyphs of the figures in the font of every box and label,
// once per font: what the window shows when it is prepared is not all it
// shows once filled.
void DrawFigures(QWidget* window, QImage& image) {
    QSet<QString> done;
    QPainter painter(&image);
    const auto draw = [&](const QWidget* widget) {
        const QFont& font = widget->font();
        if (!done.contains(font.key())) {
            done.insert(font.key());
            painter.setFont(font);
            painter.drawText(0, kStripHeight / 2, kFigures);
        }
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        draw(label);
    }
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        draw(box);
    }
}

// Creates a window's native window and the image it is painted in, as
// showing it would. QWidget::create() is protected; winId(), the public way,
// would also turn every control of the window's opener into a native window
// of its own.
struct NativeWindowMaker final : QWidget {
    static void make(QWidget* window) {
        (window->*&NativeWindowMaker::create)(0, true, true);
        QBackingStore* store = window->backingStore();
        if (store == nullptr) {
            return;
        }
        const QRect area = window->rect();
        store->resize(area.size());
        // The image's memory is the system's to hand out page by page on
        // first use; filled now, the window's first paint does not wait
        // for it.
        store->beginPaint(area);
        if (QPaintDevice* device = store->paintDevice();
            device != nullptr && device->devType() == QInternal::Image) {
            static_cast<QImage*>(device)->fill(window->palette().window().color());
        }
        store->endPaint();
    }
};

class FirstPaintWatch final : public QObject {
  public:
    FirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(window), window_(window), work_(std::move(work)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window drawn off screen while hidden is not yet on the screen.
        if (watched == window_ && event->type() == QEvent::Paint && window_->isVisible()) {
            window_->removeEventFilter(this);
            RunWhenIdle(window_, std::move(work_));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    std::function<void()> work_;
};

}  // namespace

void PrepareToShow(QWidget* window) {
    DrawOffScreen(window);
    NativeWindowMaker::make(window);
}

void DrawOffScreen(QWidget* window) {
    window->ensurePolished();
    const qreal ratio = window->devicePixelRatioF();
    const int width = window->width();
    // The format of a window's backing store on a 24-bit screen: glyphs are
    // cached per format.
    QImage strip(QSize(width, kStripHeight) * ratio, QImage::Format_RGB32);
    strip.setDevicePixelRatio(ratio);
    for (int top = 0; top < window->height(); top += kStripHeight) {
        window->render(&strip, QPoint(), QRegion(0, top, width, kStripHeight));
    }
    DrawFigures(window, strip);
}

void RunWhenIdle(QWidget* context, std::function<void()> work) {
    QTimer::singleShot(0, context, [context = QPointer<QWidget>(context), work = std::move(work)] {
        if (context && context->isVisible()) {
            work();
        }
    });
}

void AfterFirstPaint(QWidget* window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}

}  // namespace dwellwise
