// A scripted stand-in for the program's dialogs: records every call and
// answers from queues filled by the test. A call that finds no answer
// queued fails the test at once and answers "cancel" / "No", so a test
// never hangs on a prompt it did not expect.
#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "window_kit/dialogs.h"

namespace dwellwise::testing {

struct DialogCall {
    // "inform", "askYesNo", "confirm", "chooseSaveFile", "chooseOpenFile",
    // "choosePrinter"
    QString kind;
    QString title;
    QString text;
    FileDialogRequest request;  // file dialogs only
};

class FakeDialogs final : public Dialogs {
  public:
    /// Queue the answer of the next askYesNo or confirm.
    void answerYesNo(bool yes) { yesNo_.push_back(yes); }
    /// Queue the next file dialog's answer: a path, or nothing for cancel.
    /// A path that the request's check turns down keeps the dialog open:
    /// the next answer queued is its next choice.
    void answerFile(const std::optional<QString>& path) {
        files_.push_back({path.has_value(), path.value_or(QString())});
    }
    /// Queue the next printer dialog's answer: a PDF file to print into, or
    /// nothing for cancel.
    void answerPrinter(const std::optional<QString>& pdfPath) {
        printers_.push_back({pdfPath.has_value(), pdfPath.value_or(QString())});
    }

    /// Runs on every call, while the "dialog" is up.
    std::function<void(const DialogCall&)> onCall;

    QList<DialogCall> calls;
    /// "title|text" of every inform call, in order.
    QStringList messages() const;
    /// Answers queued but never asked for.
    int unusedAnswers() const {
        return static_cast<int>(yesNo_.size() + files_.size() + printers_.size());
    }

    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> chooseSaveFile(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> chooseOpenFile(QWidget* parent,
                                          const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;

  private:
    void record(DialogCall call);
    std::optional<QString> nextFile(QWidget* parent, const DialogCall& call);
    bool nextYesNo(const DialogCall& call);

    std::deque<bool> yesNo_;
    // A queued answer: accepted with a path, or cancelled.
    struct Answer {
        bool accepted = false;
        QString path;
    };
    std::deque<Answer> files_;
    std::deque<Answer> printers_;
};

}  // namespace dwellwise::testing
