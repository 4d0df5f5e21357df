/*
 * Checks a typed scan request and fills a ScanPlan from it, with the settings file standing in for
 * what was not typed. planScan() goes through format, output folder, SAT>IP server and sources,
 * then languages, and stops at the first thing that does not fit. Each refusal puts its reason on
 * err and returns no plan, so a plan that is returned has passed all these checks.
 */
#include "app/cli/ScanRequest.h"

#include "app/cli/LanguageCodes.h"
#include "app/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ScanRequest)
};

QString setting(const AppConfig& config, settingskeys::Key key)
{
    // Without a settings file the key reads as empty, the same as a key not set.
    return config.settingsFile ? config.settingsFile->value(key.section, key.name) : QString();
}

// HOST or HOST:PORT, and nothing that would change the address it is put into.
bool isServer(const QString& server)
{
    const QUrl url(u"rtsp://"_s + server, QUrl::StrictMode);
    return !server.isEmpty() && url.isValid() && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.userInfo().isEmpty();
}

// The SAT>IP source of each satellite: a satellite stands at an input of the server of its own,
// so several satellites need one each; a single number serves a single satellite.
std::optional<QList<int>> sourcesOf(const QString& typed, qsizetype satellites, QTextStream& err)
{
    QList<int> sources;
    // Empty parts are kept here on purpose of the check below: "1,,2" fails at its middle part
    // instead of being read as two sources. Spaces around a number are allowed.
    for (const QString& text : typed.split(u',')) {
        bool isNumber = false;
        const int source = text.trimmed().toInt(&isNumber);
        if (!isNumber || source < 1 || source > 255) {
            err << Texts::tr("Источник SAT>IP «%1» не подходит: нужно число от 1 до 255.").arg(text.trimmed())
                << Qt::endl;
            return std::nullopt;
        }
        sources.append(source);
    }
    // Too many sources are refused as well as too few, because each is matched to a satellite by
    // its place in the list.
    if (sources.size() != satellites) {
        err << Texts::tr("Спутников %1, а источников SAT>IP %2: у каждого спутника свой вход сервера, "
                         "укажите их через запятую в порядке позиций, например --satip-source 1,2.")
                   .arg(satellites)
                   .arg(sources.size())
            << Qt::endl;
        return std::nullopt;
    }
    return sources;
}

bool planSatIp(const AppConfig& config, const ScanRequest& request, qsizetype satellites, ScanPlan& plan,
               QTextStream& err)
{
    // A typed server wins over the stored one. One typed as spaces only is trimmed to empty and
    // refused below; it does not fall back to the settings.
    plan.satIpServer = request.satIpServer.isEmpty() ? setting(config, settingskeys::SatIpServer).trimmed()
                                                     : request.satIpServer.trimmed();
    if (plan.satIpServer.isEmpty()) {
        err << Texts::tr("Для списка SAT>IP нужен сервер: --satip-server АДРЕС[:ПОРТ] или ключ SatIpServer "
                         "в разделе [Receivers] файла %1.")
                   .arg(config.settingsPath())
            << Qt::endl;
        return false;
    }
    if (!isServer(plan.satIpServer)) {
        err << Texts::tr("Сервер SAT>IP «%1» не подходит: нужен адрес или имя, можно с портом, например "
                         "192.168.1.10:554.")
                   .arg(plan.satIpServer)
            << Qt::endl;
        return false;
    }
    QString sources =
        request.satIpSources.isEmpty() ? setting(config, settingskeys::SatIpSource).trimmed() : request.satIpSources;
    // The default serves one satellite only: with two, sourcesOf() counts 1 source against 2
    // satellites and refuses, so the inputs must then be named.
    if (sources.isEmpty())
        sources = u"1"_s;
    const std::optional<QList<int>> each = sourcesOf(sources, satellites, err);
    if (!each)
        return false;
    plan.satIpSources = *each;
    return true;
}

} // namespace

std::optional<ScanPlan> planScan(const AppConfig& config, const ScanRequest& request, qsizetype satellites,
                                 QTextStream& err)
{
    ScanPlan plan;
    const QString format = request.format.isEmpty() ? u"csv"_s : request.format;
    // CSV is not looked up as a receiver format: plan.format stays empty, and scanList() takes
    // that as CSV.
    if (format != u"csv") {
        plan.format = formatFromKey(format);
        if (!plan.format) {
            err << Texts::tr("Неизвестный формат «%1»: csv, json, m3u, enigma2, vdr или dvbv5.").arg(format)
                << Qt::endl;
            return std::nullopt;
        }
    }
    plan.output = request.output;
    // Refused now, before any download, since several files cannot go to standard output.
    if (plan.format && writesFolder(*plan.format) && plan.output.isEmpty()) {
        err << Texts::tr("Формат enigma2 - это несколько файлов: укажите папку для них, --output ПАПКА.") << Qt::endl;
        return std::nullopt;
    }
    // An empty plan.format compares unequal to SatIp, so CSV passes by. For formats other than
    // SatIp the server and sources in the plan stay empty.
    if (plan.format == ReceiverFormat::SatIp && !planSatIp(config, request, satellites, plan, err))
        return std::nullopt;
    const std::optional<LanguageSnapshot> languages = chosenLanguages(config, request.languages, err);
    if (!languages)
        return std::nullopt;
    // Set last: a plan without languages never leaves this function.
    plan.languages = *languages;
    return plan;
}

} // namespace veltro
