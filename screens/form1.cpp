#include "screens/form1.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "window_kit/artwork.h"
#include "window_kit/fonts.h"
#include "window_kit/text.h"
#include "window_kit/window_placement.h"

namespace dwellwise {

namespace {

constexpr int kWidth = 619;
constexpr int kHeight = 523;
const QColor kLightYellow(255, 255, 128);

// Room left on each side of a caption so the slant of an italic letter is
// not cut off by the caption's edge.
constexpr int kSlantRoom = 8;

bool IsLeftClick(QEvent* event) {
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

form1::form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(kProgramTitle);
    MakeFixedWindow(this, kWidth, kHeight, CloseBox::Without, Moving::Free);
    // The keys that continue come to the window itself: nothing in it takes
    // the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(QStringLiteral("Press Enter, Space or Escape to continue"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    // Drawn at the size of the window, so it fills the window as it is: a
    // label that scaled it would keep two more copies of it.
    Image1->setPixmap(AssetPixmap(QStringLiteral("splash.svg"), QSize(kWidth, kHeight)));
    Image1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &form1::Timer1_Timer);

    CentreOnScreen(this);
    Timer1->start();
}

void form1::makeCaptions() {
    if (Label22 != nullptr) {
        return;
    }
    const QFont script = NamedFont(QStringLiteral("Lucida Handwriting"), 21.75, false, true);
    const QFont tag = NamedFont(QStringLiteral("Times New Roman"), 15.75, false, true);
    const QFont title = NamedFont(QStringLiteral("Arial"), 36, true, true);

    // The two letter rows start at the same left edge in the upper right;
    // "presents" ends where the longer row ends.
    const QFontMetrics scriptMetrics(script);
    const int rowWidth = std::max(scriptMetrics.horizontalAdvance(QStringLiteral("Quorvale")),
                                  scriptMetrics.horizontalAdvance(QStringLiteral("Software")));
    const int rowLeft = kWidth - 46 - rowWidth;
    const int rowHeight = scriptMetrics.height();
    inOrder_ += addWord(1, QStringLiteral("Quorvale"), script, rowLeft, 18);
    inOrder_ += addWord(9, QStringLiteral("Software"), script, rowLeft + 18, 18 + rowHeight);

    QLabel* presents =
        addCaption(QStringLiteral("Label17"), QStringLiteral("presents"), tag, kLightYellow);
    presents->move(kWidth - 30 + kSlantRoom - presents->width(), 22 + 2 * rowHeight);
    inOrder_ << presents;

    // The title reads as one word "Dwellwise" across the lawn.
    const QFontMetrics titleMetrics(title);
    const int titleLeft =
        (kWidth - titleMetrics.horizontalAdvance(QStringLiteral("Dwellwise"))) / 2;
    const QList<QLabel*> titleParts = addWord(
        18, QStringList{QStringLiteral("Dwell"), QStringLiteral("wi"), QStringLiteral("se")}, title,
        titleLeft, 398);
    inOrder_ << titleParts[0] << titleParts[1];
    Label20 = titleParts[2];

    Label22 = addCaption(QStringLiteral("Label22"), QStringLiteral("Click To Continue"),
                         NamedFont(QStringLiteral("Arial"), 9.75, true, true), Qt::white);
    Label22->move(kWidth - 12 + kSlantRoom - Label22->width(), kHeight - 12 - Label22->height());
}

QLabel* form1::addCaption(const QString& name, const QString& text, const QFont& font,
                          const QColor& colour) {
    auto* caption = new QLabel(text, this);
    caption->setObjectName(name);
    caption->setFont(font);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colour);
    caption->setPalette(palette);
    // Only the picture, the window and "Click To Continue" take the click;
    // the other captions swallow theirs (see eventFilter).
    caption->installEventFilter(this);
    caption->setContentsMargins(kSlantRoom, 0, kSlantRoom, 0);
    caption->adjustSize();
    // A soft shadow keeps the light captions readable on the pale parts of
    // the picture.
    auto* shadow = new QGraphicsDropShadowEffect(caption);
    shadow->setOffset(1.5, 1.5);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 170));
    caption->setGraphicsEffect(shadow);
    caption->hide();
    return caption;
}

QList<QLabel*> form1::addWord(int firstNumber, const QStringList& parts, const QFont& font,
                              int left, int top) {
    // Each part stands where it would stand in the whole word, so the parts
    // read as one word.
    const QFontMetrics metrics(font);
    QList<QLabel*> captions;
    QString before;
    for (const QString& part : parts) {
        QLabel* caption =
            addCaption(QStringLiteral("Label%1").arg(firstNumber++), part, font, kLightYellow);
        // Clicks on the letters stop here: they have no click action.
        caption->setAttribute(Qt::WA_NoMousePropagation);
        caption->move(left + metrics.horizontalAdvance(before) - kSlantRoom, top);
        before += part;
        captions << caption;
    }
    return captions;
}

QList<QLabel*> form1::addWord(int firstNumber, const QString& letters, const QFont& font, int left,
                              int top) {
    QStringList parts;
    for (const QChar letter : letters) {
        parts << QString(letter);
    }
    return addWord(firstNumber, parts, font, left, top);
}

void form1::Timer1_Timer() {
    // Should a tick come before the first paint, the captions are made now.
    makeCaptions();
    if (!Label20->isHidden()) {
        Timer1->stop();
        return;
    }
    for (QLabel* caption : inOrder_) {
        if (caption->isHidden()) {
            caption->show();
            return;
        }
    }
    Label20->show();
    Label22->show();
}

void form1::ContinueFromSplash() {
    Timer1->stop();
    // One Step 1 window only, however often the user clicks before this
    // window is closed.
    if (continued_) {
        return;
    }
    continued_ = true;
    emit continueRequested();
}

void form1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ContinueFromSplash();
    }
}

void form1::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            ContinueFromSplash();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::Paint && !painted_) {
        // The captions are made as soon as this first paint has gone to
        // the screen, well before the first tick shows one.
        painted_ = true;
        QTimer::singleShot(0, this, [this] {
            makeCaptions();
            emit firstPainted();
        });
    }
    if ((watched == Image1 || watched == Label22) && IsLeftClick(event)) {
        ContinueFromSplash();
        return true;
    }
    // A click on any other caption has no action: it must not fall through
    // to the window beneath it.
    const QEvent::Type type = event->type();
    if (watched != Image1 && watched != Label22 &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dwellwise
