#pragma once

#include "app/window/SatIpPrompt.h"
#include "receivers/OrbitalPosition.h"
#include "receivers/ReceiverFormat.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QMenu;
class QWidget;

namespace veltro {

struct AppConfig;
class ChannelTableModel;
class MessageBoxes;

// The table written as the channel list of a receiver or a player (Enigma2, VDR, SAT>IP m3u,
// dvbv5, JSON), from a menu beside the CSV export: the export button's and the table's context
// menu, and Ctrl+E. It asks where to write (a file, or a folder for Enigma2) and, at the first
// SAT>IP list, for the server, which the settings file then keeps. The files are written whole
// or not at all; errors are thrown to the window's guarded handlers.
class ReceiverExportCommand : public QObject
{
    Q_OBJECT

public:
    // The main window's controls it reads and attaches the menu to.
    struct Controls
    {
        QWidget* window = nullptr;
        QGroupBox* tableGroup = nullptr; // its caption names the scanned satellite
        QComboBox* satellites = nullptr; // names the satellite of a base loaded without a scan
        QAbstractButton* exportButton = nullptr;
        QWidget* tableView = nullptr;
        // A scan filling the table holds the export back, as it holds the export button.
        std::function<bool()> scanRunning;
    };

    // How it asks the user; the window's are dialogs, a test's answer at once. An empty path
    // or no answer means the user cancelled.
    struct Asking
    {
        std::function<QString(const QString& suggestedPath)> file;
        std::function<QString(const QString& suggestedFolder)> folder;
        std::function<std::optional<SatIpAnswer>()> satIpServer;
    };

    ReceiverExportCommand(ChannelTableModel& table, MessageBoxes& messages, const AppConfig& config,
                          const Controls& controls);

    QMenu* menu() const { return m_menu; }
    void setAsking(Asking asking) { m_asking = std::move(asking); }

    void exportFor(ReceiverFormat format);

private:
    void updateEnabled();
    bool offered() const;
    // The scanned satellite's position, else that of the satellite whose base is loaded.
    OrbitalPosition position() const;
    // The server the settings file keeps, else the user's answer, which it then keeps.
    std::optional<SatIpSettings> satIpServer();
    QString suggestedFile(ReceiverFormat format, const ReceiverExport& result) const;

    ChannelTableModel& m_table;
    MessageBoxes& m_messages;
    const AppConfig& m_config;
    Controls m_controls;
    QMenu* m_menu = nullptr;
    Asking m_asking;
};

} // namespace veltro
