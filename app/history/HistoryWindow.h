#pragma once

#include "app/AppConfig.h"
#include "history/HistoryTypes.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace veltro {

class ChannelTableModel;
class ChannelTableView;
class HistoryEventFilter;
class HistoryEventModel;
class HistoryPlot;
class HistorySource;
class MessageBoxes;

// The history window: for one satellite, the plot of its channel counts over time and, below
// it, the events between two days, narrowed by a text as the channel table's find field
// narrows it; for the same two days, the table Compare would give for their charts.
//
// The history is read a question at a time, one per turn of the event loop (the satellites,
// then the counts, then the events a couple of months at a time), so that the window is drawn
// and answers the user while a long history comes in.
class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // Events read per question: about two months of a daily history.
    static constexpr int SliceDays = 61;

    // `mainWindow`, if given, is the window it opens centred on.
    HistoryWindow(const HistorySource& source, MessageBoxes& messages, const HintTiming& hints,
                  const QWidget* mainWindow = nullptr, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Shows the window on the satellite at this position, or on the first satellite with
    // history when that one has none; reads the history afresh.
    void showSatellite(int position);
    // A run of the satellite at this position was written. A window on the screen takes it in:
    // the chooser learns of a satellite new to the history, and the satellite shown is read
    // again, its days reaching to the new run if they reached to the last one, the find text and
    // the table of two days kept.
    void runRecorded(int position);
    // The position shown; -1 before the history is read or when it is empty.
    int position() const;
    // True until every event of the chosen days is in the table.
    bool isLoading() const;

    void compareDates();
    // Writes the events the table shows (the chosen days, narrowed by the find text) to the
    // export file, and says where; the file is set by whoever opens the window.
    void exportEvents();
    void setExportPath(const QString& path) { m_exportPath = path; }

Q_SIGNALS:
    // Every event of the chosen days is in the table.
    void eventsLoaded();

private:
    QWidget* buildSatelliteRow();
    QWidget* buildFilterRow();
    QTabWidget* buildTabs();

    void readSatellites(int position);
    // Reads the satellites with history into the chooser, the one at this position (else the
    // first) chosen; the entry chosen, -1 when there is none.
    int listSatellites(int position);
    void chooseSatellite(int entry);
    void showSpan(const history::SatelliteSpan& span);
    void readCounts(int position);
    void startEvents();
    void readNextSlice();
    void finishEvents();
    void showCount();
    void updateControls();
    void makePlot();
    template <typename F> auto handler(F&& function);
    // Runs the step at the next turn of the event loop, unless the satellite is chosen again meanwhile.
    template <typename F> void nextTurn(F&& step);

    const HistorySource& m_source;
    MessageBoxes& m_messages;
    const QWidget* m_mainWindow = nullptr;
    bool m_placed = false;

    QList<history::SatelliteSpan> m_satellites;
    // Bumped at every choice of satellite: a question asked for an earlier choice is dropped.
    int m_generation = 0;
    bool m_countsRead = false;
    QDate m_nextDay; // the first day the next slice asks for
    QDate m_lastDay;
    QTimer* m_slices = nullptr;

    QComboBox* m_satellite = nullptr;
    QString m_exportPath;
    QLabel* m_span = nullptr;
    QWidget* m_plotPlace = nullptr;
    HistoryPlot* m_plot = nullptr;
    QDateEdit* m_since = nullptr;
    QDateEdit* m_until = nullptr;
    QLineEdit* m_find = nullptr;
    QLabel* m_found = nullptr;
    QPushButton* m_compare = nullptr;
    QPushButton* m_export = nullptr;
    QTabWidget* m_tabs = nullptr;
    HistoryEventModel* m_events = nullptr;
    HistoryEventFilter* m_filter = nullptr;
    QTableView* m_eventView = nullptr;
    ChannelTableModel* m_changes = nullptr;
    ChannelTableView* m_changeView = nullptr;
    QLabel* m_changesLine = nullptr;
};

} // namespace veltro
