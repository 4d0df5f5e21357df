/*
 * Keeps at most one history window, tied to the current source. open makes it when there is none
 * and then shows the satellite, and a change of source drops it.
 */
#include "app/history/HistoryOpener.h"

#include "app/history/HistoryWindow.h"
#include "history/EventsCsv.h"

#include <utility>

namespace veltro {

HistoryOpener::HistoryOpener(MessageBoxes& messages, const HintTiming& hints, QString filesFolder,
                             const QWidget& mainWindow)
    : m_messages(messages), m_hints(hints), m_filesFolder(std::move(filesFolder)), m_mainWindow(mainWindow)
{}

// Defined here because the unique_ptr needs the whole HistoryWindow type to delete it.
HistoryOpener::~HistoryOpener() = default;

void HistoryOpener::setSource(const HistorySource* source)
{
    if (source == m_source)
        return;
    // The window was built on the earlier source, so it goes before the pointer changes.
    m_window.reset();
    m_source = source;
}

void HistoryOpener::open(int position)
{
    if (!m_source)
        return;
    if (!m_window) {
        m_window = std::make_unique<HistoryWindow>(*m_source, m_messages, m_hints, &m_mainWindow);
        m_window->setExportPath(history::eventsCsvPath(m_filesFolder));
    }
    m_window->showSatellite(position);
}

void HistoryOpener::runRecorded(int position)
{
    if (m_window)
        m_window->runRecorded(position);
}

} // namespace veltro
