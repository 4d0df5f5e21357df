#include "app/kit/BadgeAnimation.h"

#include "resources/Pictures.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// The badge turns through half a circle in the 13 frames and has the same face on both
// sides, so that the jump from frame 13 back to frame 1 is one more step of the same turn.
// The steps are placed so that frames 7 and 8 lie either side of edge-on.
double turnAngle(int frame)
{
    return std::numbers::pi * (frame - 1) / BadgeAnimation::FrameCount;
}

// How much light the face catches: full face-on, less as it turns away.
constexpr double DarkestShade = 0.55;

} // namespace

BadgeAnimation::BadgeAnimation(QWidget* parent) : QWidget(parent)
{
    initPictures();
    m_badge.load(picturePath(u"animation/badge.svg"));
    m_timer.setInterval(FrameInterval);
    connect(&m_timer, &QTimer::timeout, this, &BadgeAnimation::advance);
}

void BadgeAnimation::start()
{
    showFrame(1);
    m_timer.start();
}

void BadgeAnimation::stop()
{
    m_timer.stop();
    showFrame(1);
}

QImage BadgeAnimation::frameImage(int frame) const
{
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintFrame(painter, frame, QRectF(QPointF(0, 0), FrameSize));
    return image;
}

void BadgeAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPointF corner((width() - FrameSize.width()) / 2.0, (height() - FrameSize.height()) / 2.0);
    paintFrame(painter, m_frame, QRectF(corner, FrameSize));
}

void BadgeAnimation::advance()
{
    showFrame(m_frame % FrameCount + 1);
}

void BadgeAnimation::showFrame(int frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
    Q_EMIT frameChanged(m_frame);
}

void BadgeAnimation::paintFrame(QPainter& painter, int frame, const QRectF& target) const
{
    const double facing = std::abs(std::cos(turnAngle(frame)));
    // The frame is drawn on a layer of its own, so that the shade darkens the badge only and
    // the background stays transparent.
    QImage layer(target.size().toSize() * painter.device()->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(painter.device()->devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        QPainter badge(&layer);
        badge.setRenderHint(QPainter::Antialiasing);
        const QPointF middle(target.width() / 2, target.height() / 2);
        badge.translate(middle);
        badge.scale(1.0, facing);
        badge.translate(-middle);
        m_badge.render(&badge, QRectF(QPointF(0, 0), target.size()));
        badge.resetTransform();
        badge.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        badge.fillRect(QRectF(QPointF(0, 0), target.size()),
                       QColor::fromRgbF(0, 0, 0, float((1.0 - facing) * (1.0 - DarkestShade))));
    }
    painter.drawImage(target.topLeft(), layer);
}

} // namespace veltro
