// The real dialogs behind the program's prompts: each comes up set the way
// the commands ask, and reports the user's answer. Driven by polling for
// the modal window; a dialog that never comes up fails instead of hanging.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "modal_driver.h"
#include "window_kit/dialogs.h"

using namespace dwellwise;

// Every file and folder under root, as paths relative to it.
QStringList TreeOf(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << QDir(root).relativeFilePath(it.next());
    }
    found.sort();
    return found;
}

// Types a file name in a file dialog that is up, in the folder given, and
// presses its accept button as a user does.
void ChooseIn(QFileDialog* dialog, const QString& folder, const QString& name) {
    if (!QTest::qWaitForWindowExposed(dialog)) {
        return;
    }
    dialog->setDirectory(folder);
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        edit->setText(name);
    }
    static_cast<QDialog*>(dialog)->accept();
}

namespace {

// The file type as the dialog shows it, and the files its list shows, once
// the folder has been read.
struct Listing {
    QString fileType;
    QStringList files;
};

Listing ListingOf(QFileDialog* dialog) {
    Listing listing;
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        listing.fileType = types->currentText();
    }
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (view == nullptr) {
        return listing;
    }
    // A folder that is never read leaves the list empty, which the test sees.
    (void)QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; });
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        listing.files << model->index(row, 0, view->rootIndex()).data().toString();
    }
    listing.files.sort();
    return listing;
}

