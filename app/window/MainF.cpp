#include "app/window/MainF.h"

#include "app/HistoryRuns.h"
#include "app/SiteRequests.h"
#include "app/banner/Banner.h"
#include "app/banner/BannerPlugin.h"
#include "app/banner/BannerStill.h"
#include "app/history/HistoryOpener.h"
#include "app/ui/ApplicationTitle.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/MessageBoxes.h"
#include "app/watch/ChangeWatchWindow.h"
#include "app/window/BaseCommands.h"
#include "app/window/Bevel.h"
#include "app/window/ChannelTableView.h"
#include "app/window/FindBar.h"
#include "app/window/FormLoadURL.h"
#include "app/window/ImageBox.h"
#include "app/window/OuterPlacement.h"
#include "app/window/PictureIcon.h"
#include "app/window/ScanHold.h"
#include "app/window/ScanMessages.h"
#include "app/window/Theme.h"
#include "platform/desktop/Shell.h"
#include "resources/Pictures.h"
#include "scan/ChartParser.h"
#include "scan/PageReport.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelTableModel.h"
#include "table/FindFilterModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr QPoint DesignedPlace{203, 116};
constexpr int LeftColumnWidth = 169;
constexpr int Panel1Height = 92;
constexpr int TableGroupMargin = 2;
constexpr int TableGroupTop = 16; // room for the satellite's name, which a scan writes as the caption
constexpr int BannerWidth = 362;
constexpr QRect LabelChannelsGeometry(4, 6, 92, 37); // above the Save button, beside the history
// Between the counts and the check, above the Compare button: a small picture over its caption.
constexpr QRect HistoryButtonGeometry(100, 6, 52, 37);
constexpr QSize HistoryPictureSize{16, 16};
constexpr int OtherLanguageLength = 3;

// Controls of the left column that follow its bottom edge keep the distance they have in
// the designed window.
constexpr int DesignedColumnHeight = 464;
constexpr int Bevel4Top = 384;
constexpr int ProgressBarTop = 399;
constexpr int ScanButtonTop = 420;

template <typename W> W* placed(W* widget, const QString& name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    auto* result = placed(new QLabel(text, parent), name, geometry);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return result;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    return placed(new QCheckBox(text, parent), name, geometry);
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& text, QStringView picture,
                           const char* section, QRect geometry)
{
    auto* button = placed(new QPushButton(pictureIcon(picture), text, parent), name, geometry);
    button->setIconSize(QSize(32, 32));
    button->setProperty(theme::SectionProperty, QString::fromLatin1(section));
    return button;
}

} // namespace

template <typename F> auto MainF::handler(F&& function)
{
    return guarded(m_messages, std::forward<F>(function));
}

MainF::MainF(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener, QWidget* parent)
    : QWidget(parent), m_config(config), m_messages(messages), m_opener(opener),
      m_pageMemory(m_config.programFolder)
{
    initPictures();
    setObjectName(u"MainF"_s);
    setWindowTitle(applicationTitle());
    setFont(theme::windowFont());
    setMinimumSize(MinimumOuterSize);
    resize(DesignedClientSize);
    move(DesignedPlace);
    m_outer = new OuterPlacement(*this, MinimumOuterSize, DesignedPlace, m_config.screenArea);

    m_channelTable = new ChannelTableModel(this);
    m_channelTable->setPictures(QVariant(pictureIcon(u"table/television.svg")),
                                QVariant(pictureIcon(u"table/free-to-air.svg")),
                                QVariant(pictureIcon(u"table/encrypted.svg")));

    buildSearchGroup();
    buildTableGroup();
    m_baseCommands =
        std::make_unique<BaseCommands>(*m_channelTable, m_messages, m_config,
                                       BaseControls{m_cmbBoxURL, m_checkBoxFilterON, m_checkBoxNTV, m_checkBoxTri,
                                                    m_groupBoxTabl, m_bitBtnSave, m_bitBtnOpen, m_bitBtnExp});
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_groupBox1);
    columns->addWidget(m_groupBoxTabl, 1);

    setFocusOrder();
    keepHintsWhileResting();
    prepareScan();
    auto* openSaved = new QAction(tr("Открыть сохранённую страницу..."), this);
    openSaved->setObjectName(u"ActionOpenSavedPage"_s);
    openSaved->setShortcut(QKeySequence::Open);
    openSaved->setShortcutContext(Qt::WindowShortcut);
    addAction(openSaved);
    connect(openSaved, &QAction::triggered, this, handler([this] { openSavedPage(); }));
    FormCreate();
    m_history = startHistory(m_config);
    connect(m_history.get(), &history::HistoryRecorder::unavailable, this,
            [this](const QString& error) { m_messages.warning(historyProblem(error)); });
    connect(m_history.get(), &history::HistoryRecorder::recorded, this, [this](int position) {
        if (m_historyWindow)
            m_historyWindow->runRecorded(position);
    });
}

