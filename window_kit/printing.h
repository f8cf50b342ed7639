// File > Print of the step windows and the payment calculator: the image of
// the window's client area, with its navigation controls hidden.
#pragma once

#include <QList>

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

}  // namespace dwellwise
