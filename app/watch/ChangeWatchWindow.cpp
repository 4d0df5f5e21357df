/*
 * Checks the satellites that have a saved base against the chart site and shows what has changed.
 * checkSavedBases() starts the CheckRun, whose signals add one line per satellite to m_summary;
 * selecting a line fills the lower table through showChangesOf(). m_summary is the state the rest
 * works from: progress, the closing counts, saving and the CSV export all read its checks. A run
 * ends through onFinished() or cancelCheck(), which both go on to endRun(), and updateButtons()
 * then opens saving and export.
 */
#include "app/watch/ChangeWatchWindow.h"

#include "app/settings/SiteSettings.h"

#include "app/SiteRequests.h"
#include "app/kit/ChannelTableView.h"
#include "app/kit/PictureIcon.h"
#include "app/kit/ScanMessages.h"
#include "app/kit/Theme.h"
#include "app/kit/WindowParts.h"
#include "app/kit/WindowPlace.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/MessageBoxes.h"
#include "app/watch/ChangeRows.h"
#include "app/watch/WatchSummaryModel.h"
#include "bases/BaseMessages.h"
#include "scan/LanguageFilter.h"
#include "table/ChannelTableModel.h"
#include "watch/CheckResults.h"
#include "watch/CheckRun.h"
#include "watch/ReportText.h"
#include "watch/WatchedSatellites.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr QSize DesignedSize{780, 560};
constexpr int ProgressWidth = 180;

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& text, const QString& hint,
                           QStringView picture)
{
    auto* result = textButton(parent, name, text, hint);
    result->setIcon(pictureIcon(picture));
    result->setIconSize(QSize(32, 32));
    result->setProperty(theme::SectionProperty, u"BUTTON_BIG"_s);
    return result;
}

QGroupBox* group(QWidget* parent, const QString& name, const QString& title, QWidget* content)
{
    auto* result = new QGroupBox(title, parent);
    result->setObjectName(name);
    result->setProperty(theme::SectionProperty, u"GROUPBOX"_s);
    auto* layout = new QVBoxLayout(result);
    layout->setContentsMargins(4, 4, 4, 4);
    // The layout makes the content a child of the box, whichever parent it was created with.
    layout->addWidget(content);
    return result;
}

} // namespace

// Wraps a slot so that an exception ends in an error box instead of leaving Qt's event handling.
// The return type is deduced, so this definition has to stand above its first use.
template <typename F> auto ChangeWatchWindow::handler(F&& function)
{
    return guarded(m_messages, std::forward<F>(function));
}

ChangeWatchWindow::ChangeWatchWindow(QNetworkAccessManager& network, const LanguageChoice& languages,
                                     const AppConfig& config, MessageBoxes& messages, Clock clock,
                                     const QWidget* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), m_config(config), m_messages(messages), m_languages(languages),
      m_mainWindow(mainWindow)
{
    setObjectName(u"FormWatch"_s);
    setWindowTitle(tr("Изменения на спутниках"));
    setFont(theme::windowFont());
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(DesignedSize);

    CheckOptions options = checkOptionsOf(m_config);
    // The caller's clock replaces whatever clock the configuration's options hold, and has to be
    // set before the run is built from them.
    options.clock = std::move(clock);
    m_run = new CheckRun(network, m_config.programFolder, m_config.sites.chartSite, options, this);
    connect(m_run, &CheckRun::satelliteStarted, this, &ChangeWatchWindow::onSatelliteStarted);
    connect(m_run, &CheckRun::satelliteChecked, this, &ChangeWatchWindow::onSatelliteChecked);
    // Slots run in the order they were connected, so onSatelliteChecked() has already added the
    // line when the window passes the signal on.
    connect(m_run, &CheckRun::satelliteChecked, this, &ChangeWatchWindow::satelliteChecked);
    connect(m_run, &CheckRun::finished, this, &ChangeWatchWindow::onFinished);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(buildSatelliteGroup());
    splitter->addWidget(buildRowsGroup());
    // Neither half can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildStatusRow());
    layout->addWidget(splitter, 1);
    layout->addWidget(buildButtonRow());
    // Hints stay while the mouse rests, as in the main window.
    for (QWidget* widget : findChildren<QWidget*>()) {
        // This loop has to follow the building of the parts, since findChildren() finds just the
        // widgets that exist by then.
        if (!widget->toolTip().isEmpty())
            widget->setToolTipDuration(int(m_config.hints.hidePause.count()));
    }
    // Needs the run, the summary model and the buttons of both rows, so it comes after all of them
    // have been created.
    updateButtons();
}

