// File > Print: the image of a window's client area with its navigation
// controls hidden (the step windows and the payment calculator), or a report
// over as many pages as it needs. A PDF file chosen in the printer dialog is
// written by the program's safe save.
#pragma once

#include <QList>

class QTextDocument;
class QWidget;

namespace dwellwise {

class Dialogs;

/// Hides `toHide` in order, asks for a printer (copies preset to 1) and, if
/// one was chosen, prints the window's client area (without title and menu
/// bar) scaled to the page width, keeping its proportions, centred at the
/// top, with no focus mark, text cursor or selection on it; the focus and
/// the selections are as before afterwards. The controls are shown again,
/// in the same order, on every path; a
/// cancelled dialog prints nothing and shows no message; a printer that
/// cannot be opened after the dialog gets an "ERROR!" message.
void PrintWindow(QWidget* window, const QList<QWidget*>& toHide, Dialogs& dialogs);

/// Asks for a printer (copies preset to 1) and, if one was chosen, prints
/// the document on as many pages as it needs, with the page number at the
/// foot of each and a table's header rows repeated on each page it spans.
/// A cancelled dialog prints nothing; a failure gets an "ERROR!" message.
void PrintDocument(QWidget* parent, const QTextDocument& document, Dialogs& dialogs);

}  // namespace dwellwise
