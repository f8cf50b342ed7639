// Builders for the labels and buttons every window is made of: each control
// carries its name as its Qt object name, so tests and accessibility tools
// find it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace dwellwise {

/// Sets the colour a label or caption writes its text in.
void SetTextColour(QWidget* widget, const QColor& colour);

/// A label named `name` showing `text` in `font` and `colour`, with no
/// background of its own.
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                    const QColor& colour);

/// A button named `name`, filled with the tooltip colour as every button of
/// the program is.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QFont& font);

}  // namespace dwellwise