// The run goes first, before the models whose lines it would still add.
ChangeWatchWindow::~ChangeWatchWindow()
{
    // Left to the parent, the run would be deleted in ~QWidget(), when this class's own members
    // are already gone.
    delete m_run;
}

QWidget* ChangeWatchWindow::buildStatusRow()
{
    auto* row = new QWidget(this);
    m_status = new QLabel(row);
    m_status->setObjectName(u"LabelWatchStatus"_s);
    m_progress = new QProgressBar(row);
    m_progress->setObjectName(u"ProgressBarWatch"_s);
    m_progress->setProperty(theme::SectionProperty, u"GAUGE"_s);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(ProgressWidth);
    // An empty bar until the first check. A range of 0 to 0 would make Qt show a busy indicator
    // instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_cancel = textButton(row, u"BtnWatchCancel"_s, tr("Отменить"), tr("Прервать проверку"));
    connect(m_cancel, &QPushButton::clicked, this, handler([this] { cancelCheck(); }));

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(m_status, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel);
    return row;
}

QGroupBox* ChangeWatchWindow::buildSatelliteGroup()
{
    m_summary = new WatchSummaryModel(this);
    connect(m_summary, &WatchSummaryModel::tickedChanged, this, [this] { updateButtons(); });

    m_satellites = lineList(this, u"ListViewWatch"_s, *m_summary,
                            {{WatchSummaryModel::SatelliteColumn, 190},
                             {WatchSummaryModel::BaseDateColumn, 80},
                             {WatchSummaryModel::NewColumn, 60},
                             {WatchSummaryModel::GoneColumn, 60},
                             {WatchSummaryModel::MovedColumn, 80}});
    // The selection model exists only once the list has its model. Giving the list another model
    // would bring a new selection model and lose this connection. A line number of -1 stands for
    // no selection and empties the lower half.
    connect(m_satellites->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showChangesOf(current.isValid() ? current.row() : -1); });
    return group(this, u"GroupBoxWatchSatellites"_s, tr("Спутники"), m_satellites);
}

// The group is kept in m_rowsGroup because start() and showChangesOf() change its title
// afterwards.
QGroupBox* ChangeWatchWindow::buildRowsGroup()
{
    m_changes = new ChannelTableModel(this);
    auto* content = new QWidget(this);
    // The selected line in full, wrapped: a reason for a failure can be longer than its column.
    m_summaryLine = new QLabel(content);
    m_summaryLine->setObjectName(u"LabelWatchSummary"_s);
    m_summaryLine->setWordWrap(true);
    // Lets the user copy the reason for a failure.
    m_summaryLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_rows = markedRowsTable(content, u"ListViewWatchRows"_s, *m_changes);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summaryLine);
    layout->addWidget(m_rows, 1);
    m_rowsGroup = group(this, u"GroupBoxWatchRows"_s, tr("Изменения"), content);
    return m_rowsGroup;
}

QWidget* ChangeWatchWindow::buildButtonRow()
{
    auto* row = new QWidget(this);
    m_save = pictureButton(row, u"BtnWatchSave"_s, tr("Сохранить как новые базы"),
                           tr("Сохранить сканированные таблицы отмеченных спутников как их новые базы"),
                           u"buttons/save.svg");
    m_export = pictureButton(row, u"BtnWatchExport"_s, tr("Экспорт отчёта"), tr("Записать весь отчёт в файл CSV"),
                             u"buttons/export.svg");
    auto* close = textButton(row, u"BtnWatchClose"_s, tr("Закрыть"), QString());
    // Saving and export write files and can throw, so both go through handler().
    connect(m_save, &QPushButton::clicked, this, handler([this] { saveTickedAsBases(); }));
    connect(m_export, &QPushButton::clicked, this, handler([this] { exportReport(); }));
    // Goes through closeEvent(), which cancels a check still running.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(m_save);
    layout->addWidget(m_export);
    layout->addStretch(1);
    layout->addWidget(close);
    return row;
}

// Asks the run itself; the window keeps no flag of its own that could fall out of step.
bool ChangeWatchWindow::isRunning() const
{
    return m_run->isRunning();
}

