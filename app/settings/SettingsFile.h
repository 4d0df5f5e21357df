#pragma once

#include "app/settings/IniFile.h"
#include "app/settings/SettingsWriteError.h"
#include "app/settings/SiteSettings.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace veltro {

struct WindowPlacement
{
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

struct LanguageSettings
{
    bool rus = true;
    bool ukr = false;
    bool bel = false;
    bool oth = false;
    QString otherText;
};

struct StoredSettings
{
    WindowPlacement placement;
    // Both "Top" and "Left" held a valid value.
    bool placeStored = false;
    LanguageSettings languages;
    StoredSites sites;
    // "[Options] Language" as written; null when absent.
    QString windowLanguage;
};

// Reads an INI integer: blanks before it, an optional sign, then decimal digits or
// hexadecimal digits after "$", "x" or "0x". Anything else, including a value that does
// not fit an int, gives no value.
std::optional<int> parseIniInteger(QStringView text);
// An INI integer where any non-zero value is true; anything that is not an integer gives
// the default.
bool parseIniBool(QStringView text, bool defaultValue);

// The settings file "MyIni.ini": the main window's place and size, the language choice and,
// when the user has set them, the outside addresses.
class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // Keys that are missing or hold no valid value give the current placement and the
    // language defaults. Sizes are returned as stored: the window applies its own minimum.
    StoredSettings read(const WindowPlacement& current) const;
    // The same from the file's content as read before.
    static StoredSettings read(const IniFile& content, const WindowPlacement& current);
    // Writes all keys of the window and the languages, and the address keys that were read;
    // keeps everything else in the file. Throws SettingsWriteError.
    void write(const StoredSettings& settings) const;

    QString path() const { return m_path; }
    static QString fileName() { return QStringLiteral("MyIni.ini"); }

private:
    QString m_path;
};

} // namespace veltro
