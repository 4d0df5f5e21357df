#include "app/window/BaseCommands.h"

#include "app/AppConfig.h"
#include "app/ui/MessageBoxes.h"
#include "bases/BaseFile.h"
#include "bases/BaseMessages.h"
#include "bases/BaseRows.h"
#include "bases/Comparison.h"
#include "bases/CsvExport.h"
#include "table/ChannelTableModel.h"
#include "watch/ChangeReport.h"
#include "watch/PageTrust.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(BaseCommands)
};

} // namespace

BaseCommands::BaseCommands(ChannelTableModel& table, MessageBoxes& messages, const AppConfig& config,
                           BaseControls controls)
    : m_table(table), m_messages(messages), m_config(config), m_controls(controls)
{}

void BaseCommands::save()
{
    const QString satellite = m_controls.tableGroup->title();
    const QString path = basePath(m_config.programFolder, satellite);
    if (m_table.count() == 0)
        return;
    if (const QFileInfo existing(path); existing.exists()) {
        if (!m_messages.confirm(overwriteQuestion(satellite, existing.lastModified().date(), m_config.locale)))
            return;
    }
    saveTable(path, m_table, m_config.saveDate());
    m_controls.save->setEnabled(false);
}

void BaseCommands::load()
{
    const QString path = basePath(m_config.programFolder, m_controls.satellites->currentText());
    m_table.clear();
    m_fromScan = false;
    // The table no longer shows the scan, and Save names its base by the scanned satellite:
    // saving now would store these rows under another satellite's name.
    m_controls.save->setEnabled(false);
    const std::optional<BaseContents> base = readPresentBase(path);
    if (!base)
        return;
    const ProviderFilter filter{m_controls.filterOn->isChecked(), m_controls.ntv->isChecked(),
                                m_controls.tri->isChecked()};
    appendRecords(m_table, base->records, filter);
    m_controls.compare->setEnabled(false);
}

void BaseCommands::switchFilter()
{
    const bool on = m_controls.filterOn->isChecked();
    m_controls.ntv->setEnabled(on);
    m_controls.tri->setEnabled(on);
    load();
}

void BaseCommands::compare()
{
    const QString satellite = m_controls.tableGroup->title();
    if (satellite.isEmpty()) {
        m_messages.information(noScanMessage());
        return;
    }
    const std::optional<BaseContents> base = readPresentBase(basePath(m_config.programFolder, satellite));
    if (!base) {
        m_messages.information(missingBaseMessage(satellite));
        return;
    }
    m_oldRows = veltro::oldRows(base->records);
    if (!acceptsLoss())
        return;
    const int changes = compareWithBase(m_table, m_oldRows);
    m_messages.information(comparisonDoneMessage(changes, baseDate(base->records, base->lastModified.date())));
    m_controls.exportButton->setEnabled(false);
}

// A table that would drop much of the base is more likely a page the site sent in part than the
// satellite's news: the user is warned before anything is marked, and a Save after it would store
// the losses.
bool BaseCommands::acceptsLoss()
{
    if (!m_fromScan)
        return true;
    QList<ChannelRow> scanned;
    scanned.reserve(m_table.count());
    for (int i = 0; i < m_table.count(); ++i) {
        // Rows a comparison appended as gone are the base's, not the page's.
        if (m_table.row(i).mark != u"-")
            scanned.append(m_table.row(i));
    }
    const ChangeReport report = makeChangeReport(scanned, StoredBase{m_oldRows, QString()});
    const QString distrust =
        pageDistrust(PageLoss{m_oldRows.size(), report.gone.size(), 0, -1}, m_config.manners.lossGuardPercent);
    if (distrust.isEmpty())
        return true;
    return m_messages.confirm(Texts::tr("Таблице нельзя верить без проверки: %1.\rВозможно, сайт прислал страницу "
                                        "не целиком. Если сохранить её после сравнения, ушедшие каналы пропадут из "
                                        "базы.\r\rВсё равно сравнить?")
                                  .arg(distrust));
}

void BaseCommands::exportTable()
{
    const QString path = exportPath(m_config.programFolder);
    writeCsvExport(path, m_table);
    m_messages.information(fileCreatedMessage(QDir::toNativeSeparators(path)));
}

} // namespace veltro
