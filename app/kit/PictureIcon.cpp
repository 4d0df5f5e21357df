#include "app/kit/PictureIcon.h"

#include "resources/Pictures.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>
#include <utility>

namespace veltro {

namespace {

// The picture is read when it is first drawn: the table's pictures, for one, only when a scan
// has filled it.
class LazyPicture
{
public:
    explicit LazyPicture(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    QSvgRenderer& renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_path);
        return *m_renderer;
    }

private:
    QString m_path;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

class PictureIconEngine final : public QIconEngine
{
public:
    explicit PictureIconEngine(const QString& path) : m_picture(std::make_shared<LazyPicture>(path)) {}

    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

    QString key() const override { return QStringLiteral("veltro-picture"); }

    // Asked by every button that sizes itself; answered without reading the picture.
    bool isNull() override { return !QFile::exists(m_picture->path()); }

    // The picture's proportions are kept inside the size asked for, as for any SVG icon.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize natural = m_picture->renderer().defaultSize();
        if (natural.isEmpty())
            return size;
        return natural.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize drawn = actualSize(size, mode, state);
        QSvgRenderer& renderer = m_picture->renderer();
        if (drawn.isEmpty() || !renderer.isValid())
            return QPixmap();
        const QString cacheKey = QStringLiteral("veltro-picture:%1:%2x%3:%4")
                                     .arg(m_picture->path())
                                     .arg(drawn.width())
                                     .arg(drawn.height())
                                     .arg(int(mode));
        QPixmap result;
        if (QPixmapCache::find(cacheKey, &result))
            return result;

        QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
        }
        result = QPixmap::fromImage(std::move(image));
        // Greyed out, selected and active looks come from the style, as for every other icon.
        if (mode != QIcon::Normal) {
            if (const QStyle* style = QApplication::style()) {
                QStyleOption option;
                option.palette = QApplication::palette();
                const QPixmap generated = style->generatedIconPixmap(mode, result, &option);
                if (!generated.isNull())
                    result = generated;
            }
        }
        QPixmapCache::insert(cacheKey, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        if (drawn.isNull())
            return;
        drawn.setDevicePixelRatio(ratio);
        const QSize logical = (QSizeF(drawn.size()) / ratio).toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, logical, rect), drawn);
    }

private:
    // Shared by the icon's copies: read once per picture.
    std::shared_ptr<LazyPicture> m_picture;
};

} // namespace

QIcon pictureIcon(QStringView name)
{
    initPictures();
    return QIcon(new PictureIconEngine(picturePath(name)));
}

} // namespace veltro
