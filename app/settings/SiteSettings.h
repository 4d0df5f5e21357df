#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace veltro {

class IniFile;

// The outside addresses the program talks to. The build fixes them; the section "Sites" of
// the settings file may put others over them, so that an installed copy can be pointed at a
// chart site without being built again.
struct SiteAddresses
{
    QUrl chartSite;  // base address of the chart pages, no trailing '/'
    QUrl chartHome;  // the chart site's home page, opened by its logo
    QUrl makersSite; // opened by the address label and the makers' logo
    QUrl bannerPage; // shown in the banner
};

// The keys of the section "Sites" that the settings file holds, each value as written there;
// a key the file does not hold is a null string. The program writes back exactly these, so
// that the build's addresses never find their way into a user's file.
struct StoredSites
{
    QString chartSite;
    QString chartHome;
    QString makersSite;
    QString bannerPage;
};

StoredSites readStoredSites(const IniFile& ini);

// "[Sites] Layout": the name of the layout description every chart page is read by; null when
// absent, and the layout is then chosen page by page. Read only: the program never writes it.
QString storedPinnedLayout(const IniFile& ini);
// Writes the keys that were read, with the values they were read with, and no others.
void writeStoredSites(IniFile& ini, const StoredSites& stored);

// The addresses with those the file holds put over them. A value is taken as written, even
// when it is no address at all: siteAddressProblem() says so at the first scan, naming its key.
SiteAddresses withStoredSites(SiteAddresses addresses, const StoredSites& stored);

// Why a scan cannot go to these addresses, as the message for the user, naming the settings
// file (its full path) and the key to put right; nothing when they can all be used. A chart
// site that is still the build's placeholder (a host under ".example") or empty means that no
// chart site has been set.
std::optional<QString> siteAddressProblem(const SiteAddresses& addresses, const QString& settingsPath);

// An absolute http or https address with a host: the only kind the program requests or opens.
bool isWebAddress(const QUrl& address);

} // namespace veltro
