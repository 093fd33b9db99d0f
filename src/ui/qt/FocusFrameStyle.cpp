/*
 * Wraps the application's current style in a proxy that forces the keyboard-focus flag onto focus
 * frames, so styles that draw them only after keyboard navigation always draw them. It also adds a
 * frame inside a focused tool button. InstallFocusFrameStyle builds the proxy over a fresh
 * instance of the style in use, looked up by its name.
 */
#include "ui/qt/FocusFrameStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>

namespace sweepora {

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect && option && (option->state & State_HasFocus)) {
        // Some styles draw it only after a Tab; a keyboard user needs it after F5 just as well.
        QStyleOptionFocusRect frame;
        // Only the base part is copied, since the option may not be a focus-rect option. Its
        // background colour is taken over only when it is one.
        frame.QStyleOption::operator=(*option);
        if (const auto* given = qstyleoption_cast<const QStyleOptionFocusRect*>(option))
            frame.backgroundColor = given->backgroundColor;
        frame.state |= State_KeyboardFocusChange;
        QProxyStyle::drawPrimitive(element, &frame, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ToolButton || !(option->state & State_HasFocus))
        return;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(*option);
    // Inset by one pixel on each side, so the frame is drawn inside the button's edge.
    frame.rect = option->rect.adjusted(1, 1, -1, -1);
    frame.state |= State_KeyboardFocusChange;
    QProxyStyle::drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
}

void InstallFocusFrameStyle() {
    if (qobject_cast<FocusFrameStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(
        new FocusFrameStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace sweepora
