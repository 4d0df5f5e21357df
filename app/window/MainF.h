#pragma once

#include "app/AppConfig.h"
#include "app/settings/SettingsFile.h"
#include "scan/LanguageFilter.h"
#include "scan/PageCounters.h"
#include "scan/ScanJob.h"

#include <QSize>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace veltro {

class AddressOpener;
class Banner;
class BaseCommands;
class Bevel;
class ChannelTableModel;
class ChannelTableView;
class ChangeWatchWindow;
class ChartParser;
class FindBar;
class FindFilterModel;
class FormLoadURL;
class HistoryOpener;
class HistorySource;
class ImageBox;
class MessageBoxes;
class OuterPlacement;
class ScanHold;
namespace history {
class HistoryRecorder;
}

// The main window. It lays out the controls as designed, gives them their starting states
// and hands each event to a small handler; creating it reads the settings file and closing
// it writes the file back. The language boxes are the scan's language choice, read at the
// moment the filter asks.
class MainF : public QWidget, public LanguageChoice
{
    Q_OBJECT

public:
    static constexpr QSize DesignedClientSize{850, 464};
    static constexpr QSize MinimumOuterSize{587, 347};

    MainF(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener, QWidget* parent = nullptr);
    ~MainF() override;

    ChannelTableModel& channelTable() { return *m_channelTable; }

    // The history the History button shows; none (the start) leaves the button disabled.
    void setHistorySource(const HistorySource* source);

    bool isTicked(Language language) const override;
    QString otherCode() const override;

    // Writes the settings file; runs once, when the window closes or the program ends.
    void FormDestroy();

    void BitBtnGoClick();
    // "Open a saved page...": a chart page saved from a browser, read as the chosen satellite's scan.
    void openSavedPage();
    // Where openSavedPage() asks for the file; a test puts its own in place of the dialog.
    void setSavedPageChooser(std::function<QString()> choose) { m_chooseSavedPage = std::move(choose); }
    void CheckBoxOthClick();
    void BitBtnSaveClick();
    void CmbBoxURLChange();
    void CheckBoxFilterONClick();
    void CheckBoxNTVClick();
    void CheckBoxTriClick();
    void BitBtnOpenClick();
    void BitBtnExpClick();
    void BitBtnWatchClick();
    void BitBtnHistoryClick();
    void sComboBoxColorChange();
    void ListViewNewColumnClick(int column);
    void LabelURLMouseEnter();
    void LabelURLMouseLeave();
    void LabelURLClick();
    void Image1Click();
    void Image5Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Every event handler goes through this: an error escaping it is shown in the error box
    // and the program goes on.
    template <typename F> auto handler(F&& function);

    void buildSearchGroup();
    void buildTableGroup();
    void setFocusOrder();
    void keepHintsWhileResting();
    void FormCreate();
    void prepareScan();
    void onScanFailed(ScanJob::Failure failure, const QString& reason);
    void onScanFinished(bool succeeded);
    void showCounts(const ChartCounts& counts);
    // The links open only web addresses; the scan has already said what is wrong with others.
    void openSite(const QUrl& address);

    void keepBottomControlsInPlace();
    void fillTableGroup();
    void keepBannerAtRightEnd();

    AppConfig m_config;
    MessageBoxes& m_messages;
    AddressOpener& m_opener;
    ChannelTableModel* m_channelTable = nullptr;
    // What the table shows of the channel table: all of it, or what the find field finds.
    FindFilterModel* m_findFilter = nullptr;
    Banner* m_banner = nullptr;
    std::unique_ptr<BaseCommands> m_baseCommands;

    QGroupBox* m_groupBox1 = nullptr;
    QComboBox* m_cmbBoxURL = nullptr;
    QComboBox* m_sComboBoxColor = nullptr;
    QCheckBox* m_checkBoxRus = nullptr;
    QCheckBox* m_checkBoxUkr = nullptr;
    QCheckBox* m_checkBoxBel = nullptr;
    QCheckBox* m_checkBoxOth = nullptr;
    QLineEdit* m_editOther = nullptr;
    QCheckBox* m_checkBoxFilterON = nullptr;
    QCheckBox* m_checkBoxNTV = nullptr;
    QCheckBox* m_checkBoxTri = nullptr;
    ImageBox* m_image1 = nullptr;
    QLabel* m_labelURL = nullptr;
    ImageBox* m_image5 = nullptr;
    Bevel* m_bevel4 = nullptr;
    QProgressBar* m_progressBarReadCash = nullptr;
    QPushButton* m_bitBtnGo = nullptr;

    QGroupBox* m_groupBoxTabl = nullptr;
    ChannelTableView* m_listViewNew = nullptr;
    FindBar* m_findBar = nullptr;
    QWidget* m_panel1 = nullptr;
    QPushButton* m_bitBtnSave = nullptr;
    QPushButton* m_bitBtnOpen = nullptr;
    QPushButton* m_bitBtnExp = nullptr;
    QPushButton* m_bitBtnWatch = nullptr;
    QToolButton* m_bitBtnHistory = nullptr;
    QPushButton* m_button1 = nullptr;
    QLabel* m_sPanel1 = nullptr;
    // What the last scan read: channel rows on the chart and how many are in the table.
    QLabel* m_labelChannels = nullptr;

    // Place and outer size as the settings file keeps them.
    OuterPlacement* m_outer = nullptr;
    bool m_settingsWritten = false;
    // The address keys as the settings file held them at start, written back as they were.
    StoredSites m_storedSites;

    PageCounters m_pages;
    std::unique_ptr<FormLoadURL> m_formLoadURL;
    std::unique_ptr<ScanHold> m_scanHold;
    QNetworkAccessManager* m_network = nullptr;
    std::unique_ptr<ChartParser> m_chartParser;
    QUrl m_scanAddress;
    ChartCounts m_scanCounts; // of the scan going on, for its run in the history
    std::function<QString()> m_chooseSavedPage;
    // Before the change watch's window, whose checks it records.
    std::unique_ptr<history::HistoryRecorder> m_history;
    // A member, so that it goes before the network manager (a child of the window) that a check
    // still running downloads with.
    std::unique_ptr<ChangeWatchWindow> m_formWatch;
    std::unique_ptr<HistoryOpener> m_historyWindow;
    // Last, so that it goes first: a scan still running lets go of the table it fills.
    std::unique_ptr<ScanJob> m_scan;
    PageMemory m_pageMemory;
};

} // namespace veltro
