// The real dialogs behind the program's prompts: each comes up set the way
// the commands ask, and reports the user's answer. Driven by polling for
// the modal window; a dialog that never comes up fails instead of hanging.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "modal_driver.h"
#include "screens/dialogs.h"

using namespace dwellwise;

class DialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void informShowsTheTextWithAnInformationIconAndOk() {
        QtDialogs dialogs;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        QMessageBox::StandardButtons buttons;
        ModalDriver driver(As<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        }));
        dialogs.inform(nullptr, QStringLiteral("ERROR!"), QStringLiteral("Enter Numeric Only"));
        QVERIFY(driver.acted());
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(title, QStringLiteral("ERROR!"));
        QCOMPARE(text, QStringLiteral("Enter Numeric Only"));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void askYesNo_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
    }
    void askYesNo() {
        QFETCH(int, press);
        QFETCH(bool, answer);
        QtDialogs dialogs;
        QMessageBox::Icon icon = QMessageBox::Information;
        QMessageBox::StandardButtons buttons;
        ModalDriver driver(As<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::StandardButton(press))->click();
        }));
        QCOMPARE(dialogs.askYesNo(nullptr, QStringLiteral("Have You Saved Your Worksheet?"),
                                  QStringLiteral("Are You Sure You Want To Exit This Program?")),
                 answer);
        QVERIFY(driver.acted());
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    }

    void saveDialogIsSetUpAsAskedAndCancels() {
        QtDialogs dialogs;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QString title, suffix;
        QStringList filters;
        QFileDialog::Options options;
        ModalDriver driver(As<QFileDialog>([&](QFileDialog* dialog) {
            mode = dialog->acceptMode();
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            filters = dialog->nameFilters();
            options = dialog->options();
            dialog->reject();
        }));
        const std::optional<QString> chosen = dialogs.chooseSaveFile(
            nullptr, {QStringLiteral("Save File As"), QStringLiteral("TEXTFILE(*.txt)"),
                      QStringLiteral("wsheet1.txt"), QStringLiteral("txt"), true});
        QVERIFY(driver.acted());
        QVERIFY(!chosen.has_value());
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QCOMPARE(title, QStringLiteral("Save File As"));
        QCOMPARE(suffix, QStringLiteral("txt"));
        QCOMPARE(filters, QStringList{QStringLiteral("TEXTFILE(*.txt) (wsheet1.txt)")});
        QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
        QVERIFY(!options.testFlag(QFileDialog::DontConfirmOverwrite));
    }

    void openDialogReturnsTheChosenFile() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("mine.txt"));
        QtDialogs dialogs;
        QString suffix = QStringLiteral("unset");
        QFileDialog::Options options;
        ModalDriver driver(As<QFileDialog>([&](QFileDialog* dialog) {
            suffix = dialog->defaultSuffix();
            options = dialog->options();
            // Typed as a user types it: a file that does not exist yet.
            dialog->setDirectory(folder.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name != nullptr) {
                name->setText(QStringLiteral("mine.txt"));
            }
            static_cast<QDialog*>(dialog)->accept();
        }));
        const std::optional<QString> chosen = dialogs.chooseOpenFile(
            nullptr, {QStringLiteral("Select a file to open"), QStringLiteral("TEXTFILE(*.txt)"),
                      QStringLiteral("*.txt"), QString(), false});
        QVERIFY(driver.acted());
        QCOMPARE(chosen.value_or(QStringLiteral("<none>")), file);
        QCOMPARE(suffix, QString());
        QVERIFY(options.testFlag(QFileDialog::DontConfirmOverwrite));
    }

    void printerDialogStartsAtOneCopyAndReportsCancel() {
        QtDialogs dialogs;
        QPrinter printer;
        printer.setCopyCount(3);  // chosen the time before
        int copiesShown = 0;
        ModalDriver driver(As<QPrintDialog>([&](QPrintDialog* dialog) {
            copiesShown = dialog->printer()->copyCount();
            dialog->reject();
        }));
        QVERIFY(!dialogs.choosePrinter(nullptr, printer));
        QVERIFY(driver.acted());
        QCOMPARE(copiesShown, 1);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
