#include "window_kit/control_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMargins>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "window_kit/amount_field.h"
#include "window_kit/artwork.h"
#include "window_kit/fonts.h"

namespace dwellwise {

namespace {

// What Enter does on the buttons of a window.
enum class EnterKey { PressesDefaultButton, PressesFocusedButton };

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A label whose accessible name says what it shows (a value box named
// "Lowest home price") keeps its text from assistive tools in Qt: the
// name replaces it. Such labels report their text through a text
// interface, as a screen reader reads any other text.
constexpr const char* kSpokenLabel = "dwellwiseSpokenLabel";

class SpokenLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit SpokenLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    using QAccessibleWidget::text;
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    QString shown() const { return static_cast<QLabel*>(widget())->text(); }
};

QAccessibleInterface* SpokenLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel") && object->property(kSpokenLabel).toBool()) {
        return new SpokenLabelAccessible(static_cast<QLabel*>(object));
    }
    return nullptr;
}

// A figure label that keeps its heights at the last few widths. A wrapped label
// that Tab stops on lays its text out as a document for each height asked
// for, and QLabel keeps only the last width's; a window's layouts ask for
// two or three widths in turn (with and without a scroll bar beside the
// contents) many times over while the window opens. The heights hold for
// the text, the font and the shape the label had when they were measured.
class MeasuredLabel final : public QLabel {
  public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override {
        const Shape now = shape();
        if (!(now == measured_)) {
            measured_ = now;
            heights_.fill({-1, 0});
        }
        for (const auto& [at, height] : heights_) {
            if (at == width) {
                return height;
            }
        }
        const int height = QLabel::heightForWidth(width);
        heights_[next_] = {width, height};
        next_ = (next_ + 1) % heights_.size();
        return height;
    }

  private:
    struct Shape {
        QString text;
        QFont font;
        bool wrap = false;
        int margin = 0;
        int indent = 0;
        QMargins contents;
        Qt::TextFormat format = Qt::AutoText;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const {
        return {text(), font(), wordWrap(), margin(), indent(), contentsMargins(), textFormat()};
    }

    mutable Shape measured_;
    mutable std::array<std::pair<int, int>, 4> heights_{};
    mutable std::size_t next_ = 0;
};

// A label; one with an accessible name gets the interface above. Its text
// is set after the mark, since setting it already asks for the interface.
void InstallSpokenLabels() {
    static const bool installed = (QAccessible::installFactory(SpokenLabelFactory), true);
    (void)installed;
}

template <typename Label = QLabel>
QLabel* MakeLabel(QWidget* area, const ControlSpec& spec) {
    InstallSpokenLabels();
    auto* label = new Label(area);
    if (!spec.accessibleName.isEmpty()) {
        label->setProperty(kSpokenLabel, true);
    }
    label->setText(spec.text);
    return label;
}

}  // namespace

QLabel* MakeFigureLabel(QWidget* parent, const QString& accessibleName) {
    ControlSpec spec;
    spec.accessibleName = accessibleName;
    // Laid out by Qt's layouts, which ask a wrapped label for its height
    // over and over.
    QLabel* label = MakeLabel<MeasuredLabel>(parent, spec);
    // A figure label gives its text to assistive tools even when it is
    // named only once its figure is known.
    label->setProperty(kSpokenLabel, true);
    label->setAccessibleName(accessibleName);
    return label;
}

