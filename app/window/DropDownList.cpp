/*
 * Lets the style paint the whole combo box, then draws a small triangle over its drop-down button,
 * in a paler colour when the control is disabled.
 */
#include "app/window/DropDownList.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace veltro {

namespace {

constexpr QSize ArrowSize(9, 6);

QColor arrowColour(bool enabled)
{
    return enabled ? QColor(0x0d, 0x3b, 0x78) : QColor(0x9f, 0xb4, 0xcf);
}

} // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {}

QRect DropDownList::arrowRect() const
{
    // The style is asked on each call, so the arrow follows the button's current place, size and
    // layout direction.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, ArrowSize, button);
}

void DropDownList::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);

    // The half-pixel inset keeps the smoothed edges inside the rectangle: from a corner at (0, 0),
    // the top runs from 0.5 to 8.5 and the tip lies at (4.5, 5.5).
    const QRectF box = QRectF(arrowRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPolygonF triangle{box.topLeft(), box.topRight(), QPointF(box.center().x(), box.bottom())};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrowColour(isEnabled()));
    painter.drawPolygon(triangle);
}

} // namespace veltro
