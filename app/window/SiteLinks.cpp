/*
 * Turns mouse events on one label and clicks on two images into requests to open a site. Both
 * paths end in open(), which hands an address on only if isWebAddress accepts it. The addresses
 * are copied in, while the opener, the message boxes and the label are held by reference and must
 * outlive this object's use of them.
 */
#include "app/window/SiteLinks.h"

#include "app/kit/ImageBox.h"
#include "app/ui/ErrorReport.h"
#include "platform/desktop/Shell.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace veltro {

SiteLinks::SiteLinks(AddressOpener& opener, MessageBoxes& messages, const SiteAddresses& sites, QLabel& address,
                     ImageBox& makersLogo, ImageBox& chartLogo, QObject* parent)
    : QObject(parent), m_opener(opener), m_messages(messages), m_sites(sites), m_address(address)
{
    // QLabel has no clicked signal, so its enter, leave and release events are watched instead.
    m_address.installEventFilter(this);
    connect(&makersLogo, &ImageBox::clicked, this, guarded(m_messages, [this] { openMakersSite(); }));
    connect(&chartLogo, &ImageBox::clicked, this, guarded(m_messages, [this] { openChartHome(); }));
}

void SiteLinks::underlineAddress(bool underlined)
{
    QFont font = m_address.font();
    font.setUnderline(underlined);
    m_address.setFont(font);
}

void SiteLinks::openMakersSite()
{
    open(m_sites.makersSite);
}

void SiteLinks::openChartHome()
{
    open(m_sites.chartHome);
}

void SiteLinks::open(const QUrl& address)
{
    if (isWebAddress(address))
        m_opener.open(address);
}

bool SiteLinks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_address) {
        switch (event->type()) {
        case QEvent::Enter:
            underlineAddress(true);
            break;
        case QEvent::Leave:
            underlineAddress(false);
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the widget that was pressed even when the pointer has left
            // it, so the rectangle test lets the user cancel by dragging off.
            if (mouse->button() == Qt::LeftButton && m_address.rect().contains(mouse->position().toPoint()))
                guarded(m_messages, [this] { openMakersSite(); })();
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace veltro