MainF::~MainF() = default;

void MainF::buildSearchGroup()
{
    auto* group = new QGroupBox(tr("Критерии поиска"), this);
    m_groupBox1 = group;
    group->setObjectName(u"GroupBox1"_s);
    group->setProperty(theme::SectionProperty, u"GROUPBOX"_s);
    group->setFixedWidth(LeftColumnWidth);
    group->installEventFilter(this);

    label(group, u"Label1"_s, tr("Название спутника:"), {8, 24, 102, 13});

    m_cmbBoxURL = placed(new QComboBox(group), u"CmbBoxURL"_s, {3, 40, 162, 22});
    // The font before the entries: a new font lays out every entry of the list again, at once.
    m_cmbBoxURL->setFont(theme::satelliteFont());
    for (const Satellite& satellite : satelliteTable())
        m_cmbBoxURL->addItem(shownName(satellite));
    m_cmbBoxURL->setMaxVisibleItems(14);
    m_cmbBoxURL->setToolTip(tr("Список спутников"));
    m_cmbBoxURL->setCurrentIndex(0);
    connect(m_cmbBoxURL, &QComboBox::currentIndexChanged, this, handler([this] { CmbBoxURLChange(); }));

    placed(new Bevel(Bevel::Edge::Top, group), u"Bevel1"_s, {8, 72, 153, 9});
    label(group, u"Label2"_s, tr("Каналы:"), {8, 80, 42, 13});
    label(group, u"sLabel1"_s, tr("Фон списка"), {68, 80, 62, 13});

    m_checkBoxRus = checkBox(group, u"CheckBoxRus"_s, u"Rus"_s, {3, 99, 44, 19});
    m_checkBoxRus->setToolTip(tr("Русские"));
    m_checkBoxRus->setChecked(true);
    placed(new ImageBox(picturePath(u"flags/ru.svg"), {18, 12}, ImageBox::Fit::NaturalSize, group), u"Image2"_s,
           {47, 103, 24, 18});

    m_sComboBoxColor = placed(new QComboBox(group), u"sComboBoxColor"_s, {68, 99, 97, 22});
    m_sComboBoxColor->addItems({tr("Белый"), tr("Панель"), tr("Скин")});
    m_sComboBoxColor->setCurrentIndex(int(ChannelTableView::Background::Panel));
    connect(m_sComboBoxColor, &QComboBox::currentIndexChanged, this, handler([this] { sComboBoxColorChange(); }));

    m_checkBoxUkr = checkBox(group, u"CheckBoxUkr"_s, u"Ukr"_s, {3, 119, 42, 19});
    m_checkBoxUkr->setToolTip(tr("Украинские"));
    placed(new ImageBox(picturePath(u"flags/ua.svg"), {18, 12}, ImageBox::Fit::NaturalSize, group), u"Image3"_s,
           {47, 123, 24, 17});

    m_checkBoxBel = checkBox(group, u"CheckBoxBel"_s, u"Bel"_s, {3, 143, 40, 19});
    m_checkBoxBel->setToolTip(tr("Белорусские"));
    placed(new ImageBox(picturePath(u"flags/by.svg"), {18, 12}, ImageBox::Fit::NaturalSize, group), u"Image4"_s,
           {47, 144, 22, 18});

    m_checkBoxOth = checkBox(group, u"CheckBoxOth"_s, QString(), {3, 168, 17, 15});
    m_checkBoxOth->setToolTip(tr("Другой язык"));
    // toggled, not clicked: the handler runs on every real change, also from the settings.
    connect(m_checkBoxOth, &QCheckBox::toggled, this, handler([this] { CheckBoxOthClick(); }));

    m_editOther = placed(new QLineEdit(group), u"EditOther"_s, {24, 168, 33, 21});
    m_editOther->setMaxLength(OtherLanguageLength);
    m_editOther->setToolTip(tr("Здесь можно указать любой другой язык"));
    m_editOther->setEnabled(false);
    theme::setOwnBackground(*m_editOther, theme::whiteBackground());

    placed(new Bevel(Bevel::Edge::Top, group), u"Bevel2"_s, {3, 191, 153, 9});
    m_checkBoxFilterON = checkBox(group, u"CheckBoxFilterON"_s, tr("Применить фильтр"), {8, 196, 122, 19});
    m_checkBoxNTV = checkBox(group, u"CheckBoxNTV"_s, tr("НТВ"), {24, 215, 47, 19});
    m_checkBoxNTV->setEnabled(false);
    m_checkBoxTri = checkBox(group, u"CheckBoxTri"_s, tr("Триколор"), {24, 238, 74, 19});
    m_checkBoxTri->setEnabled(false);
    connect(m_checkBoxFilterON, &QCheckBox::clicked, this, handler([this] { CheckBoxFilterONClick(); }));
    connect(m_checkBoxNTV, &QCheckBox::clicked, this, handler([this] { CheckBoxNTVClick(); }));
    connect(m_checkBoxTri, &QCheckBox::clicked, this, handler([this] { CheckBoxTriClick(); }));

    m_image1 = placed(new ImageBox(picturePath(u"logos/veltro.svg"), {300, 75}, ImageBox::Fit::Stretch, group),
                      u"Image1"_s, {0, 261, 163, 51});
    m_image1->setCursor(Qt::PointingHandCursor);
    connect(m_image1, &ImageBox::clicked, this, handler([this] { Image1Click(); }));

    // Created after the logo so that it is drawn over the logo's bottom edge.
    m_labelURL = placed(new QLabel(m_config.sites.makersSite.toString(), group), u"LabelURL"_s, {38, 299, 147, 13});
    m_labelURL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_labelURL->setCursor(Qt::PointingHandCursor);
    m_labelURL->setToolTip(tr("Перейти на сайт"));
    m_labelURL->installEventFilter(this);

    // Three pixels wider than designed: the free fonts set this text a little wider.
    label(group, u"sLabel2"_s, tr("Информация предоставлена"), {17, 318, 149, 21});
    m_image5 = placed(new ImageBox(picturePath(u"logos/chart-site.svg"), {88, 31}, ImageBox::Fit::Stretch, group),
                      u"Image5"_s, {42, 331, 88, 31});
    m_image5->setCursor(Qt::PointingHandCursor);
    m_image5->setToolTip(tr("Перейти на сайт"));
    connect(m_image5, &ImageBox::clicked, this, handler([this] { Image5Click(); }));

    m_bevel4 = placed(new Bevel(Bevel::Edge::Top, group), u"Bevel4"_s, {13, Bevel4Top, 153, 9});
    m_progressBarReadCash = placed(new QProgressBar(group), u"ProgressBarReadCash"_s, {11, ProgressBarTop, 152, 15});
    m_progressBarReadCash->setRange(0, 100);
    m_progressBarReadCash->setValue(0);
    m_progressBarReadCash->setTextVisible(false);
    m_progressBarReadCash->setProperty(theme::SectionProperty, u"GAUGE"_s);

    // The caption's first letter is a Latin C, as the program has always shown it.
    m_bitBtnGo = pictureButton(group, u"BitBtnGo"_s, tr("Cканирование"), u"buttons/scan.svg", "BUTTON",
                               {12, ScanButtonTop, 153, 36});
    connect(m_bitBtnGo, &QPushButton::clicked, this, handler([this] { BitBtnGoClick(); }));
}