// Each refusal returns before the window is placed or shown, so a check that cannot start leaves
// the window and its earlier results as they were.
void ChangeWatchWindow::checkSavedBases()
{
    // A second request during a check just brings the window forward; the run and its lines go on
    // undisturbed.
    if (isRunning()) {
        show();
        raise();
        return;
    }
    // Taken once: boxes ticked while the check runs are for the next one.
    const LanguageSnapshot languages(m_languages);
    // As a scan does: nothing is requested without a language or of a chart site that is not set.
    if (const std::optional<ScanRefusal> refusal = scanRefusal(languages, m_config.sites, m_config.settingsPath())) {
        scanMessages::showRefusal(m_messages, *refusal);
        return;
    }
    const QList<Satellite> satellites = satellitesWithBase(m_config.programFolder);
    if (satellites.isEmpty()) {
        m_messages.information(tr("Нет ни одной сохранённой базы спутника.\rСначала отсканируйте спутник и "
                                  "сохраните таблицу."));
        return;
    }
    // Placed before it is shown, so that it does not appear in one spot and jump to another.
    placeOnMainWindow();
    show();
    raise();
    activateWindow();
    start(satellites, languages);
}

void ChangeWatchWindow::start(const QList<Satellite>& satellites, const LanguageSnapshot& languages)
{
    // The old lines have to go before the run starts: its results are appended to m_summary, and
    // the progress is the number of lines there.
    m_summary->clear();
    m_changes->clear();
    m_rowsGroup->setTitle(tr("Изменения"));
    m_summaryLine->clear();
    m_satelliteCount = int(satellites.size());
    // One step per satellite: 12 satellites give a range of 0 to 12. The caller has turned an
    // empty list away, so this does not become the busy range of 0 to 0.
    m_progress->setRange(0, m_satelliteCount);
    m_progress->setValue(0);
    m_run->start(satellites, languages);
    Q_EMIT runningChanged(true);
    // Has to follow the start of the run, because the buttons are set by what isRunning() says.
    updateButtons();
}

void ChangeWatchWindow::onSatelliteStarted(int number, int count, const QString& name)
{
    m_status->setText(tr("Проверяется %1 (%2/%3)").arg(name).arg(number).arg(count));
}

void ChangeWatchWindow::onSatelliteChecked(const SatelliteCheck& check)
{
    m_summary->append(check);
    // Counted from the lines, so failed checks move the bar too.
    m_progress->setValue(int(m_summary->checks().size()));
    // The first result is selected for the user, which fills the lower table through the
    // selection's signal. Once a line is current, later results leave the selection alone.
    if (!m_satellites->currentIndex().isValid())
        m_satellites->setCurrentIndex(m_summary->index(0, WatchSummaryModel::SatelliteColumn));
    updateButtons();
}

void ChangeWatchWindow::onFinished()
{
    const QList<SatelliteCheck>& checks = m_summary->checks();
    // A failed check is not counted as changed whatever its report holds, so the two counts do not
    // overlap: of 10 checks with 3 changed and 1 failed, 6 are unchanged.
    const auto changed = std::count_if(checks.begin(), checks.end(), [](const SatelliteCheck& check) {
        return check.succeeded() && check.report.hasChanges();
    });
    const auto failed =
        std::count_if(checks.begin(), checks.end(), [](const SatelliteCheck& check) { return !check.succeeded(); });
    // Comes before the warning below, which waits for the user: the status and the buttons are
    // already up to date behind the box.
    endRun(tr("Проверено спутников: %1. С изменениями: %2, не проверено: %3.")
               .arg(checks.size())
               .arg(changed)
               .arg(failed));
    // Said before anyone acts on the lines: a site that sent half a page is not the satellite.
    QStringList untrusted;
    for (const SatelliteCheck& check : checks) {
        // Failed checks are left out here, as the status line already counts them as not checked.
        if (check.succeeded() && !check.trusted())
            untrusted.append(check.satellite.name + u": "_s + check.distrust);
    }
    if (!untrusted.isEmpty())
        m_messages.warning(untrustedWarning(untrusted));
}

// Does nothing when no check is running, so closeEvent() can call it every time. The lines
// received so far stay in the summary and can still be saved or exported.
void ChangeWatchWindow::cancelCheck()
{
    if (!isRunning())
        return;
    // The run is stopped before endRun(), which sets the buttons by the run's state.
    m_run->cancel();
    endRun(tr("Проверка отменена: проверено %1 из %2.").arg(m_summary->checks().size()).arg(m_satelliteCount));
}

// The common end of a finished and a cancelled check. The run must have stopped by now, since
// updateButtons() asks it.
void ChangeWatchWindow::endRun(const QString& status)
{
    m_status->setText(status);
    Q_EMIT runningChanged(false);
    updateButtons();
}

