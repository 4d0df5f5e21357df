/*
 * Maps the settings structure to keys of the INI file and back. Tables pair a key with a pointer
 * to the member that holds its value, so reading and writing walk the same entries and cannot
 * disagree about them. Reading starts from defaults and replaces what the file validly gives;
 * writing loads the file again, sets the known keys and saves it, so other content survives.
 */
#include "app/settings/SettingsFile.h"

#include "app/settings/IniFile.h"
#include "app/settings/LanguageSetting.h"
#include "app/settings/SettingsKeys.h"

#include <array>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// Every key of the file, in the order it is written, with where its value lives. The
// placement keys default to the window's current place; the language keys to the member
// initialisers of LanguageSettings.
struct PlacementKey
{
    settingskeys::Key key;
    int WindowPlacement::*member;
};

// The member's initial value is also the default when the key is absent or unreadable, so changing
// an initialiser changes what a missing key means.
struct LanguageBoxKey
{
    settingskeys::Key key;
    bool LanguageSettings::*member;
};

struct TextKey
{
    settingskeys::Key key;
    QString LanguageSettings::*member;
    // The limit is applied when the value is read.
    qsizetype maxLength;
};

constexpr std::array PlacementKeys = {
    PlacementKey{settingskeys::Top, &WindowPlacement::top},
    PlacementKey{settingskeys::Left, &WindowPlacement::left},
    PlacementKey{settingskeys::Width, &WindowPlacement::width},
    PlacementKey{settingskeys::Height, &WindowPlacement::height},
};

constexpr std::array LanguageKeys = {
    LanguageBoxKey{settingskeys::Russian, &LanguageSettings::rus},
    LanguageBoxKey{settingskeys::Ukrainian, &LanguageSettings::ukr},
    LanguageBoxKey{settingskeys::Belarusian, &LanguageSettings::bel},
    LanguageBoxKey{settingskeys::Other, &LanguageSettings::oth},
};

// The Windows INI functions read a value into a buffer of 2048 characters.
constexpr TextKey OtherTextKey{settingskeys::OtherText, &LanguageSettings::otherText, 2047};

// Gives 10 to 15 for letters whatever the base; the caller refuses a digit that is not below its
// base.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// Reads an optional sign, then decimal digits, or hexadecimal ones after "$", "x" or "0x": "-12"
// gives -12, "$1F" and "0x1F" give 31. The whole text has to fit, so "12a", "12 " and a bare "0x"
// give nothing.
std::optional<int> parseIniInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;

    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }

    if (i == text.size())
        return std::nullopt;
    // The negative side reaches one further: 2147483648 is allowed only after a minus sign. The
    // limit is held in 64 bits because an int cannot hold that number.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "$FFFFFFFF" is refused, not wrapped to -1.
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

bool parseIniBool(QStringView text, bool defaultValue)
{
    // Any number other than 0 is true, so "2" and "-1" are. Words such as "true" are no number and
    // give the default.
    return parseIniInteger(text).value_or(defaultValue ? 1 : 0) != 0;
}

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

StoredSettings SettingsFile::read(const WindowPlacement& current) const
{
    return read(IniFile::load(m_path), current);
}

StoredSettings SettingsFile::read(const IniFile& ini, const WindowPlacement& current)
{
    StoredSettings settings;
    settings.placement = current;

    // Counts only top and left: a stored width or height alone does not make a stored place, and
    // an unreadable number counts as absent.
    int placeKeys = 0;
    for (const PlacementKey& entry : PlacementKeys) {
        int& target = settings.placement.*entry.member;
        const std::optional<int> stored = parseIniInteger(ini.value(entry.key.section, entry.key.name));
        target = stored.value_or(target);
        if (stored && (entry.member == &WindowPlacement::top || entry.member == &WindowPlacement::left))
            ++placeKeys;
    }
    settings.placeStored = placeKeys == 2;
    for (const LanguageBoxKey& entry : LanguageKeys) {
        bool& target = settings.languages.*entry.member;
        target = parseIniBool(ini.value(entry.key.section, entry.key.name), target);
    }
    // A present but empty value is a valid empty code; only an absent key keeps the default.
    if (const QString text = ini.value(OtherTextKey.key.section, OtherTextKey.key.name); !text.isNull())
        settings.languages.*OtherTextKey.member = text.left(OtherTextKey.maxLength);
    settings.sites = readStoredSites(ini);
    settings.windowLanguage = storedWindowLanguage(ini);
    return settings;
}

void SettingsFile::write(const StoredSettings& settings) const
{
    bool readable = true;
    // Loaded anew rather than kept from read(), so that changes made to the file in between are
    // kept, except in the keys set below.
    IniFile ini = IniFile::load(m_path, &readable);
    // Writing a file that could not be read would drop whatever else it holds.
    if (!readable)
        throw SettingsWriteError(m_path);

    for (const PlacementKey& entry : PlacementKeys)
        ini.setValue(entry.key.section, entry.key.name, QString::number(settings.placement.*entry.member));
    for (const LanguageBoxKey& entry : LanguageKeys)
        ini.setValue(entry.key.section, entry.key.name, settings.languages.*entry.member ? u"1"_s : u"0"_s);
    ini.setValue(OtherTextKey.key.section, OtherTextKey.key.name, settings.languages.*OtherTextKey.member);
    writeStoredSites(ini, settings.sites);
    // The values are set in memory up to here, so a failure before this leaves the file untouched.
    ini.save(m_path);
}

} // namespace veltro
