/*
 * Builds the main window and routes its events. The constructor makes the search and table
 * columns, keeps their control pointers in m_search and m_table, and builds the command objects on
 * those pointers. Event handlers then pass the work to the base commands, the scan command, the
 * site links or the language boxes, or emit a signal for the program to act on. The order of
 * construction matters: the scan command takes the base commands, and the stored settings are
 * applied last, through connections already made. Closing stops the scan first and then writes the
 * settings.
 */
#include "app/window/MainF.h"

#include "app/banner/Banner.h"
#include "app/kit/ChannelTableView.h"
#include "app/kit/OuterPlacement.h"
#include "app/kit/Theme.h"
#include "app/ui/ApplicationTitle.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/MessageBoxes.h"
#include "app/window/BaseCommands.h"
#include "app/window/LanguageBoxes.h"
#include "app/window/ReceiverExportCommand.h"
#include "app/window/ScanCommand.h"
#include "app/window/SiteLinks.h"
#include "resources/Pictures.h"
#include "scan/ChartParser.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr QPoint DesignedPlace{203, 116};

} // namespace

// Defined ahead of the constructor because its return type is deduced: the calls below compile
// only once this body has been seen.
template <typename F> auto MainF::handler(F&& function)
{
    return guarded(m_messages, std::forward<F>(function));
}

// Parts comes by value: its two owning pointers are moved out in the initialisers, while its
// references and its clock are still read further down, for the scan command.
MainF::MainF(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener, Parts parts, QWidget* parent)
    : QWidget(parent), m_config(config), m_messages(messages), m_opener(opener), m_channelTable(parts.table),
      m_languages(std::move(parts.languages)), m_chartParser(std::move(parts.parser))
{
    initPictures();
    setObjectName(u"MainF"_s);
    setWindowTitle(applicationTitle());
    setFont(theme::windowFont());
    setMinimumSize(MinimumOuterSize);
    resize(DesignedClientSize);
    move(DesignedPlace);
    m_outer = new OuterPlacement(*this, MinimumOuterSize, DesignedPlace, m_config.screenArea);

    auto* searchGroup = new SearchGroup(m_config.sites.makersSite.toString(), this);
    m_search = searchGroup->controls();
    // The web engine ends the whole process when it is started by the superuser, and a build
    // may have none. Either way the banner keeps its still picture.
    const bool browser = !m_config.runsAsRoot && m_config.webEngine;
    auto* tableGroup =
        new TableGroup(m_channelTable, {m_config.sites.bannerPage, m_config.bannerPlugin, browser}, this);
    m_table = tableGroup->controls();
    // The connections come before m_baseCommands and m_scan exist. The handlers reach for both
    // only when an event fires, so the satellite chooser's index must not change until both are
    // made.
    connectSearchGroup();
    connectTableGroup();
    m_baseCommands =
        std::make_unique<BaseCommands>(m_channelTable, m_messages, m_config,
                                       BaseControls{m_search.satellites, m_search.filterOn, m_search.ntv, m_search.tri,
                                                    tableGroup, m_table.save, m_table.compare, m_table.exportButton});
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(searchGroup);
    // The stretch of 1 against the search column's 0 gives the width gained by enlarging the
    // window to the table.
    columns->addWidget(tableGroup, 1);

    setFocusOrder();
    keepHintsWhileResting();
    // Takes references to the parser, the languages and the base commands, so those must exist by
    // now and outlive it; the order of the members in the class sees to the second.
    m_scan = std::make_unique<ScanCommand>(
        m_config, m_messages,
        ScanServices{parts.network, *m_chartParser, m_channelTable, *m_languages, parts.history, parts.clock},
        ScanCommand::Controls{this, m_search.satellites, tableGroup, m_search.scan, m_table.button1, m_search.progress,
                              m_table.counts},
        ScanHold::Controls{m_search.satellites, m_search.filterOn, m_search.ntv, m_search.tri, m_table.save,
                           m_table.compare, m_table.exportButton, m_table.watch},
        *m_baseCommands);
    auto* openSaved = new QAction(tr("Открыть сохранённую страницу..."), this);
    openSaved->setObjectName(u"ActionOpenSavedPage"_s);
    openSaved->setShortcut(QKeySequence::Open);
    openSaved->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only through a widget its action belongs to; here that is the window
    // itself.
    addAction(openSaved);
    connect(openSaved, &QAction::triggered, this, handler([this] { openSavedPage(); }));
    // The window owns it, as a child.
    new ReceiverExportCommand(m_channelTable, m_messages, m_config,
                              {this, tableGroup, m_search.satellites, m_table.exportButton, m_table.table,
                               [this] { return m_scan->isRunning(); }});
    // Last, since applying the stored languages needs the boxes attached and the toggled
    // connection in place: a stored tick of the other language then also enables its code field.
    FormCreate();
}