void MainF::buildTableGroup()
{
    auto* group = new QGroupBox(this);
    m_groupBoxTabl = group;
    group->setObjectName(u"GroupBoxTabl"_s);
    group->setProperty(theme::SectionProperty, u"GROUPBOX"_s);

    m_findFilter = new FindFilterModel(this);
    m_findFilter->setSourceModel(m_channelTable);
    m_listViewNew = new ChannelTableView(group);
    m_listViewNew->setModel(m_findFilter);
    m_findBar = new FindBar(*m_listViewNew, *m_findFilter);
    connect(m_listViewNew->horizontalHeader(), &QHeaderView::sectionClicked, this,
            handler([this](int column) { ListViewNewColumnClick(column); }));

    m_panel1 = new QFrame(group);
    m_panel1->setObjectName(u"Panel1"_s);
    m_panel1->setProperty(theme::SectionProperty, u"PANEL"_s);
    m_panel1->installEventFilter(this);

    m_bitBtnSave =
        pictureButton(m_panel1, u"BitBtnSave"_s, tr("Сохранить"), u"buttons/save.svg", "BUTTON_BIG", {4, 48, 96, 37});
    m_bitBtnSave->setToolTip(tr("Сохранить таблицу"));
    m_bitBtnSave->setEnabled(false);
    m_bitBtnOpen = pictureButton(m_panel1, u"BitBtnOpen"_s, tr("Сравнить"), u"buttons/compare.svg", "BUTTON_BIG",
                                 {106, 48, 96, 37});
    m_bitBtnOpen->setToolTip(tr("Сравнить эти значения с предыдущими"));
    m_bitBtnOpen->setEnabled(false);
    m_bitBtnExp =
        pictureButton(m_panel1, u"BitBtnExp"_s, tr("Экспорт"), u"buttons/export.svg", "BUTTON_BIG", {208, 47, 96, 37});
    m_bitBtnExp->setToolTip(tr("Экспортировать в файл"));
    m_bitBtnExp->setEnabled(false);
    connect(m_bitBtnSave, &QPushButton::clicked, this, handler([this] { BitBtnSaveClick(); }));
    connect(m_bitBtnOpen, &QPushButton::clicked, this, handler([this] { BitBtnOpenClick(); }));
    connect(m_bitBtnExp, &QPushButton::clicked, this, handler([this] { BitBtnExpClick(); }));
    placed(new Bevel(Bevel::Edge::Left, m_panel1), u"Bevel3"_s, {310, 6, 5, 80});

    m_labelChannels = label(m_panel1, u"LabelChannels"_s, QString(), LabelChannelsGeometry);
    m_labelChannels->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // "3 708 каналов, 412 на ваших языках" takes two lines beside the check button.
    m_labelChannels->setWordWrap(true);
    // Above the Compare and Export buttons, in the strip the panel leaves free beside the counts:
    // every satellite's base against a fresh chart in one go.
    m_bitBtnWatch = pictureButton(m_panel1, u"BitBtnWatch"_s, tr("Проверить базы"), u"buttons/watch.svg", "BUTTON_BIG",
                                  {156, 6, 148, 37});
    m_bitBtnWatch->setToolTip(tr("Что изменилось на спутниках, чьи базы сохранены"));
    connect(m_bitBtnWatch, &QPushButton::clicked, this, handler([this] { BitBtnWatchClick(); }));
    auto* history = placed(new QToolButton(m_panel1), u"BitBtnHistory"_s, HistoryButtonGeometry);
    history->setText(tr("История"));
    history->setToolTip(tr("Как менялись каналы спутника: график и события"));
    history->setIcon(pictureIcon(u"buttons/history.svg"));
    history->setIconSize(HistoryPictureSize);
    history->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    history->setProperty(theme::SectionProperty, u"BUTTON"_s);
    history->setEnabled(false);
    m_bitBtnHistory = history;
    connect(history, &QToolButton::clicked, this, handler([this] { BitBtnHistoryClick(); }));

    m_button1 = placed(new QPushButton(u"Button1"_s, m_panel1), u"Button1"_s, {240, 0, 75, 25});
    m_button1->setProperty(theme::SectionProperty, u"BUTTON"_s);
    m_button1->hide();

    m_sPanel1 = placed(new QLabel(u"sPanel1"_s, m_panel1), u"sPanel1"_s, {315, 0, BannerWidth, Panel1Height});
    m_sPanel1->setAlignment(Qt::AlignCenter);
    m_sPanel1->setProperty(theme::SectionProperty, u"CHECKBOX"_s);
    m_sPanel1->setAutoFillBackground(true);
    m_sPanel1->hide();
    // The web engine ends the whole process when it is started by the superuser, and a build
    // may have none. Either way the banner keeps its still picture.
    Banner::BrowserFactorySource browsers;
    if (!m_config.runsAsRoot && m_config.webEngine)
        browsers = [plugin = m_config.bannerPlugin]() -> BannerBrowserFactory& {
            return loadBannerBrowserFactory(plugin);
        };
    m_banner = new Banner(m_sPanel1, new BannerStill(m_sPanel1), m_config.sites.bannerPage, std::move(browsers), this);
    connect(m_button1, &QPushButton::clicked, m_banner, handler([this] { m_banner->Button1Click(); }));

    group->installEventFilter(this);
}

