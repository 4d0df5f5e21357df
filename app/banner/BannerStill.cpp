/*
 * Shows a fixed-size logo centred on a plain background: the constructor puts the fill into the
 * palette, so painting has only the picture to draw.
 */
#include "app/banner/BannerStill.h"

#include "app/banner/BannerStyling.h"
#include "resources/Pictures.h"

#include <QPainter>

namespace veltro {

BannerStill::BannerStill(QWidget* sPanel1) : QWidget(sPanel1), m_logo(picturePath(u"logos/veltro.svg"))
{
    setObjectName(QStringLiteral("BannerStill"));
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(BannerStyling::BackgroundColor));
    setPalette(shade);
    // Without this a child widget leaves its background unpainted, and the palette's colour would
    // not show.
    setAutoFillBackground(true);
}

void BannerStill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint corner((width() - LogoSize.width()) / 2, (height() - LogoSize.height()) / 2);
    m_logo.render(&painter, QRectF(QRect(corner, LogoSize)));
}

} // namespace veltro
