#include "window_kit/amount_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "window_kit/dialogs.h"
#include "window_kit/text.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {

namespace {

// Shows `tip` at the box, under it, as a box shows what it refused.
void ShowRefusal(QLineEdit* box, const QString& tip) {
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), tip, box);
}

// FilterAmountKey on every key typed into an amount box. Pasted text does
// not arrive as key presses, so it is not filtered.
class AmountKeyFilter final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (!typed.isEmpty() && !FilterAmountKey(typed.toStdString())) {
                // Refused: nothing inserted, no sound; the tip says why.
                ShowRefusal(static_cast<QLineEdit*>(watched), FromUtf8(kRefusedKeyTip));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The Paste entry of a line edit's own menu: Qt names it with the same
// translated text, followed by its shortcut.
bool IsPasteEntry(const QAction* action) {
    return action->text().section(QLatin1Char('\t'), 0, 0) ==
           QCoreApplication::translate("QLineEdit", "&Paste");
}

// Every way a paste reaches a line edit, checked against the box's maximum
// length before the box takes it.
class PasteGuard final : public QObject {
  public:
    explicit PasteGuard(QLineEdit* box) : QObject(box), box_(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the events that can paste reach the box's own state: a box
        // being destroyed still sends others (its focus leaving) through
        // this filter, when it is a line edit no more.
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonRelease:
            case QEvent::Drop:
            case QEvent::ContextMenu:
                break;
            default:
                return QObject::eventFilter(watched, event);
        }
        if (watched != box_ || box_->isReadOnly()) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    return !fits(clipboardText(QClipboard::Clipboard), replaced());
                }
                break;
            case QEvent::MouseButtonRelease:
                // The middle button pastes the X11 selection where it is
                // released, replacing nothing.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                    QGuiApplication::clipboard()->supportsSelection()) {
                    return !fits(clipboardText(QClipboard::Selection), 0);
                }
                break;
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                // Text dragged within the box moves, leaving its place.
                const int moved =
                    drop->source() == box_ && drop->dropAction() == Qt::MoveAction ? replaced() : 0;
                if (!fits(drop->mimeData()->text(), moved)) {
                    drop->ignore();
                    return true;
                }
                break;
            }
            case QEvent::ContextMenu:
                showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static QString clipboardText(QClipboard::Mode mode) {
        return QGuiApplication::clipboard()->text(mode);
    }

    int replaced() const { return box_->hasSelectedText() ? box_->selectedText().size() : 0; }

    // Whether the box may take the paste; a refusal shows its tip.
    bool fits(const QString& pasted, int replacedLength) const {
        const auto size = [](qsizetype n) {
            return static_cast<std::size_t>(std::max<qsizetype>(n, 0));
        };
        const std::size_t maxLength = size(box_->maxLength());
        if (PasteFits(size(box_->text().size()), size(replacedLength), size(pasted.size()),
                      maxLength)) {
            return true;
        }
        ShowRefusal(box_, FromUtf8(RefusedPasteTip(maxLength)));
        return false;
    }

    // The box's own menu, with its Paste going through the same check.
    void showMenu(const QPoint& at) {
        QMenu* menu = box_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : menu->actions()) {
            if (IsPasteEntry(action)) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    if (fits(clipboardText(QClipboard::Clipboard), replaced())) {
                        box_->paste();
                    }
                });
            }
        }
        menu->popup(at);
    }

    QLineEdit* box_;
};

// A refusal's message is up, in whichever window: the modal message and the
// focus put back move the focus again, and those moves are not the user
// leaving a box.
bool refusing = false;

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

QSize AmountField::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), widthOfLongest()));
    return hint;
}

QSize AmountField::minimumSizeHint() const {
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), widthOfLongest()));
    return hint;
}

int AmountField::widthOfLongest() const {
    const QFontMetrics metrics(font());
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QLatin1Char(digit);
        }
    }
    // A line edit keeps 2 px of margin at each side of its text, and one
    // more for the cursor after the last character.
    constexpr int kMargin = 2;
    const QMargins margins = textMargins();
    const QSize contents(metrics.horizontalAdvance(QString(maxLength(), widest)) + 2 * kMargin + 1 +
                             margins.left() + margins.right(),
                         metrics.height() + margins.top() + margins.bottom());
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

void AmountField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsUserMove(event->reason())) {
        refuse(event->reason());
    }
}

void AmountField::refuseOnLeaving(Dialogs& dialogs, LeavingRule rule) {
    dialogs_ = &dialogs;
    rule_ = std::move(rule);
}

bool AmountField::checkAsLeft() {
    return refuse(Qt::OtherFocusReason);
}

bool AmountField::refuse(Qt::FocusReason reason) {
    if (!rule_ || refusing) {
        return true;
    }
    const LeaveFieldReaction reaction = rule_(Utf8(text()));
    if (!reaction.message) {
        return true;
    }
    {
        QScopedValueRollback guard(refusing, true);
        dialogs_->inform(window(), FromUtf8(reaction.message->title),
                         FromUtf8(reaction.message->text));
        const QString replacement = FromUtf8(reaction.replacement);
        if (replacement != text()) {
            setText(replacement);
            setCursorPosition(0);
        }
        setFocus(Qt::OtherFocusReason);
    }
    // The box was left by a click on another control, and the click's press
    // is still on its way to that control. It is dropped: the user answered
    // the message, and the box that needs a new entry has the focus, so the
    // clicked button does not run (and is not left half pressed).
    if (reason == Qt::MouseFocusReason) {
        SwallowPendingMousePress(window());
    }
    return false;
}

void RefuseOverlongPastes(QLineEdit* box) {
    box->installEventFilter(new PasteGuard(box));
}

void SwallowPendingMousePress(QWidget* window) {
    new PressSwallower(window);
}

}  // namespace dwellwise