void MainF::setFocusOrder()
{
    const QList<QWidget*> order = {m_listViewNew, m_bitBtnSave,  m_bitBtnOpen,  m_bitBtnExp,        m_cmbBoxURL,
                                   m_checkBoxRus, m_checkBoxUkr, m_checkBoxBel, m_checkBoxOth,      m_editOther,
                                   m_bitBtnGo,    m_checkBoxNTV, m_checkBoxTri, m_checkBoxFilterON, m_sComboBoxColor};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // Last, so that Tab goes through the designed controls as it always has.
    setTabOrder(m_sComboBoxColor, m_bitBtnWatch);
    setTabOrder(m_bitBtnWatch, m_bitBtnHistory);
}

void MainF::keepHintsWhileResting()
{
    const int duration = int(m_config.hints.hidePause.count());
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->toolTip().isEmpty())
            widget->setToolTipDuration(duration);
    }
}

void MainF::FormCreate()
{
    const StoredSettings stored = m_config.storedSettings(m_outer->current());
    m_storedSites = stored.sites;
    m_outer->apply(stored.placement, stored.placeStored);

    const LanguageSettings& languages = stored.languages;
    m_checkBoxRus->setChecked(languages.rus);
    m_checkBoxUkr->setChecked(languages.ukr);
    m_checkBoxBel->setChecked(languages.bel);
    m_checkBoxOth->setChecked(languages.oth);
    // Typing stops at three characters; a longer stored code is cut the same way.
    m_editOther->setText(languages.otherText.left(OtherLanguageLength));
}

