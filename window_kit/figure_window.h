// FigureWindow: what the windows of figures opened over a step window share
// (the loan schedule, What If): a modal, centred window that unlike the step
// windows may be resized, with a File menu to export its figures as CSV,
// print them as a report or close, a heading, and amount boxes under the
// program's entry rules. Its contents scroll where the screen has less
// room than they need, so that nothing in them is ever cut; the mouse
// wheel over a choice, a number box or a slider that does not have the
// focus scrolls them too, and leaves the input as it was.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollArea;
class QVBoxLayout;

namespace dwellwise {

class Dialogs;

class FigureWindow : public QDialog {
    Q_OBJECT
  public:
    void mnuExportCsv_Click();  // File > Export CSV... (nothing while turned off)
    void mnuPrint_Click();      // File > Print: the report (nothing while turned off)

    /// An amount box: typed keys pass the entry rules, a paste that does not
    /// fit is refused whole, right-aligned, at most 12 characters. Public
    /// for the sections a window is made of.
    static QLineEdit* makeAmountBox(QWidget* parent, const char* name,
                                    const QString& accessibleName);
    /// A label that gives the focus to `buddy` on its access key.
    static QLabel* makeBuddyLabel(const QString& text, QWidget* buddy);

  protected:
    /// `exportFailure` is what a failed export says: %1 the file, %2 why.
    FigureWindow(QWidget* opener, Dialogs& dialogs, const QString& objectName, const QString& title,
                 const QString& exportFailure);

    /// The window's layout, under its menu bar, in the area that scrolls.
    QVBoxLayout* body() const { return layout_; }
    Dialogs& dialogs() const { return dialogs_; }

    /// Turns File > Export CSV... and Print on or off: off while the window
    /// shows no figures for what its boxes now say.
    void setOutputsEnabled(bool enabled);

    /// Sizes the window once its contents are in place: `preferred`, or
    /// more where the contents ask for more; it may be made as small as the
    /// contents need (never below `minimum`). Either size stays within the
    /// screen's room, and where that is less the contents scroll.
    void fitToScreen(QSize minimum, QSize preferred);

    /// A bold heading, large, with `text` shown as plain text.
    QLabel* addHeading(const QString& text);

    /// Runs `work` once the window's first frame has been painted, in the
    /// next turn of the event loop: what can come a frame later (a chart,
    /// pages not in view) is made then, so that the window is on the screen
    /// sooner. Runs it in turn with the others given, in their order; at
    /// once where that frame has already been painted.
    void afterFirstFrame(std::function<void()> work);
    /// `part` is laid out and sized with the rest of the window, and takes
    /// the keyboard from the start, but is painted a frame later, after the
    /// figures: its room is blank in the window's first frame.
    void paintAfterFirstFrame(QWidget* part);

    /// The file File > Export CSV... writes.
    virtual std::string csvText() const = 0;
    /// The name File > Export CSV... suggests, saying what the file holds,
    /// without its ".csv".
    virtual QString csvName() const = 0;
    /// The report File > Print prints, as HTML; a <thead> repeats on every page.
    virtual QString reportHtml() const = 0;

    void showEvent(QShowEvent* event) override;

  private:
    // Puts the wheel's rule above on every such input of the window.
    void guardWheel();

    Dialogs& dialogs_;
    QString exportFailure_;
    QMenuBar* menus_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* contents_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QAction* exportCsv_ = nullptr;
    QAction* print_ = nullptr;
    QObject* wheelGuard_ = nullptr;
    // What waits for the first frame, until it has been painted.
    std::vector<std::function<void()>> afterFirstFrame_;
    bool firstFrameDone_ = false;
};

}  // namespace dwellwise
