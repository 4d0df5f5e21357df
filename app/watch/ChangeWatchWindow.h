#pragma once

#include "app/AppConfig.h"
#include "platform/clock/Clock.h"
#include "scan/SatelliteTable.h"
#include "watch/SatelliteCheck.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QTableView;

namespace veltro {

class ChannelTableModel;
class ChannelTableView;
class CheckRun;
class LanguageChoice;
class LanguageSnapshot;
class MessageBoxes;
class WatchSummaryModel;

// The change watch's window: checks the satellites that have a base against fresh charts,
// one after another, naming each as it goes ("k/n"), and shows what changed: a line per
// satellite, and the changed channels of the one selected, marked as a comparison marks them.
// The ticked satellites' scanned tables can be saved as their new bases, and the whole report
// exported. Closing it cancels a check that is still running.
class ChangeWatchWindow : public QWidget
{
    Q_OBJECT

public:
    // The report's file in the files folder.
    static constexpr QLatin1StringView ReportFileName{"changes.csv"};

    // `clock` says when a site that asks for too long a wait may be asked again; `mainWindow`, if
    // given, is the window it opens centred on.
    ChangeWatchWindow(QNetworkAccessManager& network, const LanguageChoice& languages, const AppConfig& config,
                      MessageBoxes& messages, Clock clock, const QWidget* mainWindow = nullptr,
                      QWidget* parent = nullptr);
    ~ChangeWatchWindow() override;

    // Shows the window and checks every satellite that has a base; says why instead when
    // there is nothing to check or no language to read the charts with.
    void checkSavedBases();
    bool isRunning() const;

    void cancelCheck();
    void saveTickedAsBases();
    void exportReport();

Q_SIGNALS:
    // A check has started or ended: the main window holds back its scan, which would fill the
    // table while the check reads, and a second check, which would start over this one.
    void runningChanged(bool running);
    // Each satellite of a run, checked or failed, as the run reports it.
    void satelliteChecked(const veltro::SatelliteCheck& check);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    template <typename F> auto handler(F&& function);

    QWidget* buildStatusRow();
    QGroupBox* buildSatelliteGroup();
    QGroupBox* buildRowsGroup();
    QWidget* buildButtonRow();

    void start(const QList<Satellite>& satellites, const LanguageSnapshot& languages);
    void onSatelliteStarted(int number, int count, const QString& name);
    void onSatelliteChecked(const SatelliteCheck& check);
    void onFinished();
    void endRun(const QString& status);
    void showChangesOf(int line);
    void updateButtons();
    void placeOnMainWindow();
    static QString untrustedWarning(const QStringList& lines);

    AppConfig m_config;
    MessageBoxes& m_messages;
    const LanguageChoice& m_languages;
    const QWidget* m_mainWindow = nullptr;
    bool m_placed = false;
    CheckRun* m_run = nullptr;
    int m_satelliteCount = 0;

    WatchSummaryModel* m_summary = nullptr;
    ChannelTableModel* m_changes = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QTableView* m_satellites = nullptr;
    QGroupBox* m_rowsGroup = nullptr;
    QLabel* m_summaryLine = nullptr;
    ChannelTableView* m_rows = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace veltro
