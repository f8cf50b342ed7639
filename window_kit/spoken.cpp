#include "window_kit/spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace dwellwise {
namespace {

// What SpeakValueAs gives a slider: a child object that holds the text of a
// position, found again by its type.
class ShownValue final : public QObject {
  public:
    ShownValue(QScrollBar* slider, std::function<QString(int)> shown)
        : QObject(slider), shown_(std::move(shown)) {}
    QString text(int position) const { return shown_(position); }
    double number(int position) const { return QLocale::c().toDouble(text(position)); }

  private:
    std::function<QString(int)> shown_;
};

ShownValue* ShownValueOf(const QObject* slider) {
    // Without a meta-object of its own it is told apart by its C++ type.
    for (QObject* child : slider->children()) {
        if (auto* shown = dynamic_cast<ShownValue*>(child)) {
            return shown;
        }
    }
    return nullptr;
}

// A slider whose value is the text its label shows.
class ShownValueSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ShownValueSlider(QScrollBar* slider)
        : QAccessibleWidget(slider, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return shown()->text(slider()->value());
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return shown()->number(slider()->value()); }
    QVariant minimumValue() const override { return shown()->number(slider()->minimum()); }
    QVariant maximumValue() const override { return shown()->number(slider()->maximum()); }
    QVariant minimumStepSize() const override {
        return shown()->number(slider()->minimum() + 1) - shown()->number(slider()->minimum());
    }
    void setCurrentValue(const QVariant& value) override {
        // The position that shows the value, or the nearest.
        const double step = minimumStepSize().toDouble();
        if (step <= 0) {
            return;
        }
        const double from = shown()->number(slider()->minimum());
        slider()->setValue(slider()->minimum() +
                           static_cast<int>(std::lround((value.toDouble() - from) / step)));
    }

  private:
    QScrollBar* slider() const { return static_cast<QScrollBar*>(widget()); }
    const ShownValue* shown() const { return ShownValueOf(widget()); }
};

// Puts `spoken` in the place of the interface Qt made for its control:
// assistive tools get it from then on, and it goes with the control. The
// control may already have been asked for, and so have Qt's own interface.
void Replace(QAccessibleInterface* spoken) {
    if (QAccessibleInterface* own = QAccessible::queryAccessibleInterface(spoken->object())) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(own));
    }
    QAccessible::registerAccessibleInterface(spoken);
}

}  // namespace

void SpeakValueAs(QScrollBar* slider, std::function<QString(int)> shown) {
    const bool replaced = ShownValueOf(slider) != nullptr;
    delete ShownValueOf(slider);
    new ShownValue(slider, std::move(shown));
    if (!replaced) {
        Replace(new ShownValueSlider(slider));
    }
}

void Announce(QLabel* note) {
    note->setAccessibleDescription(note->text());
    QAccessibleEvent changed(note, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(note, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace dwellwise
