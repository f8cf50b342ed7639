// What every window test starts from: the application set up as the program
// sets it up, the scripted dialogs, a Step 1 window at the bottom of the
// window stack, a folder of its own, and commands given as the user gives
// them. A test class derives from WindowTest and calls openStepOne() from
// init() and closeStepOne() from cleanup().
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <vector>

#include "fake_dialogs.h"
#include "modal_driver.h"
#include "screens/form2.h"

namespace dwellwise::testing {

/// The built-in worksheet as File > SaveAs writes it.
inline const QByteArray kBuiltInWorksheetFile =
    "\"5000\",\"Car Payment\",\"300\",\"Visa\",\"50\",\"Student Loan\",\"50\",\"Mastercard\","
    "\"25\",\"Store Credit Card\",\"75\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

/// Sets the application up as the program does (its font substitutes), except
/// that closing the last window does not end it. For initTestCase().
void SetUpApplication();

/// Clicks the button named `button` of `window` with the mouse; a missing
/// button fails the test.
void Click(QWidget* window, const QString& button);
/// Chooses the menu entry named `entry` of `window`; a missing entry fails
/// the test.
void Trigger(QWidget* window, const QString& entry);
/// Gives a command as the user gives it: "mnu..." is a menu entry, "close
/// box" the window manager's close, anything else a button.
void Give(QWidget* window, const QString& command);
/// The object name of the control that has the keyboard focus, or nothing.
QString FocusName();
/// What the control named `name` of `window` shows: a label's or a box's
/// text, a scroll bar's value; "<no NAME>" when there is no such control.
QString ShownText(const QWidget* window, const char* name);
/// ShownText() of each control named, in order.
QStringList ShownTexts(const QWidget* window, std::initializer_list<const char*> names);

/// The About box and the help window, built over `parent` but not shown, for
/// tests that look at them without opening them by their commands.
std::unique_ptr<QDialog> MakeAboutBox(QWidget* parent);
std::unique_ptr<QDialog> MakeHelpWindow(QWidget* parent);

/// Records the order in which the windows it watches get their close event,
/// while `recording`.
class CloseRecorder final : public QObject {
  public:
    QStringList order;
    bool recording = true;

    /// Watches `window`, named `name` in `order` (by default its object name).
    void watch(QObject* window, const QString& name = QString());
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHash<QObject*, QString> names_;
};

class WindowTest : public QObject {
    Q_OBJECT

  protected:
    enum class Open { Hidden, Active };

    /// A new folder, new scripted dialogs and a new Step 1 window on them,
    /// by default shown and active. For init().
    void openStepOne(Open how = Open::Active);
    /// Fails when an answer was queued and never asked for, then lets the
    /// windows, the dialogs and the folder go. For cleanup().
    void closeStepOne();

    /// A file named `name` in the test's folder.
    QString path(const QString& name) const { return folder->filePath(name); }

    /// The control named `name` in `window` (by default the Step 1 window).
    /// A missing control fails the test, which goes on with a stand-in
    /// rather than crash on a null pointer.
    template <typename T = QWidget>
    T* control(const QString& name, const QObject* window = nullptr) {
        const QObject* in = window != nullptr ? window : step1.get();
        if (T* found = in->findChild<T*>(name)) {
            return found;
        }
        QTest::qFail(qPrintable(QStringLiteral("no control named ") + name), __FILE__, __LINE__);
        standIns_.push_back(std::make_unique<T>());
        return static_cast<T*>(standIns_.back().get());
    }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<form2> step1;

  private:
    std::vector<std::unique_ptr<QObject>> standIns_;
};

}  // namespace dwellwise::testing
