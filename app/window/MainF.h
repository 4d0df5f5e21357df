#pragma once

#include "app/AppConfig.h"
#include "app/settings/SettingsFile.h"
#include "app/window/SearchGroup.h"
#include "app/window/TableGroup.h"
#include "platform/clock/Clock.h"
#include "scan/LanguageFilter.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace veltro {

class AddressOpener;
class BaseCommands;
class ChannelTableModel;
class ChartParser;
class LanguageBoxes;
class MessageBoxes;
class OuterPlacement;
class ScanCommand;
class SiteLinks;
namespace history {
class HistoryRecorder;
}

// The main window. It lays out the controls as designed, gives them their starting states
// and hands each event to a small handler; creating it reads the settings file and closing
// it writes the file back. The windows it opens are the program's: it asks for them by its
// signals.
class MainF : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize DesignedClientSize{850, 464};
    static constexpr QSize MinimumOuterSize{587, 347};

    // What the program makes for the window and hands in.
    struct Parts
    {
        QNetworkAccessManager& network;
        ChannelTableModel& table;
        // The language boxes' choice, given the boxes once they are laid out.
        std::unique_ptr<LanguageBoxes> languages;
        // Reads the chart pages into `table` with `languages`.
        std::unique_ptr<ChartParser> parser;
        history::HistoryRecorder& history;
        Clock clock;
    };

    MainF(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener, Parts parts,
          QWidget* parent = nullptr);
    ~MainF() override;

    ChannelTableModel& channelTable() { return m_channelTable; }
    // The languages ticked, read at the moment they are asked for.
    const LanguageChoice& languages() const;

    // Whether there is a history to show; none (the start) leaves the History button disabled.
    void setHistoryAvailable(bool available);
    // While the change watch checks, the scan and a second check wait.
    void setCheckRunning(bool running);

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
    void LabelURLClick();
    void Image1Click();
    void Image5Click();

Q_SIGNALS:
    // The History button: the history is to be shown on the satellite at this position (-1
    // when the chooser's first entry, no satellite, is chosen).
    void historyRequested(int position);
    // The button of the change watch: every satellite that has a base is to be checked.
    void checkRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Every event handler goes through this: an error escaping it is shown in the error box
    // and the program goes on.
    template <typename F> auto handler(F&& function);

    void connectSearchGroup();
    void connectTableGroup();
    void setFocusOrder();
    void keepHintsWhileResting();
    void FormCreate();

    AppConfig m_config;
    MessageBoxes& m_messages;
    AddressOpener& m_opener;
    ChannelTableModel& m_channelTable;
    std::unique_ptr<LanguageBoxes> m_languages;
    std::unique_ptr<ChartParser> m_chartParser;
    std::unique_ptr<BaseCommands> m_baseCommands;
    SiteLinks* m_links = nullptr;

    SearchGroup::Controls m_search;
    TableGroup::Controls m_table;

    // Place and outer size as the settings file keeps them.
    OuterPlacement* m_outer = nullptr;
    bool m_settingsWritten = false;
    // The address keys as the settings file held them at start, written back as they were.
    StoredSites m_storedSites;
    std::function<QString()> m_chooseSavedPage;
    // Last, so that it goes first: a scan still running lets go of the table and the parser.
    std::unique_ptr<ScanCommand> m_scan;
};

} // namespace veltro
