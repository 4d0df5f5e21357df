#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace veltro {

class IniFile;

// The language of the window's texts. Russian is the texts' own language; English comes from
// the program's catalogue.
enum class WindowLanguage { Russian, English };

// "[Options] Language" of the settings file pins the language ("ru" or "en", in any case).
// The program never writes the key: the settings file keeps it, and any other value, as the
// user wrote it. The key's value in the settings file; a null string when it is absent.
QString storedWindowLanguage(const IniFile& settings);

// The pinned language when `stored` names one; otherwise the system's: Russian for a user
// whose first UI language is Russian, Ukrainian or Belarusian (the program's own users, who
// all read Russian), English for everyone else. `systemLanguages` as
// QLocale::uiLanguages() gives them, best first ("ru-RU", "de", ...).
WindowLanguage chooseWindowLanguage(QStringView stored, const QStringList& systemLanguages);

} // namespace veltro
