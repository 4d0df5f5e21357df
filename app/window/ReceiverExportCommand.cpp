/*
 * Offers the table's channels in receiver formats and writes the chosen one to disk. One menu
 * serves the export button, the table and a shortcut, and each of its entries ends in exportFor().
 * That method checks that an export is possible, finds the satellite's position and, for SAT>IP,
 * the server, converts the rows in memory and only then asks where to save. The questions go
 * through the callables in m_asking, which the constructor fills with real dialogs. A newly
 * entered server is stored before the destination is asked for, so it stays stored if the user
 * cancels there.
 */
#include "app/window/ReceiverExportCommand.h"

#include "app/AppConfig.h"
#include "app/settings/IniFile.h"
#include "app/settings/SatIpServerSetting.h"
#include "app/settings/SettingsWriteError.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/MessageBoxes.h"
#include "app/window/ReceiverExportMessages.h"
#include "receivers/FilesWrite.h"
#include "table/ChannelTableModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

struct MenuEntry
{
    ReceiverFormat format;
    const char* objectName;
    const char* text;
};

// The menu shows the entries in this order. QT_TRANSLATE_NOOP only marks a text for translation
// and leaves the literal as it is; entryText() looks it up at run time, so both must name the same
// context.
constexpr MenuEntry MenuEntries[] = {
    {ReceiverFormat::Enigma2, "ActionExportEnigma2",
     QT_TRANSLATE_NOOP("ReceiverExportCommand", "Enigma2 (lamedb и букет)...")},
    {ReceiverFormat::Vdr, "ActionExportVdr", QT_TRANSLATE_NOOP("ReceiverExportCommand", "VDR (channels.conf)...")},
    {ReceiverFormat::SatIp, "ActionExportSatIp",
     QT_TRANSLATE_NOOP("ReceiverExportCommand", "SAT>IP для Kodi и VLC (m3u)...")},
    {ReceiverFormat::Dvbv5, "ActionExportDvbv5", QT_TRANSLATE_NOOP("ReceiverExportCommand", "dvbv5 (dvbv5-zap)...")},
    {ReceiverFormat::Json, "ActionExportJson", QT_TRANSLATE_NOOP("ReceiverExportCommand", "JSON, все поля...")},
};

QString entryText(const MenuEntry& entry)
{
    return QCoreApplication::translate("ReceiverExportCommand", entry.text);
}

void showMenuAt(QMenu* menu, QWidget* widget, QPoint place)
{
    // popup() returns at once, without waiting for a choice, so the table and the scan can change
    // while the menu is open.
    menu->popup(widget->mapToGlobal(place));
}

} // namespace

ReceiverExportCommand::ReceiverExportCommand(ChannelTableModel& table, MessageBoxes& messages, const AppConfig& config,
                                             const Controls& controls)
    : QObject(controls.window), m_table(table), m_messages(messages), m_config(config), m_controls(controls)
{
    setObjectName(u"ReceiverExportCommand"_s);
    m_menu = new QMenu(tr("Экспорт для приёмника"), controls.window);
    m_menu->setObjectName(u"MenuReceiverExport"_s);
    for (const MenuEntry& entry : MenuEntries) {
        QAction* action = m_menu->addAction(entryText(entry));
        action->setObjectName(QString::fromLatin1(entry.objectName));
        // exportFor() can throw, for instance when the settings file cannot be read, so it runs
        // guarded. The format is copied into the lambda because the loop's entry is gone by the
        // time of the click.
        connect(action, &QAction::triggered, this,
                guarded(m_messages, [this, format = entry.format] { exportFor(format); }));
    }

    // Beside the export button, whose click stays the CSV export: its context menu, the table's
    // and a key of the window.
    auto* show = new QAction(tr("Экспорт для приёмника..."), controls.window);
    show->setObjectName(u"ActionReceiverExport"_s);
    show->setShortcut(Qt::CTRL | Qt::Key_E);
    show->setShortcutContext(Qt::WindowShortcut);
    controls.window->addAction(show);
    connect(show, &QAction::triggered, this, [this] {
        // updateEnabled() reaches only the menu's own actions and this one is not among them, so
        // the shortcut can fire at any time and has to ask.
        if (offered())
            showMenuAt(m_menu, m_controls.exportButton, m_controls.exportButton->rect().center());
    });
    for (QWidget* widget : {static_cast<QWidget*>(controls.exportButton), controls.tableView}) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this, [this, widget](QPoint place) {
            if (offered())
                showMenuAt(m_menu, widget, place);
        });
    }

    connect(&m_table, &ChannelTableModel::modelReset, this, &ReceiverExportCommand::updateEnabled);
    connect(&m_table, &ChannelTableModel::rowsInserted, this, &ReceiverExportCommand::updateEnabled);
    connect(&m_table, &ChannelTableModel::rowsRemoved, this, &ReceiverExportCommand::updateEnabled);
    // The table may hold rows already, and no signal will come for those.
    updateEnabled();

    // Both file dialogs report a cancel as an empty string, which exportFor() relies on.
    m_asking.file = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(m_controls.window, tr("Сохранить список каналов"), suggested);
    };
    m_asking.folder = [this](const QString& suggested) {
        return QFileDialog::getExistingDirectory(m_controls.window, tr("Папка для файлов Enigma2"), suggested);
    };
    m_asking.satIpServer = [this] { return askSatIpServer(m_controls.window); };
}

