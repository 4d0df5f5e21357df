/*
 * Paints a dark line with a light one beside it along the top or left edge, in the palette's
 * colours at each paint.
 */
#include "app/kit/Bevel.h"

#include <QPainter>

namespace veltro {

Bevel::Bevel(Edge edge, QWidget* parent) : QWidget(parent), m_edge(edge)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    if (m_edge == Edge::Top) {
        painter.setPen(shadow);
        // drawLine includes both end points: at width 100 it covers x 0 to 99.
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(light);
        painter.drawLine(0, 1, width() - 1, 1);
    } else {
        painter.setPen(shadow);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(light);
        painter.drawLine(1, 0, 1, height() - 1);
    }
}

} // namespace veltro
