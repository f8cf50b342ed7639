// form1: the splash window. Reveals one caption every 100 ms and waits
// for a click on the picture, the window or the prompt.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace dwellwise {

class form1 : public QWidget {
    Q_OBJECT
public:
    explicit form1(QWidget* parent = nullptr);

    /// RevealNextSplashCaption: one timer step.
    void Timer1_Timer();

    /// The click: stops the timer and asks for the Step 1 window.
    void ContinueFromSplash();

    /// Whether the timer is running.
    bool isAnimating() const;

signals:
    /// The user clicked; the receiver creates the Step 1 window, whose load
    /// step closes this window.
    void continueRequested();
};

}  // namespace dwellwise