// Defined here, where the types held by the unique pointers are complete; the header only declares
// them. These members go before the child widgets, which the QWidget destructor deletes, so the
// commands never outlive the controls they point to.
MainF::~MainF() = default;

const LanguageChoice& MainF::languages() const
{
    return *m_languages;
}

// The search column's events.
void MainF::connectSearchGroup()
{
    const SearchGroup::Controls& search = m_search;
    // currentIndexChanged also fires when code changes the entry, so a satellite chosen by the
    // program loads its base just as one chosen by the user does.
    connect(search.satellites, &QComboBox::currentIndexChanged, this, handler([this] { CmbBoxURLChange(); }));
    connect(search.background, &QComboBox::currentIndexChanged, this, handler([this] { sComboBoxColorChange(); }));
    // toggled, not clicked: the handler runs on every real change, also from the settings.
    connect(search.other, &QCheckBox::toggled, this, handler([this] { CheckBoxOthClick(); }));
    // clicked, unlike toggled, stays silent when code sets the box, so setChecked() on this box or
    // the next two does not start a load by itself.
    connect(search.filterOn, &QCheckBox::clicked, this, handler([this] { CheckBoxFilterONClick(); }));
    connect(search.ntv, &QCheckBox::clicked, this, handler([this] { CheckBoxNTVClick(); }));
    connect(search.tri, &QCheckBox::clicked, this, handler([this] { CheckBoxTriClick(); }));
    m_links = new SiteLinks(m_opener, m_messages, m_config.sites, *search.makersAddress, *search.makersLogo,
                            *search.chartLogo, this);
    connect(search.scan, &QPushButton::clicked, this, handler([this] { BitBtnGoClick(); }));
    // From here on the language choice reads real boxes; until this call it reports nothing
    // ticked.
    m_languages->attach({search.rus, search.ukr, search.bel, search.other, search.otherCode});
}

// The table's and the strip's events.
void MainF::connectTableGroup()
{
    const TableGroup::Controls& table = m_table;
    connect(table.table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            handler([this](int column) { ListViewNewColumnClick(column); }));
    connect(table.save, &QPushButton::clicked, this, handler([this] { BitBtnSaveClick(); }));
    connect(table.compare, &QPushButton::clicked, this, handler([this] { BitBtnOpenClick(); }));
    connect(table.exportButton, &QPushButton::clicked, this, handler([this] { BitBtnExpClick(); }));
    connect(table.watch, &QPushButton::clicked, this, handler([this] { BitBtnWatchClick(); }));
    connect(table.history, &QToolButton::clicked, this, handler([this] { BitBtnHistoryClick(); }));
    // Copied to a local so that the lambda holds the pointer itself. The banner is also the
    // connection's context, so the connection ends with it.
    Banner* banner = table.banner;
    connect(table.button1, &QPushButton::clicked, banner, handler([banner] { banner->Button1Click(); }));
}

void MainF::setFocusOrder()
{
    const QList<QWidget*> order = {m_table.table,       m_table.save,       m_table.compare,    m_table.exportButton,
                                   m_search.satellites, m_search.rus,       m_search.ukr,       m_search.bel,
                                   m_search.other,      m_search.otherCode, m_search.scan,      m_search.ntv,
                                   m_search.tri,        m_search.filterOn,  m_search.background};
    // Each step links a control to the one before it, starting with Save after the table; the 15
    // entries make 14 links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // Last, so that Tab goes through the designed controls as it always has.
    setTabOrder(m_search.background, m_table.watch);
    setTabOrder(m_table.watch, m_table.history);
}

void MainF::keepHintsWhileResting()
{
    const int duration = int(m_config.hints.hidePause.count());
    // Finds only the widgets that exist at this moment and already have a hint, so the call must
    // follow the building of both columns. A widget added later keeps Qt's own duration.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->toolTip().isEmpty())
            widget->setToolTipDuration(duration);
    }
}

