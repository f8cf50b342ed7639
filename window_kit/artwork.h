// The program's look: the shaded background, the button colour and the
// artwork pictures, drawn sharp at the screen's pixel ratio.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QAbstractButton;
class QWidget;

namespace dwellwise {

/// The pale blue (233, 239, 248) colour under the shaded background picture;
/// on white instead of the pale blue when `white` is set.
void ApplyBackground(QWidget* window, bool white = false);

/// Fills a button with the system's tooltip background colour, as every
/// button of the program is.
void StyleButton(QAbstractButton* button);

/// A picture of the program's artwork (":/assets/<name>") drawn at the
/// given size in device-independent pixels, sharp at the screen's pixel ratio.
QPixmap AssetPixmap(const QString& name, QSize size);

/// The program's icon, a house with a car in front of it.
QIcon ProgramIcon();

}  // namespace dwellwise
