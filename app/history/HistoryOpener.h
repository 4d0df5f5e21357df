#pragma once

#include "app/AppConfig.h"

#include <memory>

class QWidget;

namespace veltro {

class HistorySource;
class HistoryWindow;
class MessageBoxes;

// Opens the history window from the main window: made at the first opening (most sessions
// never open it), then shown again with the satellite asked for.
class HistoryOpener
{
public:
    // The window exports its events into `filesFolder`.
    HistoryOpener(MessageBoxes& messages, const HintTiming& hints, QString filesFolder, const QWidget& mainWindow);
    ~HistoryOpener();

    // The history to show; none when the program keeps none. A window of an earlier history goes.
    void setSource(const HistorySource* source);
    bool hasSource() const { return m_source != nullptr; }

    // Shows the window on the satellite at this position (the main window's choice).
    void open(int position);
    HistoryWindow* window() const { return m_window.get(); }
    // A run of the satellite at this position was written (see HistoryWindow::runRecorded).
    void runRecorded(int position);

private:
    MessageBoxes& m_messages;
    HintTiming m_hints;
    QString m_filesFolder;
    const QWidget& m_mainWindow;
    const HistorySource* m_source = nullptr;
    std::unique_ptr<HistoryWindow> m_window;
};

} // namespace veltro