void ChangeWatchWindow::showChangesOf(int line)
{
    m_changes->clear();
    // Covers both -1, sent when no line is selected, and a number past the last line.
    if (line < 0 || line >= m_summary->rowCount()) {
        m_rowsGroup->setTitle(tr("Изменения"));
        m_summaryLine->clear();
        return;
    }
    const SatelliteCheck& check = m_summary->check(line);
    m_rowsGroup->setTitle(tr("Изменения: %1").arg(check.satellite.name));
    m_summaryLine->setText(checkSummary(check));
    m_changes->beginBatch();
    // changeRows() returns a list of its own that lives as long as the loop, so its rows can be
    // moved out without touching the stored check.
    for (ChannelRow& row : changeRows(check.report))
        m_changes->appendRow(std::move(row));
    m_changes->endBatch();
}

// Asks first about pages that are not trusted, then about the replacement itself, and writes
// nothing until both are agreed to. Each base is then saved separately and the outcomes are
// collected for at most two closing boxes.
void ChangeWatchWindow::saveTickedAsBases()
{
    // The line numbers are copied here, so unticking the saved lines below does not disturb the
    // loop.
    const QList<int> lines = m_summary->tickedRows();
    if (lines.isEmpty() || isRunning())
        return;
    QStringList names;
    QStringList untrusted;
    for (int line : lines) {
        const SatelliteCheck& check = m_summary->check(line);
        names.append(check.satellite.name);
        if (!check.trusted())
            untrusted.append(check.satellite.name + u": "_s + check.distrust);
    }
    // A page not trusted replaces a base only when the user has been told so, and agrees.
    if (!untrusted.isEmpty() &&
        !m_messages.confirm(untrustedWarning(untrusted) + u"\r\r"_s + tr("Всё равно заменить их базы?")))
        return;
    // Asked even after a Yes to the first question, and with the names of all ticked satellites,
    // trusted or not.
    if (!m_messages.confirm(tr("Заменить базы этих спутников сканированными таблицами?\r%1").arg(names.join(u'\r'))))
        return;

    // Each base on its own: one that cannot be written keeps its old file and does not stop
    // the others.
    QStringList saved;
    QStringList failures;
    for (int line : lines) {
        const SatelliteCheck& check = m_summary->check(line);
        try {
            saveScannedAsBase(m_config.programFolder, check, m_config.saveDate());
            saved.append(check.satellite.name);
            // Reached only when saving did not throw: a line that failed stays ticked and can be
            // tried again with the same button.
            m_summary->untick(line);
        } catch (const std::exception& error) {
            failures.append(tr("%1: база не заменена, прежняя осталась.\r%2")
                                .arg(check.satellite.name, withFullStop(QString::fromUtf8(error.what()))));
        }
    }
    // Both boxes can follow one another: if one of three bases cannot be written, the error names
    // that one and the information box the other two.
    if (!failures.isEmpty())
        m_messages.error(failures.join(u"\r\r"_s));
    if (!saved.isEmpty())
        m_messages.information(tr("Сохранены новые базы:\r%1").arg(saved.join(u'\r')));
}

// Used after a check and again before saving. The callers build each line as the satellite's name,
// a colon and the reason for the distrust.
QString ChangeWatchWindow::untrustedWarning(const QStringList& lines)
{
    return tr("Страницам этих спутников нельзя верить без проверки: возможно, сайт прислал их не целиком. "
              "Базы и история не изменены.\r%1")
        .arg(lines.join(u'\r'));
}

void ChangeWatchWindow::exportReport()
{
    // No separator is put between the two parts, so the folder or the file name has to bring it.
    const QString path = m_config.programFolder + ReportFileName;
    // Writes all lines, ticked or not. If it throws, the message below is skipped and the button's
    // handler() shows the error.
    writeReportCsv(path, m_summary->checks());
    m_messages.information(fileCreatedMessage(QDir::toNativeSeparators(path)));
}

// Has to be called after each change to the run, the lines or the ticks. After a check cancelled
// with 3 lines and none ticked, Cancel and Save are disabled and Export is enabled.
void ChangeWatchWindow::updateButtons()
{
    const bool running = isRunning();
    m_cancel->setEnabled(running);
    m_save->setEnabled(!running && m_summary->anyTicked());
    m_export->setEnabled(!running && m_summary->rowCount() > 0);
}

// Once, at its first showing; afterwards it stays where the user puts it.
void ChangeWatchWindow::placeOnMainWindow()
{
    // Without a main window m_placed stays false, so nothing counts as placed.
    if (m_placed || !m_mainWindow)
        return;
    m_placed = true;
    centreOnWindow(*this, *m_mainWindow);
}

void ChangeWatchWindow::closeEvent(QCloseEvent* event)
{
    // Stops the run and announces its end first, so that no check goes on behind a closed window.
    cancelCheck();
    QWidget::closeEvent(event);
}

} // namespace veltro
