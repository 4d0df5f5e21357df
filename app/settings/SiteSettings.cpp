/*
 * One table ties each address key to its text as stored and to the address in use, and reading,
 * writing back, overlaying and checking all loop over it. A null text means that the file lacks
 * the key: it is then neither written back nor put over the build's address. The overlay accepts
 * any text, and siteAddressProblem() judges the result later. The pinned layout stays outside the
 * table, so it is read but not written.
 */
#include "app/settings/SiteSettings.h"

#include "app/settings/IniFile.h"
#include "app/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>

#include <array>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// Every key of the section, with where its value lives: as written in the file, and as the
// address the program uses. The build's value is the default of each.
struct SiteKey
{
    settingskeys::Key key;
    QString StoredSites::*stored;
    QUrl SiteAddresses::*address;
};

// A new address needs a row here to be read, kept and checked. The order is also the order of
// checking: of several bad addresses, the first in the table is the one reported.
constexpr std::array SiteKeys = {
    SiteKey{settingskeys::ChartSite, &StoredSites::chartSite, &SiteAddresses::chartSite},
    SiteKey{settingskeys::ChartHome, &StoredSites::chartHome, &SiteAddresses::chartHome},
    SiteKey{settingskeys::MakersSite, &StoredSites::makersSite, &SiteAddresses::makersSite},
    SiteKey{settingskeys::BannerPage, &StoredSites::bannerPage, &SiteAddresses::bannerPage},
};

// The chart pages' addresses are made by appending to the chart site's: a '/' the user wrote at
// its end would double.
QString withoutTrailingSlashes(QString address)
{
    // "host//" becomes "host"; a text of slashes alone becomes empty, which then counts as no
    // chart site.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

bool isPlaceholder(const QUrl& chartSite)
{
    const QString host = chartSite.host();
    // The dot matters: "charts.example" is a placeholder, "myexample" is not.
    return chartSite.isEmpty() || host == u"example"_s || host.endsWith(u".example"_s);
}

QString noChartSite(const QString& settingsPath)
{
    return QCoreApplication::translate("SiteSettings",
                                       "Сайт с таблицами каналов не указан, поэтому сканировать негде.\r"
                                       "Укажите его адрес в файле настроек\r%1\r"
                                       "в разделе [%2], ключ %3, например:\r[%2]\r%3=https://адрес-сайта")
        .arg(QDir::toNativeSeparators(settingsPath), settingskeys::ChartSite.section, settingskeys::ChartSite.name);
}

QString notAWebAddress(QStringView key, const QUrl& address, const QString& settingsPath)
{
    // The arguments are filled in together, in one pass, so a percent escape inside the address is
    // not taken for another place marker.
    return QCoreApplication::translate("SiteSettings",
                                       "В файле настроек\r%1\rв разделе [%2] ключ %3 задаёт «%4», а это не полный "
                                       "адрес http:// или https://.\rИсправьте его или удалите ключ.")
        .arg(QDir::toNativeSeparators(settingsPath), settingskeys::SitesSection, key, address.toString());
}

} // namespace

StoredSites readStoredSites(const IniFile& ini)
{
    StoredSites stored;
    for (const SiteKey& entry : SiteKeys)
        stored.*entry.stored = ini.value(entry.key.section, entry.key.name);
    return stored;
}

QString storedPinnedLayout(const IniFile& ini)
{
    return ini.value(settingskeys::Layout.section, settingskeys::Layout.name);
}

void writeStoredSites(IniFile& ini, const StoredSites& stored)
{
    for (const SiteKey& entry : SiteKeys) {
        // Tests for null, not for empty: a key held with a non-null empty value is written back
        // too.
        if (const QString& written = stored.*entry.stored; !written.isNull())
            ini.setValue(entry.key.section, entry.key.name, written);
    }
}

SiteAddresses withStoredSites(SiteAddresses addresses, const StoredSites& stored)
{
    for (const SiteKey& entry : SiteKeys) {
        const QString& written = stored.*entry.stored;
        if (written.isNull())
            continue;
        // Just the chart site has paths appended to it; the other addresses keep their final '/'.
        addresses.*entry.address =
            QUrl(entry.address == &SiteAddresses::chartSite ? withoutTrailingSlashes(written) : written);
    }
    return addresses;
}

bool isWebAddress(const QUrl& address)
{
    // "host/page" has no scheme, so it is relative and refused. QUrl keeps the scheme in lower
    // case, so "HTTP" passes as well.
    return address.isValid() && !address.isRelative() && !address.host().isEmpty() &&
           (address.scheme() == u"http"_s || address.scheme() == u"https"_s);
}

std::optional<QString> siteAddressProblem(const SiteAddresses& addresses, const QString& settingsPath)
{
    // Comes first because a placeholder can be a well-formed web address that the loop would
    // accept.
    if (isPlaceholder(addresses.chartSite))
        return noChartSite(settingsPath);
    for (const SiteKey& entry : SiteKeys) {
        const QUrl& address = addresses.*entry.address;
        // Addresses that are merely opened or shown, such as the banner page, are reported here as
        // well.
        if (!isWebAddress(address))
            return notAWebAddress(entry.key.name, address, settingsPath);
    }
    return std::nullopt;
}

} // namespace veltro