// A folder with a worksheet, another text file and a file of another kind.
void FillFolder(const QTemporaryDir& folder) {
    for (const char* name : {"wsheet1.txt", "other.txt", "notes.csv"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

    // The user's home and settings folder for the whole run, set before
    // anything could read them, so that what the dialogs leave there shows.
    QTemporaryDir home;

  private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    }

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
        int width = 0;
        int titleWidth = 0;
        ModalDriver driver(As<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            buttons = box->standardButtons();
            width = box->width();
            // The title in a bold title bar font, beside an icon and three
            // buttons of the bar's height.
            QFont bold = box->font();
            bold.setBold(true);
            bold.setPointSizeF(bold.pointSizeF() * 1.2);
            const QFontMetrics metrics(bold);
            titleWidth = metrics.horizontalAdvance(box->windowTitle()) + 4 * metrics.height();
            box->button(QMessageBox::StandardButton(press))->click();
        }));
        QCOMPARE(dialogs.askYesNo(nullptr, QStringLiteral("Have You Saved Your Worksheet?"),
                                  QStringLiteral("Are You Sure You Want To Exit This Program?")),
                 answer);
        QVERIFY(driver.acted());
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        // Wide enough for its whole title, which is longer than its text.
        QVERIFY2(
            width >= titleWidth,
            qPrintable(QStringLiteral("%1 wide for a title of %2").arg(width).arg(titleWidth)));
    }

    void saveDialogIsSetUpAsAskedAndCancels() {
        QtDialogs dialogs;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QString title, suffix;
        QStringList filters;
        QFileDialog::Options options;
        QTemporaryDir folder;
        FillFolder(folder);
        Listing listing;
        ModalDriver driver(As<QFileDialog>([&](QFileDialog* dialog) {
            mode = dialog->acceptMode();
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            filters = dialog->nameFilters();
            options = dialog->options();
            dialog->setDirectory(folder.path());
            listing = ListingOf(dialog);
            dialog->reject();
        }));
        const std::optional<QString> chosen =
            dialogs.chooseSaveFile(nullptr, {QStringLiteral("Save File As"),
                                             QStringLiteral("TEXTFILE(*.txt)"),
                                             QStringLiteral("wsheet1.txt"),
                                             QStringLiteral("txt"),
                                             {}});
        QVERIFY(driver.acted());
        QVERIFY(!chosen.has_value());
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QCOMPARE(title, QStringLiteral("Save File As"));
        QCOMPARE(suffix, QStringLiteral("txt"));
        QCOMPARE(filters, QStringList{QStringLiteral("TEXTFILE(*.txt) (wsheet1.txt)")});
        // The file type reads as it is named, once; the list shows the
        // worksheet file alone.
        QCOMPARE(listing.fileType, QStringLiteral("TEXTFILE(*.txt)"));
        QCOMPARE(listing.files, QStringList{QStringLiteral("wsheet1.txt")});
        QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
        // Whether to replace a file is the request's check to ask, not Qt's.
        QVERIFY(options.testFlag(QFileDialog::DontConfirmOverwrite));
    }

    void openDialogReturnsTheChosenFile() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("mine.txt"));
        QtDialogs dialogs;
        QString suffix = QStringLiteral("unset");
        QFileDialog::Options options;
        FillFolder(folder);
        Listing listing;
        ModalDriver driver(As<QFileDialog>([&](QFileDialog* dialog) {
            suffix = dialog->defaultSuffix();
            options = dialog->options();
            // Typed as a user types it: a file that does not exist yet.
            dialog->setDirectory(folder.path());
            listing = ListingOf(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name != nullptr) {
                name->setText(QStringLiteral("mine.txt"));
            }
            static_cast<QDialog*>(dialog)->accept();
        }));
        const std::optional<QString> chosen =
            dialogs.chooseOpenFile(nullptr, {QStringLiteral("Select a file to open"),
                                             QStringLiteral("TEXTFILE(*.txt)"),
                                             QStringLiteral("*.txt"),
                                             QString(),
                                             {}});
        QVERIFY(driver.acted());
        QCOMPARE(chosen.value_or(QStringLiteral("<none>")), file);
        QCOMPARE(suffix, QString());
        QVERIFY(options.testFlag(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(listing.fileType, QStringLiteral("TEXTFILE(*.txt)"));
        QCOMPARE(listing.files, (QStringList{"other.txt", "wsheet1.txt"}));
    }

    // The name the file dialog starts with is the one the command suggests,
    // ready to be accepted or changed.
    void saveDialogStartsWithTheSuggestedName_data() {
        QTest::addColumn<QString>("suggested");
        QTest::newRow("a suggested name") << "Loan schedule 200000 at 6% for 30 years.csv";
        QTest::newRow("none") << "";
    }
    void saveDialogStartsWithTheSuggestedName() {
        QFETCH(QString, suggested);
        QtDialogs dialogs;
        FileDialogRequest request{QStringLiteral("Export CSV"),
                                  QStringLiteral("CSV file (*.csv)"),
                                  QStringLiteral("*.csv"),
                                  QStringLiteral("csv"),
                                  {}};
        request.suggestedName = suggested;
        QString shown = QStringLiteral("<not shown>");
        ModalDriver driver(As<QFileDialog>([&](QFileDialog* dialog) {
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                shown = edit->text();
            }
            dialog->reject();
        }));
        dialogs.chooseSaveFile(nullptr, request);
        QVERIFY(driver.acted());
        QCOMPARE(shown, suggested);
    }

    void saveDialogChecksTheChoiceBeforeClosing() {
        QTemporaryDir folder;
        QtDialogs dialogs;
        QStringList checked;
        bool openAfterRefusal = false;
        FileDialogRequest request{QStringLiteral("Save File As"),
                                  QStringLiteral("TEXTFILE(*.txt)"),
                                  QStringLiteral("wsheet1.txt"),
                                  QStringLiteral("txt"),
                                  {}};
        bool checkedInDialog = false;
        request.acceptFile = [&](QWidget* dialog, const QString& path) {
            checkedInDialog = qobject_cast<QFileDialog*>(dialog) != nullptr;
            checked << QFileInfo(path).fileName();
            return checked.size() > 1;  // the first choice is turned down
        };
        ModalDriver driver(As<QFileDialog>([&](QFileDialog* dialog) {
            ChooseIn(dialog, folder.path(), QStringLiteral("first"));
            openAfterRefusal = dialog->isVisible();
            ChooseIn(dialog, folder.path(), QStringLiteral("second"));
        }));
        const std::optional<QString> chosen = dialogs.chooseSaveFile(nullptr, request);
        QVERIFY(driver.acted());
        QVERIFY(openAfterRefusal);
        QVERIFY(checkedInDialog);
        QCOMPARE(checked, (QStringList{"first.txt", "second.txt"}));
        QCOMPARE(chosen.value_or(QStringLiteral("<none>")), folder.filePath("second.txt"));
    }

    // The dialogs keep the last folder for the run, and write nothing of
    // theirs in the user's folders: after a save, an open and a print, the
    // home folder holds the saved file and nothing else.
    void dialogsRememberTheFolderForTheRunOnlyAndWriteNoSettings() {
        QtDialogs dialogs;
        const QString chosenFolder = home.filePath(QStringLiteral("worksheets"));
        QVERIFY(QDir().mkpath(chosenFolder));
        const FileDialogRequest save{QStringLiteral("Save File As"),
                                     QStringLiteral("TEXTFILE(*.txt)"),
                                     QStringLiteral("wsheet1.txt"),
                                     QStringLiteral("txt"),
                                     {}};
        ModalDriver saveDriver(As<QFileDialog>([&](QFileDialog* dialog) {
            ChooseIn(dialog, chosenFolder, QStringLiteral("wsheet1.txt"));
        }));
        const std::optional<QString> saved = dialogs.chooseSaveFile(nullptr, save);
        QVERIFY(saveDriver.acted());
        QVERIFY(saved.has_value());
        QFile file(*saved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("saved");
        file.close();

        QString openedIn;
        ModalDriver openDriver(As<QFileDialog>([&](QFileDialog* dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            openedIn = dialog->directory().absolutePath();
            ChooseIn(dialog, openedIn, QStringLiteral("wsheet1.txt"));
        }));
        const std::optional<QString> opened =
            dialogs.chooseOpenFile(nullptr, {QStringLiteral("Select a file to open"),
                                             QStringLiteral("TEXTFILE(*.txt)"),
                                             QStringLiteral("*.txt"),
                                             QString(),
                                             {}});
        QVERIFY(openDriver.acted());
        QCOMPARE(openedIn, QDir(chosenFolder).absolutePath());
        QCOMPARE(opened.value_or(QString()), *saved);

        QPrinter printer;
        ModalDriver printDriver(As<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); }));
        QVERIFY(!dialogs.choosePrinter(nullptr, printer));
        QVERIFY(printDriver.acted());

        QCoreApplication::processEvents();
        QCOMPARE(TreeOf(home.path()), (QStringList{"worksheets", "worksheets/wsheet1.txt"}));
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
