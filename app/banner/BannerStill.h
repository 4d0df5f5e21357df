#pragma once

#include <QSize>
#include <QSvgRenderer>
#include <QWidget>

namespace veltro {

// What the banner shows while its page is not there: the makers' logo, centred, on the
// banner's background colour. The banner gives it the browser's place.
class BannerStill : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize LogoSize{300, 75};

    explicit BannerStill(QWidget* sPanel1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_logo;
};

} // namespace veltro
