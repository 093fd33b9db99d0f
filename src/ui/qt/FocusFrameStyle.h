#pragma once
// The platform's style with a focus frame that always shows: around the tool button that has
// the focus (the style draws none there) and around the focused row of a list, also when the
// focus came from the program (after a scan) rather than from the Tab key.
#include <QProxyStyle>

namespace sweepora {

class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Makes FocusFrameStyle the application's style, over the style in use; later calls do nothing.
void InstallFocusFrameStyle();

} // namespace sweepora
