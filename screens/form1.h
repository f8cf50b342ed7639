// form1: the splash window. Reveals one caption every 100 ms and waits
// for a click on the picture, the window or the prompt, or for Enter, Space
// or Escape, so that a user without a mouse can start the program too.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

namespace dwellwise {

class form1 : public QWidget {
    Q_OBJECT
  public:
    /// The captions all start hidden and the first one shows on the first
    /// tick, so they are made once the picture is on the screen (or at the
    /// first tick, should it come first): their fonts are the slowest part
    /// of the window.
    explicit form1(QWidget* parent = nullptr);

    /// RevealNextSplashCaption: one timer step.
    void Timer1_Timer();

    /// The click, or Enter, Space or Escape: stops the timer and asks for
    /// the Step 1 window.
    void ContinueFromSplash();

  signals:
    /// The user clicked. The receiver closes this window itself and shows
    /// the Step 1 window, built while this window waited when there was time.
    void continueRequested();

    /// The picture has been painted and the captions are made; work that
    /// can wait until the splash is on the screen goes here.
    void firstPainted();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;         // Form_Click
    void keyPressEvent(QKeyEvent* event) override;               // as the click
    bool eventFilter(QObject* watched, QEvent* event) override;  // Image1_Click, Label22_Click

  private:
    void makeCaptions();
    QLabel* addCaption(const QString& name, const QString& text, const QFont& font,
                       const QColor& colour);
    QList<QLabel*> addWord(int firstNumber, const QStringList& parts, const QFont& font, int left,
                           int top);
    QList<QLabel*> addWord(int firstNumber, const QString& letters, const QFont& font, int left,
                           int top);

    QLabel* Image1 = nullptr;  // the picture filling the window
    QTimer* Timer1 = nullptr;
    // Captions in the order they appear: Label1..Label8 spell "Quorvale",
    // Label9..Label16 "Software", Label17 "presents", Label18 and Label19 the
    // first two parts of the title.
    QList<QLabel*> inOrder_;
    QLabel* Label20 = nullptr;  // the last part of the title
    QLabel* Label22 = nullptr;  // "Click To Continue"
    bool continued_ = false;
    bool painted_ = false;  // the picture's first paint has been seen
};

}  // namespace dwellwise