void MainF::FormDestroy()
{
    if (m_settingsWritten)
        return;
    m_settingsWritten = true;
    StoredSettings settings;
    settings.placement = m_outer->current();
    settings.languages = {m_checkBoxRus->isChecked(), m_checkBoxUkr->isChecked(), m_checkBoxBel->isChecked(),
                          m_checkBoxOth->isChecked(), m_editOther->text()};
    settings.sites = m_storedSites;
    try {
        SettingsFile(m_config.settingsPath()).write(settings);
    } catch (const std::exception& error) {
        reportError(m_messages, error);
    }
}

void MainF::prepareScan()
{
    m_network = new QNetworkAccessManager(this);
    m_chartParser = std::make_unique<ChartParser>(*m_channelTable, *this, m_config.layouts);
    connect(m_chartParser.get(), &ChartParser::progressRangeChanged, m_progressBarReadCash, [this](int rows) {
        // A range of 0 to 0 turns the bar into a busy indicator; a page without rows shows it empty.
        m_progressBarReadCash->setRange(0, std::max(rows, 1));
    });
    connect(m_chartParser.get(), &ChartParser::progressChanged, m_progressBarReadCash, &QProgressBar::setValue);
    m_scanHold =
        std::make_unique<ScanHold>(ScanHold::Controls{m_cmbBoxURL, m_checkBoxFilterON, m_checkBoxNTV, m_checkBoxTri,
                                                      m_bitBtnSave, m_bitBtnOpen, m_bitBtnExp, m_bitBtnWatch});
    connect(m_chartParser.get(), &ChartParser::rowAppended, this, [this] { m_scanHold->rowAppended(); });
    m_formLoadURL = std::make_unique<FormLoadURL>(*this, m_pages);
}