void ReceiverExportCommand::updateEnabled()
{
    const bool rows = m_table.count() > 0;
    m_menu->setEnabled(rows);
    // Disabling the menu widget leaves its actions enabled, so each action is switched as well.
    for (QAction* action : m_menu->actions())
        action->setEnabled(rows);
}

bool ReceiverExportCommand::offered() const
{
    // The menu's enabled state stands for a table with rows. A scanRunning callable that was not
    // given counts as no scan.
    return m_menu->isEnabled() && !(m_controls.scanRunning && m_controls.scanRunning());
}

void ReceiverExportCommand::exportFor(ReceiverFormat format)
{
    // Asked again although the menu was offered, since a scan may have started or the rows may
    // have gone while it was open.
    if (!offered())
        return;
    if (needsTuning(format) && !m_table.hasTuning()) {
        m_messages.warning(noTuningMessage());
        return;
    }
    ReceiverSettings settings{position(), {}};
    if (format == ReceiverFormat::SatIp) {
        const std::optional<SatIpSettings> server = satIpServer();
        // The user cancelled or has already been told what was wrong, so there is nothing more to
        // say.
        if (!server)
            return;
        settings.satIp = *server;
    }
    // The rows are copied and converted before the save dialog opens, so a change of the table
    // during the dialog does not reach the file.
    QList<ChannelRow> rows;
    rows.reserve(m_table.count());
    for (int i = 0; i < m_table.count(); ++i)
        rows.append(m_table.row(i));
    const ReceiverExport result = exportChannels(format, rows, settings);
    // Stops before the user is asked for a place. A format that needs no tuning goes on even when
    // it counts nothing as written.
    if (result.written == 0 && needsTuning(format)) {
        m_messages.warning(nothingWrittenMessage(result));
        return;
    }

    if (writesFolder(format)) {
        const QString folder = m_asking.folder(m_config.programFolder);
        if (folder.isEmpty())
            return;
        writeFilesWhole(folder, result.files);
        m_messages.information(folderWrittenMessage(folder, result));
        return;
    }
    const QString path = m_asking.file(suggestedFile(format, result));
    if (path.isEmpty())
        return;
    // Splits the chosen path for the writer: /tmp/list.m3u gives the folder /tmp and the name
    // list.m3u. The user's name replaces the suggested one, and only the first file's content is
    // written.
    const QFileInfo file(path);
    writeFilesWhole(file.absolutePath(), {{file.fileName(), result.files.value(0).content}});
    m_messages.information(fileWrittenMessage(file.absoluteFilePath(), result));
}

OrbitalPosition ReceiverExportCommand::position() const
{
    // The group's title goes first, and the chooser is asked only when the title yields no
    // position. If neither does, the result is a default position.
    if (const auto scanned = positionFromName(m_controls.tableGroup->title()))
        return *scanned;
    return positionFromName(m_controls.satellites->currentText()).value_or(OrbitalPosition{});
}

std::optional<SatIpSettings> ReceiverExportCommand::satIpServer()
{
    const QString settingsPath = m_config.settingsPath();
    bool readable = true;
    IniFile ini = IniFile::load(settingsPath, &readable);
    // A stored server is used without asking, so the dialog appears only while the settings hold
    // none that can be read.
    if (const std::optional<SatIpServerSetting> stored = readSatIpServer(ini))
        return SatIpSettings{stored->server, stored->source};

    const std::optional<SatIpAnswer> answer = m_asking.satIpServer();
    if (!answer)
        return std::nullopt;
    const QString server = answer->server.trimmed();
    const std::optional<int> source = parseSatIpSource(answer->source);
    QString problem = satIpServerProblem(server);
    // One problem is shown at a time, and the server's comes before the input number's.
    if (problem.isEmpty() && !source)
        problem = tr("Номер входа сервера (src) должен быть числом от 1 до %1.").arg(MaxSatIpSource);
    if (!problem.isEmpty()) {
        m_messages.warning(satIpServerRefusedMessage(problem));
        return std::nullopt;
    }
    // Writing a file that could not be read would drop whatever else it holds.
    if (!readable)
        throw SettingsWriteError(settingsPath);
    // The source is set by now: without one a problem was noted above and the method has returned.
    writeSatIpServer(ini, {server, *source});
    ini.save(settingsPath);
    return SatIpSettings{server, *source};
}

QString ReceiverExportCommand::suggestedFile(ReceiverFormat format, const ReceiverExport& result) const
{
    // Playlists of several satellites are kept side by side.
    const QString name =
        format == ReceiverFormat::SatIp ? u"veltro_"_s + position().fileTag() + u".m3u"_s : result.files.value(0).name;
    // Joined without a separator, so programFolder has to end with one.
    return m_config.programFolder + name;
}

} // namespace veltro
