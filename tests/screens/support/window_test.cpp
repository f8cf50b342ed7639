/*
 * Drives windows by the object names of their controls, and builds and drops what a window test
 * needs. Click, Trigger and Give act on a window, while ShownText and FocusName read back what a
 * test compares. openStepOne() makes the folder, the dialogs and the Step 1 window; closeStepOne()
 * drops them in reverse.
 */
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "screens/Form7.h"
#include "screens/form5.h"
#include "window_kit/fonts.h"

namespace dwellwise::testing {

void SetUpApplication() {
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
}

void Click(QWidget* window, const QString& button) {
    auto* found = window->findChild<QPushButton*>(button);
    if (found == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no button ") + button), __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(found, Qt::LeftButton);
}

void Trigger(QWidget* window, const QString& entry) {
    auto* found = window->findChild<QAction*>(entry);
    if (found == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no menu entry ") + entry), __FILE__, __LINE__);
        return;
    }
    // Handlers run before trigger() returns, so a ModalDriver for an entry that opens a modal
    // window has to exist before this call.
    found->trigger();
}

void Give(QWidget* window, const QString& command) {
    if (command == QLatin1String("close box")) {
        // The window manager's close arrives at the platform window.
        QCloseEvent event;
        // windowHandle() is null until the window has a native one, so it must have been shown
        // first.
        QApplication::sendEvent(window->windowHandle(), &event);
    } else if (command.startsWith(QLatin1String("mnu"))) {
        Trigger(window, command);
    } else {
        Click(window, command);
    }
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

QString ShownText(const QWidget* window, const char* name) {
    const QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    if (const auto* bar = qobject_cast<const QScrollBar*>(control)) {
        return QString::number(bar->value());
    }
    // Reached for a missing control and also for one of another class, such as a push button; the
    // test fails only when the caller compares the text.
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

QStringList ShownTexts(const QWidget* window, std::initializer_list<const char*> names) {
    QStringList texts;
    for (const char* name : names) {
        texts << ShownText(window, name);
    }
    return texts;
}

std::unique_ptr<QDialog> MakeAboutBox(QWidget* parent) {
    return std::make_unique<form5>(parent);
}

std::unique_ptr<QDialog> MakeHelpWindow(QWidget* parent) {
    return std::make_unique<Form7>(parent);
}

void CloseRecorder::watch(QObject* window, const QString& name) {
    names_.insert(window, name.isEmpty() ? window->objectName() : name);
    window->installEventFilter(this);
}

bool CloseRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && recording) {
        order << names_.value(watched);
    }
    // False lets the close go on to the window, so one that then refuses to close is in order all
    // the same.
    return false;
}

void WindowTest::openStepOne(Open how) {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    dialogs = std::make_unique<FakeDialogs>();
    step1 = std::make_unique<form2>(*dialogs);
    if (how == Open::Active) {
        step1->show();
        step1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(step1.get()));
    }
}

// The count is taken while the dialogs still exist and compared last, because QCOMPARE returns on
// a mismatch and would skip the resets. dialogs is null if openStepOne() stopped at an invalid
// folder.
void WindowTest::closeStepOne() {
    const int unused = dialogs != nullptr ? dialogs->unusedAnswers() : 0;
    step1.reset();
    dialogs.reset();
    folder.reset();
    standIns_.clear();
    QCOMPARE(unused, 0);
}

}  // namespace dwellwise::testing
