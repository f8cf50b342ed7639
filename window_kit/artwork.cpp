#include "window_kit/artwork.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

#include "window_kit/filter_of.h"

namespace dwellwise {

namespace {

using detail::FilterOf;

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

}  // namespace dwellwise
