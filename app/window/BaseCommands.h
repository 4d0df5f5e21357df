#pragma once

#include "table/ChannelRow.h"

#include <QList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;

namespace veltro {

struct AppConfig;
class ChannelTableModel;
class MessageBoxes;

// The controls the base commands read and set; the window owns them all.
struct BaseControls
{
    QComboBox* satellites = nullptr; // CmbBoxURL: a load names the base by its entry
    QCheckBox* filterOn = nullptr;
    QCheckBox* ntv = nullptr;
    QCheckBox* tri = nullptr;
    QGroupBox* tableGroup = nullptr; // its caption names the scanned satellite
    QAbstractButton* save = nullptr;
    QAbstractButton* compare = nullptr;
    QAbstractButton* exportButton = nullptr;
};

// The window's side of the satellite bases: save, load with the provider filter, compare
// and export, as the buttons and boxes ask for them. The rules live in bases/; this class
// reads the controls at the moment of use, shows the messages and sets the buttons. Errors
// are thrown to the window's guarded handlers, which show them in the error box.
class BaseCommands
{
public:
    BaseCommands(ChannelTableModel& table, MessageBoxes& messages, const AppConfig& config, BaseControls controls);

    // Writes the table into the base of the scanned satellite, asking before it replaces one.
    void save();
    // Replaces the table with the chosen satellite's base, filtered by provider.
    void load();
    // The filter box: the provider boxes follow it, then the base is loaded again.
    void switchFilter();
    // Marks the differences between the table and the scanned satellite's base.
    void compare();
    // Writes the table into the export file.
    void exportTable();

    // The table now holds what a scan read (until a base is loaded into it): only such a table
    // can be a page the site sent in part.
    void scanned() { m_fromScan = true; }

    // The rows of the base of the last comparison, kept until the next one.
    const QList<ChannelRow>& oldRows() const { return m_oldRows; }

private:
    bool acceptsLoss();

    ChannelTableModel& m_table;
    MessageBoxes& m_messages;
    const AppConfig& m_config;
    BaseControls m_controls;
    QList<ChannelRow> m_oldRows;
    bool m_fromScan = false;
};

} // namespace veltro
