/*
 * Makes the objects the windows share, then the main window on top of them, and connects the
 * signals that join them. The main window asks for a check or for the history by signal, and the
 * handlers here pass the request to the window concerned. Results come back the same way: each
 * checked satellite goes to recordCheck(), and the recorder's own signals reach the history window
 * or become a warning.
 */
#include "app/ProgramWindows.h"

#include "app/HistoryRuns.h"
#include "app/history/HistoryOpener.h"
#include "app/kit/PictureIcon.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/MessageBoxes.h"
#include "app/watch/ChangeWatchWindow.h"
#include "app/window/LanguageBoxes.h"
#include "app/window/MainF.h"
#include "resources/Pictures.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <QNetworkAccessManager>

#include <utility>

namespace veltro {

// Members are initialised in the order the header declares them, so startHistory() finds m_config
// already filled.
ProgramWindows::ProgramWindows(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener, Clock clock)
    : m_config(config), m_messages(messages), m_clock(std::move(clock)),
      m_network(std::make_unique<QNetworkAccessManager>()), m_table(std::make_unique<ChannelTableModel>()),
      m_history(startHistory(m_config))
{
    initPictures();
    m_table->setPictures(QVariant(pictureIcon(u"table/television.svg")),
                         QVariant(pictureIcon(u"table/free-to-air.svg")),
                         QVariant(pictureIcon(u"table/encrypted.svg")));
    auto languages = std::make_unique<LanguageBoxes>();
    auto parser = std::make_unique<ChartParser>(*m_table, *languages, m_config.layouts);
    // The parser was built on *languages; moving the two pointers leaves both objects where they
    // are, so that reference stays valid.
    m_main = std::make_unique<MainF>(
        m_config, m_messages, opener,
        MainF::Parts{*m_network, *m_table, std::move(languages), std::move(parser), *m_history, m_clock});

    MainF& main = *m_main;
    QObject::connect(&main, &MainF::checkRequested, &main, guarded(m_messages, [this] { checkSavedBases(); }));
    QObject::connect(&main, &MainF::historyRequested, &main,
                     guarded(m_messages, [this](int position) { openHistory(position); }));
    // With the main window as context, the handler runs in that window's thread, whichever thread
    // the signal is emitted from.
    QObject::connect(m_history.get(), &history::HistoryRecorder::unavailable, &main,
                     [this](const QString& error) { m_messages.warning(historyProblem(error)); });
    QObject::connect(m_history.get(), &history::HistoryRecorder::recorded, &main, [this](int position) {
        if (m_historyWindow)
            m_historyWindow->runRecorded(position);
    });
}

// Defined here, where the types the header only declares are complete, as unique_ptr needs to
// delete them.
ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::checkSavedBases()
{
    // The signals are connected only when the window is made: connecting at each request would
    // record a satellite several times.
    if (!m_watchWindow) {
        m_watchWindow = std::make_unique<ChangeWatchWindow>(*m_network, m_main->languages(), m_config, m_messages,
                                                            m_clock, m_main.get());
        MainF& main = *m_main;
        QObject::connect(m_watchWindow.get(), &ChangeWatchWindow::satelliteChecked, &main,
                         [this](const SatelliteCheck& check) { recordCheck(*m_history, check, m_clock()); });
        QObject::connect(m_watchWindow.get(), &ChangeWatchWindow::runningChanged, &main, &MainF::setCheckRunning);
    }
    m_watchWindow->checkSavedBases();
}

void ProgramWindows::setHistorySource(const HistorySource* source)
{
    if (!m_historyWindow)
        m_historyWindow = std::make_unique<HistoryOpener>(m_messages, m_config.hints, m_config.programFolder, *m_main);
    m_historyWindow->setSource(source);
    m_main->setHistoryAvailable(source != nullptr);
}

void ProgramWindows::openHistory(int position)
{
    if (m_historyWindow)
        m_historyWindow->open(position);
}

} // namespace veltro
