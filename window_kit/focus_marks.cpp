#include "window_kit/focus_marks.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace dwellwise {

namespace {

class FocusMarkStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            // Drawn whenever the control has the focus: the platform's
            // style draws it only after a key has moved the focus.
            drawMark(painter, option->rect, *option);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // The platform's style draws no focus frame of its own on a button.
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            drawMark(painter, subElementRect(SE_PushButtonFocusRect, option, widget), *option);
        }
        // Nor on a label that takes the focus to be read.
        if (element == CE_ShapedFrame && qobject_cast<const QLabel*>(widget) != nullptr &&
            widget->hasFocus()) {
            drawMark(painter, widget->rect(), *option);
        }
        // Nor on the current tab of a tab bar that has the focus.
        if (element == CE_TabBarTab && (option->state & State_HasFocus)) {
            drawMark(painter, option->rect.adjusted(3, 3, -3, -2), *option);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar && (option->state & State_HasFocus)) {
            drawMark(painter, option->rect, *option);
        }
    }

  private:
    static void drawMark(QPainter* painter, const QRect& rect, const QStyleOption& option) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        QPen pen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

void UseFocusMarks() {
    static QPointer<QStyle> installed;
    if (installed != nullptr && QApplication::style() == installed) {
        return;
    }
    // The proxy owns a style of its own, made by the name of the one in use.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    installed = new FocusMarkStyle(base);
    QApplication::setStyle(installed);
}

}  // namespace dwellwise