void MainF::BitBtnGoClick()
{
    if (m_scan && m_scan->isRunning())
        return;
    m_groupBoxTabl->setTitle(m_cmbBoxURL->currentText());
    // Before anything is requested, the banner page included.
    if (const std::optional<ScanRefusal> refusal = scanRefusal(*this, m_config.sites, m_config.settingsPath())) {
        scanMessages::showRefusal(m_messages, *refusal);
        return;
    }
    m_bitBtnGo->setEnabled(false);
    m_button1->click();
    const int entry = m_cmbBoxURL->currentIndex();
    if (entry == 0) {
        m_bitBtnGo->setEnabled(true);
        return;
    }

    PageUrls pageUrls;
    pageUrls[0] = chartAddress(m_config.sites.chartSite, entry);
    m_scanAddress = pageUrls[0];
    ScanOptions options;
    options.download = chartDownloadOptions(m_config);
    options.downloadPause = m_config.downloadPause;
    // A page the site has not changed since the last scan kept it is read from there.
    options.pageMemory = &m_pageMemory;
    m_scan = std::make_unique<ScanJob>(*m_network, *m_chartParser, *m_channelTable, m_pages, m_config.programFolder,
                                       options, m_formLoadURL.get());
    connect(m_scan.get(), &ScanJob::downloadSettled, m_formLoadURL.get(), &FormLoadURL::settle);
    connect(m_scan.get(), &ScanJob::failed, this,
            handler([this](ScanJob::Failure failure, const QString& reason) { onScanFailed(failure, reason); }));
    connect(m_scan.get(), &ScanJob::counted, m_labelChannels, [this](const ChartCounts& counts) {
        m_scanCounts = counts;
        showCounts(counts);
    });
    connect(m_scan.get(), &ScanJob::finished, this, handler([this](bool succeeded) { onScanFinished(succeeded); }));
    m_labelChannels->clear();
    m_scanCounts = {};
    m_scanHold->begin();
    m_scan->start(pageUrls);
}

void MainF::onScanFailed(ScanJob::Failure failure, const QString& reason)
{
    if (failure == ScanJob::Failure::Download) {
        setEnabled(true);
        // A site that asks to wait says until when: the user is told when to try again.
        QString message = scanMessages::downloadFailed(m_scanAddress.toDisplayString(), reason);
        if (const std::optional<std::chrono::seconds> wait = m_scan->lastDownload().retryAfter)
            message += u"\r\r"_s + scanMessages::tryAgainAfter(QDateTime::currentDateTime().addSecs(wait->count()));
        m_messages.error(message);
    } else if (failure == ScanJob::Failure::TooLarge) {
        setEnabled(true);
        m_messages.error(scanMessages::pageTooLarge(m_scanAddress.toDisplayString(), MaxPageBytes));
    } else if (failure == ScanJob::Failure::NotAChart) {
        m_messages.error(notAChartMessage(m_chartParser->pageChoice(), reason, m_config.programFolder));
    } else {
        m_messages.error(withFullStop(reason));
    }
}

