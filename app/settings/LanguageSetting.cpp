/*
 * Works out the language of the window from the stored setting and the system's list. The stored
 * text is read first and handed to the choice, where a null or unknown value falls through to the
 * system's languages.
 */
#include "app/settings/LanguageSetting.h"

#include "app/settings/IniFile.h"
#include "app/settings/SettingsKeys.h"

#include <algorithm>

namespace veltro {

QString storedWindowLanguage(const IniFile& settings)
{
    return settings.value(settingskeys::WindowLanguage.section, settingskeys::WindowLanguage.name);
}

WindowLanguage chooseWindowLanguage(QStringView stored, const QStringList& systemLanguages)
{
    if (stored.compare(u"ru", Qt::CaseInsensitive) == 0)
        return WindowLanguage::Russian;
    if (stored.compare(u"en", Qt::CaseInsensitive) == 0)
        return WindowLanguage::English;
    // Only the first entry counts below: "de" followed by "ru-RU" gives English.
    if (systemLanguages.isEmpty())
        return WindowLanguage::English;
    // "ru", "ru-RU", "uk_UA", "be-BY": the language is what comes before the first separator.
    const QStringView first = systemLanguages.constFirst();
    // Without a separator the search ends at the end of the text, and the whole entry is compared.
    const auto end = std::find_if(first.begin(), first.end(), [](QChar c) { return c == u'-' || c == u'_'; });
    const QStringView language = first.first(end - first.begin());
    for (const QStringView russianReader : {u"ru", u"uk", u"be"}) {
        if (language.compare(russianReader, Qt::CaseInsensitive) == 0)
            return WindowLanguage::Russian;
    }
    return WindowLanguage::English;
}

} // namespace veltro
