#pragma once

#include "app/settings/SiteSettings.h"

#include <QObject>

class QLabel;

namespace veltro {

class AddressOpener;
class ImageBox;
class MessageBoxes;

// The links of the search column: the makers' address under their logo, underlined while the
// mouse is over it, the makers' logo, and the chart site's logo. They open only web addresses;
// the scan has already said what is wrong with others.
class SiteLinks : public QObject
{
    Q_OBJECT

public:
    SiteLinks(AddressOpener& opener, MessageBoxes& messages, const SiteAddresses& sites, QLabel& address,
              ImageBox& makersLogo, ImageBox& chartLogo, QObject* parent = nullptr);

    void underlineAddress(bool underlined);
    void openMakersSite();
    void openChartHome();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const QUrl& address);

    AddressOpener& m_opener;
    MessageBoxes& m_messages;
    SiteAddresses m_sites;
    QLabel& m_address;
};

} // namespace veltro
