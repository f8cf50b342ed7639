/*
 * Qt asks the installed factory for an interface when a widget is first queried, and the factory
 * answers for named, non-editable combo boxes with an object that reads its name, value and popup
 * state live from the box.
 */
#include "window_kit/choice_names.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace dwellwise {

namespace {

class NamedChoiceAccessible final : public QAccessibleWidget {
  public:
    explicit NamedChoiceAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return box()->accessibleName();
            case QAccessible::Value:
                return box()->currentText();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    // The list of items, as Qt's own combo box gives it.
    int childCount() const override { return 1; }
    // The popup list is the sole child, so index 0 gives its interface and other indexes give
    // null; indexOfChild must mirror this.
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    // The cast holds because the constructor takes only a QComboBox.
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* NamedChoiceFactory(const QString& className, QObject* object) {
    // Qt tries a widget's class name and then its base classes' names, so a subclass of QComboBox
    // can match here too.
    if (className == QLatin1String("QComboBox")) {
        auto* box = static_cast<QComboBox*>(object);
        // The name is tested when the interface is created, so one set later has no effect on an
        // interface Qt already cached. Null leaves the box to Qt's other factories.
        if (!box->accessibleName().isEmpty() && !box->isEditable()) {
            return new NamedChoiceAccessible(box);
        }
    }
    return nullptr;
}

}  // namespace

void NameChoicesByWhatTheyTake() {
    // The comma expression turns the void call into a value for the static, whose one-time
    // initialisation keeps the factory from being installed twice.
    static const bool installed = (QAccessible::installFactory(NamedChoiceFactory), true);
    (void)installed;
}

}  // namespace dwellwise
