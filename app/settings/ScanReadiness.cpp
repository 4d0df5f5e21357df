#include "app/settings/ScanReadiness.h"

#include <QCoreApplication>

namespace veltro {

std::optional<ScanRefusal> scanRefusal(const LanguageChoice& languages, const SiteAddresses& sites,
                                       const QString& settingsPath)
{
    // Without a language no channel passes: a scan would show nothing, and a check would take
    // every channel of every base for gone.
    if (!anyLanguageTicked(languages))
        return ScanRefusal{ScanRefusal::Reason::NoLanguage,
                           QCoreApplication::translate("ScanMessages", "Не выбран ни один из языков.")};
    if (std::optional<QString> problem = siteAddressProblem(sites, settingsPath))
        return ScanRefusal{ScanRefusal::Reason::ChartSite, std::move(*problem)};
    return std::nullopt;
}

} // namespace veltro
