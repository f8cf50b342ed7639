/*
 * Builds captions and buttons as children of the given parent, which then deletes them. Each gets
 * its object name and font before its colour or shared button style.
 */
#include "screens/controls.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "screens/window_ops.h"

namespace dwellwise {

void SetTextColour(QWidget* widget, const QColor& colour) {
    // Works on a copy of the widget's current palette, so roles other than WindowText keep their
    // colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                    const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    SetTextColour(label, colour);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(font);
    StyleButton(button);
    return button;
}

}  // namespace dwellwise