void MainF::openSavedPage()
{
    if (m_scan && m_scan->isRunning())
        return;
    const QString path = m_chooseSavedPage ? m_chooseSavedPage()
                                           : QFileDialog::getOpenFileName(this, tr("Открыть сохранённую страницу"),
                                                                          QString(), tr("Страницы (*.html *.htm);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    m_groupBoxTabl->setTitle(m_cmbBoxURL->currentText());
    if (const std::optional<ScanRefusal> refusal = scanRefusal(*this, m_config.sites, m_config.settingsPath())) {
        scanMessages::showRefusal(m_messages, *refusal);
        return;
    }
    QFile file(path);
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.error(tr("Не удалось открыть страницу %1: %2.").arg(where, file.errorString()));
        return;
    }
    const QByteArray page = file.readAll();
    file.close();
    m_channelTable->clear();
    m_labelChannels->clear();
    m_scanHold->begin();
    m_chartParser->reset();
    m_channelTable->beginBatch();
    ParseChartPage(*m_chartParser, page);
    m_channelTable->endBatch();
    const ChartCounts counts = m_chartParser->pageCounts();
    m_chartParser->endPage();
    m_progressBarReadCash->setValue(0);
    if (!counts.isChart()) {
        m_scanHold->end(false);
        m_messages.error(notAChartMessage(m_chartParser->pageChoice(), where, m_config.programFolder));
        return;
    }
    showCounts(counts);
    ListViewNewColumnClick(ChannelTableModel::TransponderColumn);
    m_scanHold->end(true);
}

// The channels and, when some rows could not be read, how many, with the reasons in the tooltip.
void MainF::showCounts(const ChartCounts& counts)
{
    QString text = scanMessages::channelCounts(counts.channelRows, counts.channelsKept);
    if (const QString notRead = rowsNotReadText(counts); !notRead.isEmpty())
        text += u", "_s + notRead;
    m_labelChannels->setText(text);
    m_labelChannels->setToolTip(counts.notRead.reasons().join(u'\n'));
}

void MainF::onScanFinished(bool succeeded)
{
    m_progressBarReadCash->setValue(0);
    if (succeeded) {
        // Kept for the next scan's "not modified"; a page that cannot be kept costs only a
        // whole download next time, so it is not worth a box.
        m_scan->keepPages(m_pageMemory);
        m_baseCommands->scanned();
        ListViewNewColumnClick(ChannelTableModel::TransponderColumn);
        m_history->record(scanRun(satelliteTable().at(std::size_t(m_cmbBoxURL->currentIndex())), *this, m_scanCounts,
                                  *m_channelTable, QDateTime::currentDateTime()));
    }
    m_bitBtnGo->setEnabled(true);
    m_scanHold->end(succeeded);
}

bool MainF::isTicked(Language language) const
{
    switch (language) {
    case Language::Rus:
        return m_checkBoxRus->isChecked();
    case Language::Ukr:
        return m_checkBoxUkr->isChecked();
    case Language::Bel:
        return m_checkBoxBel->isChecked();
    case Language::Other:
        return m_checkBoxOth->isChecked();
    }
    return false;
}

QString MainF::otherCode() const
{
    return m_editOther->text();
}

void MainF::CheckBoxOthClick()
{
    const bool ticked = m_checkBoxOth->isChecked();
    theme::setOwnBackground(*m_editOther, ticked ? theme::editBackground() : theme::formBackground());
    m_editOther->setEnabled(ticked);
}

void MainF::sComboBoxColorChange()
{
    m_listViewNew->setBackground(ChannelTableView::Background(m_sComboBoxColor->currentIndex()));
}

void MainF::ListViewNewColumnClick(int column)
{
    m_channelTable->sortByColumn(column);
}

void MainF::LabelURLMouseEnter()
{
    QFont font = m_labelURL->font();
    font.setUnderline(true);
    m_labelURL->setFont(font);
}

void MainF::LabelURLMouseLeave()
{
    QFont font = m_labelURL->font();
    font.setUnderline(false);
    m_labelURL->setFont(font);
}

void MainF::LabelURLClick()
{
    openSite(m_config.sites.makersSite);
}

void MainF::Image1Click()
{
    openSite(m_config.sites.makersSite);
}

void MainF::Image5Click()
{
    openSite(m_config.sites.chartHome);
}

void MainF::openSite(const QUrl& address)
{
    if (isWebAddress(address))
        m_opener.open(address);
}

bool MainF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_labelURL) {
        switch (event->type()) {
        case QEvent::Enter:
            LabelURLMouseEnter();
            break;
        case QEvent::Leave:
            LabelURLMouseLeave();
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_labelURL->rect().contains(mouse->position().toPoint()))
                handler([this] { LabelURLClick(); })();
            break;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::Resize) {
        if (watched == m_groupBox1)
            keepBottomControlsInPlace();
        else if (watched == m_groupBoxTabl)
            fillTableGroup();
        else if (watched == m_panel1)
            keepBannerAtRightEnd();
    }
    return QWidget::eventFilter(watched, event);
}

