#include "window_kit/figure_window.h"

#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <optional>

#include "window_kit/amount_field.h"
#include "window_kit/artwork.h"
#include "window_kit/dialogs.h"
#include "window_kit/focus_marks.h"
#include "window_kit/printing.h"
#include "window_kit/save_dialog.h"
#include "window_kit/text.h"
#include "worksheet/messages.h"
#include "worksheet/safe_save.h"

namespace dwellwise {

FigureWindow::FigureWindow(QWidget* opener, Dialogs& dialogs, const QString& objectName,
                           const QString& title, const QString& exportFailure)
    : QDialog(opener), dialogs_(dialogs), exportFailure_(exportFailure) {
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowIcon(ProgramIcon());
    UseFocusMarks();
    setSizeGripEnabled(true);

    layout_ = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    QAction* exportCsv = file->addAction(QStringLiteral("&Export CSV..."));
    exportCsv->setObjectName(QStringLiteral("mnuExportCsv"));
    connect(exportCsv, &QAction::triggered, this, &FigureWindow::mnuExportCsv_Click);
    QAction* print = file->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnuprint"));
    connect(print, &QAction::triggered, this, &FigureWindow::mnuPrint_Click);
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnuClose"));
    connect(close, &QAction::triggered, this, &QDialog::reject);
    layout_->setMenuBar(menus);
}

QLabel* FigureWindow::addHeading(const QString& text) {
    auto* heading = new QLabel(text.toHtmlEscaped());
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    heading->setFont(font);
    layout_->addWidget(heading);
    return heading;
}

QLineEdit* FigureWindow::makeAmountBox(QWidget* parent, const char* name,
                                       const QString& accessibleName) {
    auto* box = new AmountField(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(12);
    box->setAlignment(Qt::AlignRight);
    box->setAccessibleName(accessibleName);
    RefuseOverlongPastes(box);
    return box;
}

QLabel* FigureWindow::makeBuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

void FigureWindow::mnuExportCsv_Click() {
    FileDialogRequest request{QStringLiteral("Export CSV"),
                              QStringLiteral("CSV file (*.csv)"),
                              QStringLiteral("*.csv"),
                              QStringLiteral("csv"),
                              {}};
    request.acceptFile = [this](QWidget* dialog, const QString& path) {
        return AcceptSaveTarget(dialog, dialogs_, path, exportFailure_);
    };
    const std::optional<QString> path = dialogs_.chooseSaveFile(this, request);
    if (!path) {
        return;
    }
    const SaveResult saved = SaveFile(QFile::encodeName(*path).toStdString(), csvText());
    if (!saved.ok) {
        dialogs_.inform(this, FromUtf8(kErrorTitle),
                        SaveFailureText(*path, saved.reason, exportFailure_));
    }
}

void FigureWindow::mnuPrint_Click() {
    QTextDocument report;
    report.setHtml(reportHtml());
    PrintDocument(this, report, dialogs_);
}

}  // namespace dwellwise