void MainF::FormCreate()
{
    // The window still has its starting placement here, and that is what is handed in, before
    // anything stored is applied.
    const StoredSettings stored = m_config.storedSettings(m_outer->current());
    m_storedSites = stored.sites;
    m_outer->apply(stored.placement, stored.placeStored);
    m_languages->apply(stored.languages);
}

void MainF::FormDestroy()
{
    if (m_settingsWritten)
        return;
    // Set before the write is tried, so that a failed write is reported once and not repeated when
    // the window's close is followed by the program's end.
    m_settingsWritten = true;
    StoredSettings settings;
    settings.placement = m_outer->current();
    settings.languages = m_languages->settings();
    settings.sites = m_storedSites;
    // closeEvent() calls this directly and not through handler(), so errors are caught here; an
    // exception must not escape into Qt's event delivery.
    try {
        SettingsFile(m_config.settingsPath()).write(settings);
    } catch (const std::exception& error) {
        reportError(m_messages, error);
    }
}

void MainF::BitBtnGoClick()
{
    m_scan->scan();
}

void MainF::openSavedPage()
{
    // The shortcut stays active during a scan, so the check has to be made here, before the user
    // is asked for a file.
    if (m_scan->isRunning())
        return;
    const QString path = m_chooseSavedPage
                             ? m_chooseSavedPage()
                             : QFileDialog::getOpenFileName(this, tr("Открыть сохранённую страницу"), QString(),
                                                            tr("Страницы (*.html *.htm);;Все файлы (*)"));
    // An empty path means the dialog was cancelled, and nothing changes.
    if (!path.isEmpty())
        m_scan->readSavedPage(path);
}

void MainF::CheckBoxOthClick()
{
    m_languages->otherToggled();
}

void MainF::sComboBoxColorChange()
{
    // The entry's index is cast straight to the enumeration, so the chooser's entries must stand
    // in the order of the Background values.
    m_table.table->setBackground(ChannelTableView::Background(m_search.background->currentIndex()));
}

void MainF::ListViewNewColumnClick(int column)
{
    m_channelTable.sortByColumn(column);
}

void MainF::LabelURLClick()
{
    m_links->openMakersSite();
}

void MainF::Image1Click()
{
    m_links->openMakersSite();
}

void MainF::Image5Click()
{
    m_links->openChartHome();
}

void MainF::closeEvent(QCloseEvent* event)
{
    // A scan still running ends here, with its download and the progress window, so that
    // nothing of it outlives the window the program ends with.
    m_scan->stop();
    FormDestroy();
    QWidget::closeEvent(event);
}

void MainF::BitBtnSaveClick()
{
    m_baseCommands->save();
}

// The table then shows a stored base, which the last scan's counts do not describe.
void MainF::CmbBoxURLChange()
{
    m_scan->forgetCounts();
    m_baseCommands->load();
}

void MainF::CheckBoxFilterONClick()
{
    m_scan->forgetCounts();
    m_baseCommands->switchFilter();
}

void MainF::CheckBoxNTVClick()
{
    m_scan->forgetCounts();
    m_baseCommands->load();
}

void MainF::CheckBoxTriClick()
{
    m_scan->forgetCounts();
    m_baseCommands->load();
}

void MainF::BitBtnOpenClick()
{
    m_baseCommands->compare();
}

void MainF::BitBtnExpClick()
{
    m_baseCommands->exportTable();
}

void MainF::BitBtnWatchClick()
{
    Q_EMIT checkRequested();
}

void MainF::setCheckRunning(bool running)
{
    // No earlier state is kept: false enables both buttons outright, so every call with true needs
    // a later one with false.
    m_search.scan->setEnabled(!running);
    m_table.watch->setEnabled(!running);
}

void MainF::setHistoryAvailable(bool available)
{
    m_table.history->setEnabled(available);
}

void MainF::BitBtnHistoryClick()
{
    // The chooser's entries must run in the order of this table, because the index is used for
    // both. The bounds are checked before at(), which would throw: an index of -1, Qt's value for
    // nothing selected, or one past the end sends -1.
    const auto& satellites = satelliteTable();
    const int entry = m_search.satellites->currentIndex();
    Q_EMIT historyRequested(entry >= 0 && entry < int(satellites.size()) ? satellites.at(std::size_t(entry)).position
                                                                         : -1);
}

} // namespace veltro