void MainF::closeEvent(QCloseEvent* event)
{
    // A scan still running ends here, with its download and the progress window, so that
    // nothing of it outlives the window the program ends with.
    m_scan.reset();
    m_formLoadURL->settle();
    FormDestroy();
    QWidget::closeEvent(event);
}

void MainF::keepBottomControlsInPlace()
{
    const int height = m_groupBox1->height();
    for (auto [control, designedTop] : {std::pair<QWidget*, int>{m_bevel4, Bevel4Top},
                                        {m_progressBarReadCash, ProgressBarTop},
                                        {m_bitBtnGo, ScanButtonTop}})
        control->move(control->x(), height - (DesignedColumnHeight - designedTop));
}

void MainF::fillTableGroup()
{
    // Placed by hand rather than by a layout: the group's own margins depend on the style,
    // and the bottom strip has to be exactly as wide as designed for the banner to fit.
    const QRect inside =
        m_groupBoxTabl->rect().adjusted(TableGroupMargin, TableGroupTop, -TableGroupMargin, -TableGroupMargin);
    m_panel1->setGeometry(inside.left(), inside.bottom() + 1 - Panel1Height, inside.width(), Panel1Height);
    m_listViewNew->setGeometry(inside.left(), inside.top(), inside.width(), inside.height() - Panel1Height);
}

void MainF::keepBannerAtRightEnd()
{
    m_sPanel1->move(m_panel1->width() - BannerWidth, 0);
}

void MainF::BitBtnSaveClick()
{
    m_baseCommands->save();
}

// The table then shows a stored base, which the last scan's counts do not describe.
void MainF::CmbBoxURLChange()
{
    m_labelChannels->clear();
    m_baseCommands->load();
}

void MainF::CheckBoxFilterONClick()
{
    m_labelChannels->clear();
    m_baseCommands->switchFilter();
}

void MainF::CheckBoxNTVClick()
{
    m_labelChannels->clear();
    m_baseCommands->load();
}

void MainF::CheckBoxTriClick()
{
    m_labelChannels->clear();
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
    // Made at the first click: most sessions never open it, and the window starts faster without.
    if (!m_formWatch) {
        m_formWatch = std::make_unique<ChangeWatchWindow>(*m_network, *this, m_config, m_messages, this);
        connect(m_formWatch.get(), &ChangeWatchWindow::satelliteChecked, this, [this](const SatelliteCheck& check) {
            recordCheck(*m_history, check, QDateTime::currentDateTime());
        });
        connect(m_formWatch.get(), &ChangeWatchWindow::runningChanged, this, [this](bool running) {
            m_bitBtnGo->setEnabled(!running);
            m_bitBtnWatch->setEnabled(!running);
        });
    }
    m_formWatch->checkSavedBases();
}

void MainF::setHistorySource(const HistorySource* source)
{
    if (!m_historyWindow)
        m_historyWindow = std::make_unique<HistoryOpener>(m_messages, m_config.hints, m_config.programFolder, *this);
    m_historyWindow->setSource(source);
    m_bitBtnHistory->setEnabled(source != nullptr);
}

void MainF::BitBtnHistoryClick()
{
    if (!m_historyWindow)
        return;
    const auto& satellites = satelliteTable();
    const int entry = m_cmbBoxURL->currentIndex();
    m_historyWindow->open(entry >= 0 && entry < int(satellites.size()) ? satellites.at(std::size_t(entry)).position : -1);
}

} // namespace veltro
