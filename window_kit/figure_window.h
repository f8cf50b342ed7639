// FigureWindow: what the windows of figures opened over a step window share
// (the loan schedule, What If): a modal, centred window that unlike the step
// windows may be resized, with a File menu to export its figures as CSV,
// print them as a report or close, a heading, and amount boxes under the
// program's entry rules.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace dwellwise {

class Dialogs;

class FigureWindow : public QDialog {
    Q_OBJECT
  public:
    void mnuExportCsv_Click();  // File > Export CSV...
    void mnuPrint_Click();      // File > Print: the report

  protected:
    /// `exportFailure` is what a failed export says: %1 the file, %2 why.
    FigureWindow(QWidget* opener, Dialogs& dialogs, const QString& objectName, const QString& title,
                 const QString& exportFailure);

    /// The window's layout, under its menu bar.
    QVBoxLayout* body() const { return layout_; }
    Dialogs& dialogs() const { return dialogs_; }

    /// A bold heading, large, with `text` shown as plain text.
    QLabel* addHeading(const QString& text);

    /// An amount box: typed keys pass the entry rules, a paste that does not
    /// fit is refused whole, right-aligned, at most 12 characters.
    static QLineEdit* makeAmountBox(QWidget* parent, const char* name,
                                    const QString& accessibleName);
    /// A label that gives the focus to `buddy` on its access key.
    static QLabel* makeBuddyLabel(const QString& text, QWidget* buddy);

    /// The file File > Export CSV... writes.
    virtual std::string csvText() const = 0;
    /// The report File > Print prints, as HTML; a <thead> repeats on every page.
    virtual QString reportHtml() const = 0;

  private:
    Dialogs& dialogs_;
    QString exportFailure_;
    QVBoxLayout* layout_ = nullptr;
};

}  // namespace dwellwise
