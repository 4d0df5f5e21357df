#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace veltro {

// A picture on the window: drawn at its own size from the top left corner, or stretched to
// the whole control. A click on it is reported, so that a picture can serve as a link.
class ImageBox : public QWidget
{
    Q_OBJECT

public:
    enum class Fit { NaturalSize, Stretch };

    // `picture` is an SVG file; `pictureSize` its designed size in pixels.
    ImageBox(const QString& picture, QSize pictureSize, Fit fit, QWidget* parent = nullptr);

    bool hasPicture() const { return m_picture.isValid(); }

    QSize pictureSize() const { return m_pictureSize; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSvgRenderer m_picture;
    QSize m_pictureSize;
    Fit m_fit;
    bool m_pressed = false;
};

} // namespace veltro
