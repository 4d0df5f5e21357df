#pragma once

#include "app/AppConfig.h"
#include "platform/clock/Clock.h"

#include <memory>

class QNetworkAccessManager;

namespace veltro {

class AddressOpener;
class ChangeWatchWindow;
class ChannelTableModel;
class HistoryOpener;
class HistorySource;
class MainF;
class MessageBoxes;
namespace history {
class HistoryRecorder;
}

// The windows of the program and what they share, made and wired in this one place: the
// network manager, the channel table, the language choice and the chart parser, the history
// recorder, the main window, and the change watch's and the history's windows, which the main
// window asks for and which are made at the first asking (most sessions never open them, and
// the program starts faster without). The window program makes one; tests make their own.
class ProgramWindows
{
public:
    ProgramWindows(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener, Clock clock = systemClock());
    ~ProgramWindows();

    MainF& mainWindow() { return *m_main; }

    // The history the History button shows; none (the start) leaves the button disabled. A
    // window of an earlier history goes.
    void setHistorySource(const HistorySource* source);

private:
    void checkSavedBases();
    void openHistory(int position);

    AppConfig m_config;
    MessageBoxes& m_messages;
    Clock m_clock;
    // Before everything that downloads with it.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ChannelTableModel> m_table;
    // Before the windows, whose scans and checks it records.
    std::unique_ptr<history::HistoryRecorder> m_history;
    std::unique_ptr<MainF> m_main;
    std::unique_ptr<HistoryOpener> m_historyWindow;
    std::unique_ptr<ChangeWatchWindow> m_watchWindow;
};

} // namespace veltro
