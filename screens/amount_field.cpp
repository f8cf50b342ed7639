#include "screens/amount_field.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

// FilterAmountKey on every key typed into an amount box. Pasted text does
// not arrive as key presses, so it is not filtered.
class AmountKeyFilter final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (!typed.isEmpty() && !FilterAmountKey(typed.toStdString())) {
                return true;  // refused: nothing inserted, no sound
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

bool IsUserMove(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            return true;
        default:
            return false;  // another window, a menu or a popup took the focus
    }
}

class PressSwallower final : public QObject {
  public:
    explicit PressSwallower(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
        // The press, if there is one, is delivered before control gets back
        // to the event loop; after that there is nothing left to eat.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (press && watched->isWidgetType() && window_ &&
            static_cast<QWidget*>(watched)->window() == window_) {
            qApp->removeEventFilter(this);
            deleteLater();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
};

}  // namespace

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {
    installEventFilter(new AmountKeyFilter(this));
}

void AmountField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsUserMove(event->reason())) {
        emit left(event->reason());
    }
}

void SwallowPendingMousePress(QWidget* window) {
    new PressSwallower(window);
}

}  // namespace dwellwise
