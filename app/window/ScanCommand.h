#pragma once

#include "app/window/ScanHold.h"
#include "platform/clock/Clock.h"
#include "platform/net/PageMemory.h"
#include "scan/ScanJob.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QWidget;

namespace veltro {

struct AppConfig;
class BaseCommands;
class ChannelTableModel;
class ChartParser;
class FormLoadURL;
class LanguageChoice;
class MessageBoxes;
namespace history {
class HistoryRecorder;
}

// What a scan reads with and writes to; the program makes them and the window hands them on.
struct ScanServices
{
    QNetworkAccessManager& network;
    ChartParser& parser;
    ChannelTableModel& table;
    const LanguageChoice& languages;
    history::HistoryRecorder& history;
    Clock clock;
};

// The main window's scan: the chosen satellite's chart downloaded and read into the table (or
// a page saved from a browser read as its scan), with the progress window over the main window
// while a page downloads, the progress bar while it is read, the counts of what was read, the
// controls held back meanwhile, and the run kept in the history. It says what went wrong in a box.
class ScanCommand : public QObject
{
    Q_OBJECT

public:
    // The main window's controls it reads and sets.
    struct Controls
    {
        QWidget* window = nullptr;
        QComboBox* satellites = nullptr;
        QGroupBox* tableGroup = nullptr; // its caption names the satellite scanned
        QPushButton* scanButton = nullptr;
        QPushButton* bannerButton = nullptr; // clicked at each scan: the banner is loaded again
        QProgressBar* progress = nullptr;
        QLabel* counts = nullptr;
    };

    ScanCommand(const AppConfig& config, MessageBoxes& messages, ScanServices services, const Controls& controls,
                const ScanHold::Controls& held, BaseCommands& bases);
    ~ScanCommand() override;

    bool isRunning() const { return m_scan && m_scan->isRunning(); }
    // Downloads and reads the chart of the satellite chosen.
    void scan();
    // Reads a chart page saved from a browser as the chosen satellite's scan.
    void readSavedPage(const QString& path);
    // Ends a scan still running, with its download and the progress window.
    void stop();
    // The table shows something other than what the last scan read.
    void forgetCounts();

private:
    void onFailed(ScanJob::Failure failure, const QString& reason);
    void onFinished(bool succeeded);
    // The channels and, when some rows could not be read, how many, with the reasons in the tooltip.
    void showCounts(const ChartCounts& counts);
    // A refusal, said in its box, when no language is ticked or the chart site cannot be used.
    bool refused();
    void sortByTransponder();

    const AppConfig& m_config;
    MessageBoxes& m_messages;
    ScanServices m_services;
    Controls m_controls;
    BaseCommands& m_bases;
    ScanHold m_hold;
    PageMemory m_pageMemory;
    std::unique_ptr<FormLoadURL> m_formLoadURL;
    // The scan job counts its pages here; the progress window hears of each change.
    PageCounters m_pages;
    QUrl m_scanAddress;
    ChartCounts m_scanCounts; // of the scan going on, for its run in the history
    // Last, so that it goes first: a scan still running lets go of the table it fills.
    std::unique_ptr<ScanJob> m_scan;
};

} // namespace veltro
