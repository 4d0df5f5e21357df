#pragma once

#include <QProxyStyle>

namespace veltro {

// The blue, glossy skin, drawn over the style it is given (Fusion with the hint timing): group
// boxes, buttons, drop-down lists, edit fields, the gauge, the panels, the table's frame and
// header, and the hints. Controls name their part of the skin through theme::SectionProperty.
//
// Drawn by a style rather than described in a style sheet: with any application style sheet,
// Qt works out the sheet's rules for every widget as it is made and polished, which cost the
// window about a tenth of its start.
class SkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of base.
    explicit SkinStyle(QStyle* base);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace veltro
