/*
 * Checks, reads and writes the server and source number that make up one setting. Reading applies
 * the same checks that are offered for typed text, so a value edited by hand in the file has to
 * pass them too. Writing does not check, so values have to be tested beforehand or the next read
 * gives none.
 */
#include "app/settings/SatIpServerSetting.h"

#include "app/settings/IniFile.h"
#include "app/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// Accepts ASCII digits only; a sign, a blank or a digit of another script fails.
bool isDecimal(QStringView digits)
{
    return !digits.isEmpty() &&
           std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString satIpServerProblem(QStringView server)
{
    if (server.isEmpty())
        return QCoreApplication::translate("SatIpServerSetting", "Не указан сервер SAT>IP.");
    // These characters are refused before the URL is built, since there they would start a path, a
    // query, a fragment or user information and not belong to the host.
    for (const QChar c : server) {
        if (c.isSpace())
            return QCoreApplication::translate("SatIpServerSetting", "В имени сервера не должно быть пробелов.");
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'#' || c == u'@')
            return QCoreApplication::translate(
                "SatIpServerSetting",
                "Укажите только имя или адрес сервера и, если нужно, порт (например, 192.168.1.10 или "
                "satip.local:554), без rtsp:// и пути.");
    }
    QUrl address;
    address.setScheme(u"rtsp"_s);
    // StrictMode reports bad characters instead of repairing them. When no port is given, port()
    // is -1, so the test for 0 below does not refuse a bare host.
    address.setAuthority(server.toString(), QUrl::StrictMode);
    // A port that is not a number makes the whole address invalid; a port of 0 reads as given.
    if (!address.isValid() || address.host().isEmpty() || address.port() == 0)
        return QCoreApplication::translate(
            "SatIpServerSetting",
            "Это не имя сервера и не адрес с портом (например, 192.168.1.10 или satip.local:554).");
    return {};
}

std::optional<int> parseSatIpSource(QStringView text)
{
    const QStringView digits = text.trimmed();
    // Three digits at most, so the conversion cannot overflow. Leading zeros count towards the
    // length: "012" gives 12, "0012" is refused.
    if (!isDecimal(digits) || digits.size() > 3)
        return std::nullopt;
    const int source = digits.toInt();
    if (source < 1 || source > MaxSatIpSource)
        return std::nullopt;
    return source;
}

std::optional<SatIpServerSetting> readSatIpServer(const IniFile& ini)
{
    const QString server = ini.value(settingskeys::SatIpServer.section, settingskeys::SatIpServer.name);
    const std::optional<int> source =
        parseSatIpSource(ini.value(settingskeys::SatIpSource.section, settingskeys::SatIpSource.name));
    // An absent source reads as an empty text, which parseSatIpSource() already refuses.
    if (server.isNull() || !satIpServerProblem(server).isEmpty() || !source)
        return std::nullopt;
    return SatIpServerSetting{server, *source};
}

void writeSatIpServer(IniFile& ini, const SatIpServerSetting& setting)
{
    ini.setValue(settingskeys::SatIpServer.section, settingskeys::SatIpServer.name, setting.server);
    ini.setValue(settingskeys::SatIpSource.section, settingskeys::SatIpSource.name, QString::number(setting.source));
}

} // namespace veltro
