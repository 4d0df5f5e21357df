#include "app/cli/CheckCommand.h"

#include "app/HistoryRuns.h"
#include "app/SiteRequests.h"
#include "app/cli/CommandLine.h"
#include "app/cli/RunOutput.h"
#include "app/settings/ScanReadiness.h"
#include "app/settings/SettingsFile.h"
#include "bases/BaseFile.h"
#include "watch/CheckRun.h"
#include "watch/ReportText.h"
#include "watch/WatchedSatellites.h"

#include <QFileInfo>
#include <QNetworkAccessManager>

#include <algorithm>
#include <optional>

namespace veltro {

CheckCommand::CheckCommand(AppConfig config, QTextStream& out, QTextStream& err, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_out(out), m_err(err),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    // Missing or damaged keys give the window's defaults, so a check reads what the window shows.
    const LanguageSettings languages = m_config.storedSettings().languages;
    m_languages = LanguageSnapshot(languages.rus, languages.ukr, languages.bel, languages.oth, languages.otherText);
    m_run = std::make_unique<CheckRun>(*m_network, m_config.programFolder, m_config.sites.chartSite,
                                       checkOptionsOf(m_config));
    connect(m_run.get(), &CheckRun::satelliteChecked, this, &CheckCommand::onChecked);
    connect(m_run.get(), &CheckRun::finished, this, &CheckCommand::end);
    sayRunNotes(*m_run, this, m_err);
}

CheckCommand::~CheckCommand() = default;

void CheckCommand::start(const QList<Satellite>& picked)
{
    // Said, and the check goes on with the descriptions that could be read.
    for (const QString& problem : m_config.layouts->problems())
        m_err << QString(problem).replace(u'\r', u'\n') << Qt::endl;
    // Before anything is requested, as in the window; the box's line breaks become a terminal's.
    if (const std::optional<ScanRefusal> refusal = scanRefusal(m_languages, m_config.sites, m_config.settingsPath())) {
        m_err << QString(refusal->message).replace(u'\r', u'\n') << Qt::endl;
        m_status = NotChecked;
        QMetaObject::invokeMethod(this, &CheckCommand::end, Qt::QueuedConnection);
        return;
    }
    QList<Satellite> satellites;
    if (picked.isEmpty()) {
        satellites = satellitesWithBase(m_config.programFolder);
        if (satellites.isEmpty()) {
            m_err << tr("Нет ни одной базы в папке %1: сохраните базу в окне программы.")
                         .arg(QFileInfo(m_config.programFolder + QStringLiteral("Base")).absoluteFilePath())
                  << Qt::endl;
            m_status = NotChecked;
        }
    } else {
        // A satellite without a base has nothing to be compared with: said, and not fetched.
        for (const Satellite& satellite : picked) {
            if (QFileInfo::exists(basePath(m_config.programFolder, satellite.name))) {
                satellites.append(satellite);
            } else {
                m_err << tr("%1: не проверен: нет базы").arg(satellite.name) << Qt::endl;
                m_status = NotChecked;
            }
        }
    }
    if (satellites.isEmpty()) {
        QMetaObject::invokeMethod(this, &CheckCommand::end, Qt::QueuedConnection);
        return;
    }
    m_history = startHistory(m_config);
    m_run->start(satellites, m_languages);
}

void CheckCommand::onChecked(const SatelliteCheck& check)
{
    // The gravest outcome of any satellite is the run's.
    const auto worsen = [this](CheckExit status) { m_status = std::max(m_status, int(status)); };
    if (!check.succeeded()) {
        m_err << checkSummary(check) << Qt::endl;
        worsen(NotChecked);
        return;
    }
    // A chart read in part is still a check; which rows it passed over is the user's to judge.
    if (const QString notRead = rowsNotReadLine(check); !notRead.isEmpty())
        m_err << notRead << Qt::endl;
    // The base and the history stay as they were; the scheduler hears of it.
    if (!check.trusted()) {
        m_err << checkSummary(check) << Qt::endl;
        worsen(PageNotTrusted);
        return;
    }
    recordCheck(*m_history, check, m_config.clock());
    const QStringList lines = changeLines(check);
    for (const QString& line : lines)
        m_out << line << '\n';
    m_out.flush();
    if (!lines.isEmpty())
        worsen(SomethingChanged);
}

void CheckCommand::end()
{
    finishHistory(m_history.get(), m_err);
    m_out.flush();
    m_err.flush();
    Q_EMIT finished(m_status);
}

} // namespace veltro
