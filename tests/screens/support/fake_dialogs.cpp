/*
 * Answers dialog calls from queues that a test fills. Each call becomes a DialogCall, which
 * record() logs before the queue is looked at, so even a call that then fails for want of an
 * answer is in calls. askYesNo and confirm draw on one queue, save and open dialogs on another, so
 * a test must queue answers in the order the prompts come up.
 */
#include "fake_dialogs.h"

#include <QPrinter>
#include <QTest>

namespace dwellwise::testing {

namespace {

void FailUnexpected(const DialogCall& call) {
    const QByteArray what = QStringLiteral("unexpected %1 \"%2\": no answer queued")
                                .arg(call.kind, call.title)
                                .toUtf8();
    // qFail marks the test as failed but returns here, so each caller still has to give its own
    // refusal.
    QTest::qFail(what.constData(), __FILE__, __LINE__);
}

}  // namespace

QStringList FakeDialogs::messages() const {
    QStringList shown;
    for (const DialogCall& call : calls) {
        if (call.kind == QLatin1String("inform")) {
            shown << call.title + QLatin1Char('|') + call.text;
        }
    }
    return shown;
}

// The call is in calls by the time onCall runs, and its answer has not been taken yet, so onCall
// can still queue it.
void FakeDialogs::record(DialogCall call) {
    calls.append(call);
    if (onCall) {
        onCall(call);
    }
}

void FakeDialogs::inform(QWidget*, const QString& title, const QString& text) {
    record({QStringLiteral("inform"), title, text, {}});
}

bool FakeDialogs::askYesNo(QWidget*, const QString& title, const QString& text) {
    return nextYesNo({QStringLiteral("askYesNo"), title, text, {}});
}

bool FakeDialogs::confirm(QWidget*, const QString& title, const QString& text) {
    return nextYesNo({QStringLiteral("confirm"), title, text, {}});
}

bool FakeDialogs::nextYesNo(const DialogCall& call) {
    record(call);
    if (yesNo_.empty()) {
        FailUnexpected(call);
        return false;
    }
    const bool yes = yesNo_.front();
    yesNo_.pop_front();
    return yes;
}

std::optional<QString> FakeDialogs::nextFile(QWidget* parent, const DialogCall& call) {
    record(call);
    // One prompt can use up several answers: with a.csv turned down by acceptFile and b.csv
    // accepted behind it, the call is recorded once and b.csv is returned. If nothing follows a
    // refused path, the test fails.
    for (;;) {
        if (files_.empty()) {
            FailUnexpected(call);
            return std::nullopt;
        }
        const Answer answer = files_.front();
        files_.pop_front();
        if (!answer.accepted) {
            return std::nullopt;
        }
        if (!call.request.acceptFile || call.request.acceptFile(parent, answer.path)) {
            return answer.path;
        }
    }
}

std::optional<QString> FakeDialogs::chooseSaveFile(QWidget* parent,
                                                   const FileDialogRequest& request) {
    return nextFile(parent, {QStringLiteral("chooseSaveFile"), request.title, QString(), request});
}

std::optional<QString> FakeDialogs::chooseOpenFile(QWidget* parent,
                                                   const FileDialogRequest& request) {
    return nextFile(parent, {QStringLiteral("chooseOpenFile"), request.title, QString(), request});
}

bool FakeDialogs::choosePrinter(QWidget*, QPrinter& printer) {
    DialogCall call{QStringLiteral("choosePrinter"), QString(), QString(), {}};
    record(call);
    if (printers_.empty()) {
        FailUnexpected(call);
        return false;
    }
    const Answer answer = printers_.front();
    printers_.pop_front();
    if (!answer.accepted) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.path);
    return true;
}

}  // namespace dwellwise::testing
