/*
 * Renders an SVG picture and reports clicked() when a left press, remembered in m_pressed, is
 * followed by a left release inside the control.
 */
#include "app/kit/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace veltro {

ImageBox::ImageBox(const QString& picture, QSize pictureSize, Fit fit, QWidget* parent)
    : QWidget(parent), m_picture(picture), m_pictureSize(pictureSize), m_fit(fit)
{}

void ImageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn as vectors into the target, so a stretched picture stays sharp.
    const QRect target = m_fit == Fit::Stretch ? rect() : QRect(QPoint(0, 0), m_pictureSize);
    m_picture.render(&painter, QRectF(target));
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed while the left one is held clears this, cancelling the click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so a slot finds the press finished.
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

} // namespace veltro
