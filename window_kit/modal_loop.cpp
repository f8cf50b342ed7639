#include "window_kit/modal_loop.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "window_kit/window_placement.h"
#include "window_kit/x11_hints.h"

namespace dwellwise {

namespace {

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

// Gives the keyboard back to the window beneath a window that has closed:
// `opener` (the closed window's parent), or the first window beneath it
// still open. Nothing when none is left.
void ReturnToWindowBeneath(QWidget* opener) {
    // The window that opened the one just closed, or the first window still
    // open beneath it when that one closed too (Step 3 > Edit > Worksheet
    // closes Step 3 and Step 2 at once).
    QWidget* beneath = opener != nullptr ? opener->window() : nullptr;
    while (beneath != nullptr && !beneath->isVisible()) {
        QWidget* parent = beneath->parentWidget();
        beneath = parent != nullptr ? parent->window() : nullptr;
    }
    if (beneath == nullptr) {
        return;  // Exit closed them all
    }
    // A window manager gives the keyboard back to the owner of a window that
    // closes, but not when the owner closes at the same moment, and without
    // one nobody does. Asked explicitly, the window takes it back, and Qt
    // puts the focus on the control of that window that had it.
    beneath->activateWindow();
}

}  // namespace

void ShowModal(QWidget* window) {
    CentreOnScreen(window);
    const QPointer<QWidget> opener = window->parentWidget();
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        ReturnToWindowBeneath(opener);
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<QWidget> watched = window;
    auto* end = new ModalLoopEnd(window, &loop);
    window->show();
    // A dialog is kept above its opener by Qt; other windows are told here.
    SetTransientOwner(window, window->parentWidget());
    if (window->isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (watched) {
        delete end;
    }
    ReturnToWindowBeneath(opener);
}

}  // namespace dwellwise