namespace {

QWidget* MakeCaption(QWidget* area, const ControlSpec& spec) {
    QLabel* label = MakeLabel(area, spec);
    label->setAlignment(spec.align);
    label->setWordWrap(spec.wrap);
    SetColour(label, QPalette::WindowText, spec.colour);
    return label;
}

QWidget* MakeValueBox(QWidget* area, const ControlSpec& spec) {
    QLabel* label = MakeLabel(area, spec);
    label->setAlignment(spec.align);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    SetColour(label, QPalette::Window, Qt::white);
    SetColour(label, QPalette::WindowText, spec.colour);
    return label;
}

// Enter and the keypad's Enter press the focused button, as Space does.
class EnterPressesButton final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (!key->isAutoRepeat()) {  // held down, it presses once
                    static_cast<QPushButton*>(watched)->click();
                }
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QPushButton* MakeButton(QWidget* area, const ControlSpec& spec, EnterKey enterKey) {
    auto* button = new QPushButton(spec.text, area);
    StyleButton(button);
    // In a window with a default button, Enter presses that one wherever the
    // focus is; a focused button that took it would run its own command in
    // its place. Elsewhere Enter presses the focused button.
    button->setAutoDefault(false);
    button->setDefault(spec.isDefault);
    if (enterKey == EnterKey::PressesFocusedButton) {
        button->installEventFilter(new EnterPressesButton(button));
    }
    return button;
}

// A picture of the artwork drawn once for the run at the size it is shown
// (Qt's pixmap cache keeps it; windows are opened again and again). With
// `fit`, the picture keeps its own proportions inside `room` and is never
// drawn larger than its own size, as a button shows its icon.
QPixmap CachedPicture(const QString& name, QSize room, bool fit = false) {
    const QString key = QStringLiteral("dwellwise:%1:%2x%3:%4")
                            .arg(name)
                            .arg(room.width())
                            .arg(room.height())
                            .arg(fit ? 1 : 0);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        QSize size = room;
        if (fit) {
            size = QSvgRenderer(QStringLiteral(":/assets/") + name).defaultSize();
            if (size.width() > room.width() || size.height() > room.height()) {
                size.scale(room, Qt::KeepAspectRatio);
            }
        }
        picture = AssetPixmap(name, size);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

QWidget* MakePictureButton(QWidget* area, const ControlSpec& spec, EnterKey enterKey) {
    QPushButton* button = MakeButton(area, spec, enterKey);
    const int margin = 8;
    const QSize room = spec.place.size() - QSize(2 * margin, 2 * margin);
    button->setIcon(QIcon(CachedPicture(spec.picture, room, /*fit=*/true)));
    button->setIconSize(room);
    return button;
}

QWidget* MakeTextBox(QWidget* area, const ControlSpec& spec, QLineEdit* box) {
    if (box == nullptr) {
        box = new QLineEdit(area);
    }
    box->setText(spec.text);
    box->setAlignment(spec.align);
    if (spec.maxLength > 0) {
        box->setMaxLength(spec.maxLength);
        RefuseOverlongPastes(box);
    }
    SetColour(box, QPalette::Base, Qt::white);
    SetColour(box, QPalette::Text, spec.colour);
    return box;
}

// Moves a scroll bar with the keyboard: the arrow keys by one the way they
// point, Page Up and Page Down by a page, Home and End to the ends. Qt's
// scroll bar has its controls inverted, so that the mouse wheel turns it as
// it turns any scrolled page; on its own it moves the wrong way for the
// arrow and Page keys. setInvertedControls(false) would right the keys and
// turn the wheel the wrong way round, so the keys are moved here and the
// wheel is left to Qt.
class ScrollBarKeys final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto action = ActionFor(static_cast<QKeyEvent*>(event)->key());
            if (action != QAbstractSlider::SliderNoAction) {
                static_cast<QScrollBar*>(watched)->triggerAction(action);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static QAbstractSlider::SliderAction ActionFor(int key) {
        switch (key) {
            case Qt::Key_Left:
            case Qt::Key_Down:
                return QAbstractSlider::SliderSingleStepSub;
            case Qt::Key_Right:
            case Qt::Key_Up:
                return QAbstractSlider::SliderSingleStepAdd;
            case Qt::Key_PageDown:
                return QAbstractSlider::SliderPageStepSub;
            case Qt::Key_PageUp:
                return QAbstractSlider::SliderPageStepAdd;
            case Qt::Key_Home:
                return QAbstractSlider::SliderToMinimum;
            case Qt::Key_End:
                return QAbstractSlider::SliderToMaximum;
            default:
                return QAbstractSlider::SliderNoAction;
        }
    }
};

QWidget* MakeScrollBar(QWidget* area, const ControlSpec& spec) {
    auto* bar = new QScrollBar(Qt::Horizontal, area);
    bar->setRange(spec.minimum, spec.maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // The value, and so the label beside the bar, changes when the thumb is
    // let go, not while it is dragged.
    bar->setTracking(false);
    // Reachable with Tab and moved with the arrow keys.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->installEventFilter(new ScrollBarKeys(bar));
    return bar;
}

QWidget* MakeProgressBar(QWidget* area, const ControlSpec&) {
    auto* bar = new QProgressBar(area);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* MakePicture(QWidget* area, const ControlSpec& spec) {
    auto* picture = new QLabel(area);
    picture->setPixmap(CachedPicture(QStringLiteral("icon.svg"), spec.place.size()));
    return picture;
}

QWidget* Make(QWidget* area, const ControlSpec& spec, EnterKey enterKey) {
    switch (spec.kind) {
        case ControlKind::Caption:
            return MakeCaption(area, spec);
        case ControlKind::ValueBox:
            return MakeValueBox(area, spec);
        case ControlKind::Button:
            return MakeButton(area, spec, enterKey);
        case ControlKind::PictureButton:
            return MakePictureButton(area, spec, enterKey);
        case ControlKind::TextBox:
            return MakeTextBox(area, spec, nullptr);
        case ControlKind::AmountBox:
            return MakeTextBox(area, spec, new AmountField(area));
        case ControlKind::ScrollBar:
            return MakeScrollBar(area, spec);
        case ControlKind::ProgressBar:
            return MakeProgressBar(area, spec);
        case ControlKind::Picture:
            return MakePicture(area, spec);
    }
    return nullptr;
}

}  // namespace

QFont ToFont(const FontSpec& spec) {
    return NamedFont(QString::fromLatin1(spec.family), spec.points, spec.bold, spec.italic);
}

void Controls::missing(const QString& name) {
    std::fprintf(stderr, "dwellwise: no control named %s\n", qPrintable(name));
    std::abort();
}

Controls BuildControls(QWidget* area, std::span<const ControlSpec> table) {
    const EnterKey enterKey = std::ranges::any_of(table, &ControlSpec::isDefault)
                                  ? EnterKey::PressesDefaultButton
                                  : EnterKey::PressesFocusedButton;
    Controls controls;
    for (const ControlSpec& spec : table) {
        QWidget* control = Make(area, spec, enterKey);
        control->setObjectName(spec.name);
        control->setFont(ToFont(spec.font));
        control->setGeometry(spec.place);
        if (!spec.tip.isEmpty()) {
            control->setToolTip(spec.tip);
        }
        if (!spec.accessibleName.isEmpty()) {
            control->setAccessibleName(spec.accessibleName);
        }
        controls.add(spec.name, control);
    }
    return controls;
}

}  // namespace dwellwise
