// Answers the next modal window a test opens, so the test never waits for a
// person: `act` runs once on the first modal window that shows up (other
// than `ignore`). If none comes, or it stays open, a deadline closes the
// modal window that is up, so the test fails instead of hanging.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace dwellwise {

class ModalDriver final : public QObject {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> act, QWidget* ignore = nullptr,
                         int deadlineMs = 5000)
        : act_(std::move(act)), ignore_(ignore) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && modal != ignore_ && !acted_) {
                acted_ = true;
                act_(modal);
            }
        });
        connect(&deadline_, &QTimer::timeout, this, [this] {
            poll_.stop();
            if (QWidget* stuck = QApplication::activeModalWidget(); stuck && stuck != ignore_) {
                stuck->close();
            }
        });
        deadline_.setSingleShot(true);
        poll_.start(10);
        deadline_.start(deadlineMs);
    }

    /// Whether a modal window came up and was handed to `act`.
    bool acted() const { return acted_; }

  private:
    std::function<void(QWidget*)> act_;
    QWidget* ignore_;
    QTimer poll_;
    QTimer deadline_;
    bool acted_ = false;
};

/// Whether the window came to the front and took the keyboard. A modal
/// window is shown before the platform activates it, and QWidget and QWindow
/// count it active while the window beneath it still is, so this waits for
/// the application's own active window.
inline bool InFront(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

/// Wraps `act` for a ModalDriver that expects a modal window of type Window:
/// any other modal window is closed instead, so the test sees nothing acted.
template <typename Window, typename Act>
std::function<void(QWidget*)> As(Act act) {
    return [act](QWidget* modal) {
        if (auto* window = qobject_cast<Window*>(modal)) {
            act(window);
        } else {
            modal->close();
        }
    };
}

}  // namespace dwellwise
