/*
 * Shows one satellite's history: the plot of its runs, its events between two days, and a
 * comparison of those days. A showing or a choice of satellite sets off a chain, spread over turns
 * of the event loop so that the window stays responsive: the plot is made, the satellites are
 * listed, the counts are read, and the events follow in slices of days. m_generation marks the
 * current chain, and raising it makes steps still waiting do nothing. The slice timer is outside
 * that check and has to be stopped separately.
 */
#include "app/history/HistoryWindow.h"

#include "app/history/HistoryEventFilter.h"
#include "app/history/HistoryEventModel.h"
#include "app/history/HistoryPlot.h"
#include "app/history/HistorySource.h"
#include "app/kit/ChannelTableView.h"
#include "app/kit/PictureIcon.h"
#include "app/kit/Theme.h"
#include "app/kit/WindowParts.h"
#include "app/kit/WindowPlace.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/TextsLanguage.h"
#include "bases/BaseMessages.h"
#include "history/EventsCsv.h"
#include "table/ChannelTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;
using history::HistoryEvent;
using history::SatelliteSpan;

namespace {

constexpr QSize DesignedSize{900, 640};
constexpr int SatelliteChooserWidth = 220;
constexpr int FindWidth = 160;
constexpr int PlotHeight = 180;
constexpr int DateEditArrowRoom = 36;
const QString DateFormat = u"dd.MM.yyyy"_s;

QDateEdit* dateEdit(QWidget* parent, const QString& name, const QString& hint)
{
    auto* result = new QDateEdit(parent);
    result->setObjectName(name);
    result->setToolTip(hint);
    result->setDisplayFormat(DateFormat);
    result->setCalendarPopup(true);
    result->setProperty(theme::SectionProperty, u"EDIT"_s);
    // Room for the whole date beside the calendar's arrow, whatever the style's frame.
    result->setMinimumWidth(result->fontMetrics().horizontalAdvance(u"00.00.00000"_s) + DateEditArrowRoom);
    return result;
}

} // namespace

// The return type is deduced from the body, so this has to stand above its uses, and only code in
// this file can call it.
template <typename F> auto HistoryWindow::handler(F&& function)
{
    return guarded(m_messages, std::forward<F>(function));
}

// The step runs only if the generation is still the one it was queued in. A step queued at
// generation 5 does nothing once another choice has made it 6. With the window as the timer's
// context, a step still waiting when the window is destroyed is dropped as well.
template <typename F> void HistoryWindow::nextTurn(F&& step)
{
    QTimer::singleShot(0, this, handler([this, generation = m_generation, step = std::forward<F>(step)]() mutable {
                           if (generation == m_generation)
                               step();
                       }));
}

HistoryWindow::HistoryWindow(const HistorySource& source, MessageBoxes& messages, const HintTiming& hints,
                             const QWidget* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(source), m_messages(messages), m_mainWindow(mainWindow)
{
    setObjectName(u"FormHistory"_s);
    setWindowTitle(tr("История"));
    setFont(theme::windowFont());
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(DesignedSize);

    m_slices = new QTimer(this);
    // A zero interval fires once per turn of the event loop until stopped, so input and painting
    // get their turn between two slices.
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, handler([this] { readNextSlice(); }));

    // The plot comes at the first showing, in a turn of its own: the charts' first plot is the
    // slowest part of the window to make.
    m_plotPlace = new QWidget(this);
    m_plotPlace->setObjectName(u"PanelHistoryPlot"_s);
    m_plotPlace->setMinimumHeight(PlotHeight);
    // A layout made with a parent installs itself on that widget; makePlot adds the plot to it
    // later.
    new QVBoxLayout(m_plotPlace);
    m_plotPlace->layout()->setContentsMargins(0, 0, 0, 0);

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    // The filter row must be built before the tabs: buildTabs connects to m_find and takes the
    // caption of m_compare.
    lowerLayout->addWidget(buildFilterRow());
    lowerLayout->addWidget(buildTabs(), 1);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(u"SplitterHistory"_s);
    splitter->addWidget(m_plotPlace);
    splitter->addWidget(lower);
    splitter->setChildrenCollapsible(false);
    // Height gained by resizing is shared two parts to the plot and three to the lists.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    m_export = textButton(this, u"BtnHistoryExport"_s, tr("Экспорт"),
                          tr("Записать показанные события в файл history.csv"));
    m_export->setIcon(pictureIcon(u"buttons/export.svg"));
    connect(m_export, &QPushButton::clicked, this, handler([this] { exportEvents(); }));
    auto* close = textButton(this, u"BtnHistoryClose"_s, tr("Закрыть"), QString());
    // Closing only hides the window, as it is not set to be deleted on close; it can be shown
    // again with its contents and place.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_export);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildSatelliteRow());
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    // Hints stay while the mouse rests, as in the main window.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
            widget->setToolTipDuration(int(hints.hidePause.count()));
    }
    // No satellite is listed yet, so the controls start disabled.
    updateControls();
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::exportEvents()
{
    if (m_exportPath.isEmpty())
        return;
    QList<history::HistoryEvent> shown;
    shown.reserve(m_filter->rowCount());
    // The rows are taken through the filter, so the file gets the events the find field leaves, in
    // the order shown. mapToSource turns the filter's row into the model's row.
    for (int row = 0; row < m_filter->rowCount(); ++row)
        shown.append(m_events->event(m_filter->mapToSource(m_filter->index(row, 0)).row()));
    history::writeEventsCsv(m_exportPath, m_satellite->currentText(), shown);
    // Told after the writing, so that an exception from the write leaves the message out.
    m_messages.information(fileCreatedMessage(QDir::toNativeSeparators(m_exportPath)));
}

QWidget* HistoryWindow::buildSatelliteRow()
{
    auto* row = new QWidget(this);
    auto* label = new QLabel(tr("Спутник:"), row);
    label->setObjectName(u"LabelHistorySatellite"_s);
    m_satellite = new QComboBox(row);
    m_satellite->setObjectName(u"CmbBoxHistorySatellite"_s);
    m_satellite->setToolTip(tr("Спутники, у которых есть история"));
    m_satellite->setProperty(theme::SectionProperty, u"COMBOBOX"_s);
    m_satellite->setMinimumWidth(SatelliteChooserWidth);
    label->setBuddy(m_satellite);
    // Reached by the user's own choice. listSatellites blocks the box's signals while it refills
    // it, and its callers decide what is loaded.
    connect(m_satellite, &QComboBox::currentIndexChanged, this, handler([this](int entry) { chooseSatellite(entry); }));
    m_span = new QLabel(row);
    m_span->setObjectName(u"LabelHistorySpan"_s);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(label);
    layout->addWidget(m_satellite);
    layout->addWidget(m_span, 1);
    return row;
}

QWidget* HistoryWindow::buildFilterRow()
{
    auto* row = new QWidget(this);
    auto* from = new QLabel(tr("С"), row);
    from->setObjectName(u"LabelHistorySince"_s);
    m_since = dateEdit(row, u"DateEditHistorySince"_s, tr("Первый день"));
    from->setBuddy(m_since);
    auto* to = new QLabel(tr("по"), row);
    to->setObjectName(u"LabelHistoryUntil"_s);
    m_until = dateEdit(row, u"DateEditHistoryUntil"_s, tr("Последний день"));
    to->setBuddy(m_until);
    // Either day restarts the reading of events. Code that sets these days itself blocks the
    // signal first, so that the reading does not start too early.
    for (QDateEdit* edit : {m_since, m_until})
        connect(edit, &QDateEdit::dateChanged, this, handler([this] { startEvents(); }));

    m_find = new QLineEdit(row);
    m_find->setObjectName(u"EditHistoryFind"_s);
    m_find->setPlaceholderText(tr("Найти"));
    m_find->setToolTip(tr("Название, транспондер или язык канала"));
    m_find->setClearButtonEnabled(true);
    m_find->setFixedWidth(FindWidth);
    m_found = new QLabel(row);
    m_found->setObjectName(u"LabelHistoryFound"_s);

    m_compare = textButton(row, u"BtnHistoryCompare"_s, tr("Что изменилось между датами"),
                           tr("Таблица, которую дало бы сравнение карт этих двух дней"));
    m_compare->setIcon(pictureIcon(u"buttons/compare.svg"));
    connect(m_compare, &QPushButton::clicked, this, handler([this] { compareDates(); }));

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 4, 2, 0);
    layout->addWidget(from);
    layout->addWidget(m_since);
    layout->addWidget(to);
    layout->addWidget(m_until);
    layout->addSpacing(12);
    layout->addWidget(m_find);
    layout->addWidget(m_found, 1);
    layout->addWidget(m_compare);
    return row;
}

QTabWidget* HistoryWindow::buildTabs()
{
    m_events = new HistoryEventModel(this);
    m_filter = new HistoryEventFilter(*m_events, this);
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter->setText(text);
        // Counted here as well, since a narrower text only removes rows, and rowsRemoved is not
        // among the signals connected below.
        showCount();
    });
    // Both models are watched: an event the filter hides inserts no row in the filter, yet it
    // changes the total.
    for (QAbstractItemModel* model :
         {static_cast<QAbstractItemModel*>(m_filter), static_cast<QAbstractItemModel*>(m_events)}) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &HistoryWindow::showCount);
        connect(model, &QAbstractItemModel::modelReset, this, &HistoryWindow::showCount);
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"TabHistory"_s);

    m_eventView = lineList(m_tabs, u"ListViewHistoryEvents"_s, *m_filter,
                           {{HistoryEventModel::DateColumn, 80},
                            {HistoryEventModel::EventColumn, 80},
                            {HistoryEventModel::NameColumn, 180},
                            {HistoryEventModel::TransponderColumn, 170},
                            {HistoryEventModel::FormerTransponderColumn, 130},
                            {HistoryEventModel::AudioColumn, 70},
                            {HistoryEventModel::VideoColumn, 70}});
    m_tabs->addTab(m_eventView, tr("События"));

    m_changes = new ChannelTableModel(this);
    auto* changesPage = new QWidget(m_tabs);
    changesPage->setObjectName(u"PageHistoryChanges"_s);
    m_changesLine = new QLabel(changesPage);
    m_changesLine->setObjectName(u"LabelHistoryChanges"_s);
    // The hint quotes the button's own caption, so the two stay alike in any language.
    m_changesLine->setText(tr("Выберите два дня и нажмите «%1».").arg(m_compare->text()));
    m_changeView = markedRowsTable(changesPage, u"ListViewHistoryChanges"_s, *m_changes);
    auto* changesLayout = new QVBoxLayout(changesPage);
    changesLayout->setContentsMargins(2, 2, 2, 2);
    changesLayout->addWidget(m_changesLine);
    changesLayout->addWidget(m_changeView, 1);
    m_tabs->addTab(changesPage, tr("Изменения между датами"));
    return m_tabs;
}

void HistoryWindow::showSatellite(int position)
{
    // Centred at the first showing only; later the window stays where the user left it.
    if (!m_placed && m_mainWindow) {
        m_placed = true;
        centreOnWindow(*this, *m_mainWindow);
    }
    show();
    raise();
    activateWindow();
    // The window is drawn first; the plot is made and the history read from the next turns on.
    ++m_generation;
    // Two turns, one inside the other: the plot appears before the history is first asked for
    // anything. The inner step is queued under the same generation, so a newer showing cancels
    // either.
    nextTurn([this, position] {
        makePlot();
        nextTurn([this, position] { readSatellites(position); });
    });
}

void HistoryWindow::makePlot()
{
    // The plot is made once and kept. chooseSatellite uses m_plot without a test, so this has to
    // run before the first satellite is chosen.
    if (m_plot)
        return;
    m_plot = new HistoryPlot(m_plotPlace);
    m_plot->setObjectName(u"ChartHistory"_s);
    m_plotPlace->layout()->addWidget(m_plot);
}

int HistoryWindow::position() const
{
    const int entry = m_satellite->currentIndex();
    // The box is filled in the order of m_satellites, so one index serves both. -1 stands for no
    // satellite.
    return entry >= 0 && entry < m_satellites.size() ? m_satellites.at(entry).position : -1;
}

bool HistoryWindow::isLoading() const
{
    // The counts come first, then the slices. readCounts sets the flag and starts the timer in one
    // call, so no gap between the two can be seen from the event loop.
    return m_slices->isActive() || !m_countsRead;
}

void HistoryWindow::readSatellites(int position)
{
    // Called directly because listing blocks the box's signal, and because the satellite must be
    // read again even if its entry is unchanged.
    chooseSatellite(listSatellites(position));
}

int HistoryWindow::listSatellites(int position)
{
    m_satellites = m_source.satellites();
    const auto chosen = std::find_if(m_satellites.cbegin(), m_satellites.cend(),
                                     [position](const SatelliteSpan& span) { return span.position == position; });
    // A satellite without history falls back to the first in the list.
    const int entry = chosen == m_satellites.cend() ? 0 : int(chosen - m_satellites.cbegin());
    // Clearing and filling the box would change its current entry and set off chooseSatellite
    // midway.
    const QSignalBlocker quiet(m_satellite);
    m_satellite->clear();
    for (const SatelliteSpan& span : std::as_const(m_satellites))
        m_satellite->addItem(span.satelliteName);
    m_satellite->setCurrentIndex(m_satellites.isEmpty() ? -1 : entry);
    return m_satellite->currentIndex();
}

void HistoryWindow::runRecorded(int position)
{
    // A window not on the screen reads the history afresh when it is shown.
    if (!isVisible() || !m_plot)
        return;
    // The parameter hides the method of the same name, hence this->.
    const int shown = this->position();
    if (shown < 0) { // the history was empty: this is its first satellite
        readSatellites(position);
        return;
    }
    // Taken before listSatellites replaces the spans. With the last run and the end day both on
    // day 10, a run on day 12 moves the end to day 12; an end on day 5 was the user's choice and
    // stays.
    const QDate lastRun = m_satellites.at(m_satellite->currentIndex()).lastRun.date();
    const bool toTheLastRun = m_until->date() >= lastRun;
    // The list is renewed even for a run of another satellite, which may be new to it; the
    // satellite shown stays chosen and its data is left alone.
    const int entry = listSatellites(shown);
    if (position != shown || entry < 0)
        return;
    // Drops a load under way, as chooseSatellite does, but keeps the comparison, the open tab and
    // the first day: only the counts and events are read again.
    ++m_generation;
    m_slices->stop();
    m_countsRead = false;
    const SatelliteSpan& span = m_satellites.at(entry);
    showSpan(span);
    if (toTheLastRun) {
        // The signal would start the events at once; readCounts starts them after the counts.
        const QSignalBlocker quiet(m_until);
        m_until->setDate(span.lastRun.date());
    }
    updateControls();
    nextTurn([this, shown] { readCounts(shown); });
}

void HistoryWindow::chooseSatellite(int entry)
{
    // Both are needed: the new generation cancels queued steps, and stopping the timer ends the
    // slices of the satellite shown before.
    ++m_generation;
    m_slices->stop();
    m_countsRead = false;
    // Emptied at once, so that nothing of the earlier satellite stands under the new name while
    // the reading goes on.
    m_plot->clear();
    m_events->clear();
    m_changes->clear();
    m_tabs->setCurrentIndex(0);
    if (entry < 0 || entry >= m_satellites.size()) {
        m_span->setText(tr("Истории пока нет: она начинается с первого сканирования или проверки баз."));
        // With nothing to read the load counts as finished, and the signal is still sent for those
        // who wait for it.
        m_countsRead = true;
        updateControls();
        Q_EMIT eventsLoaded();
        return;
    }
    const SatelliteSpan& span = m_satellites.at(entry);
    showSpan(span);
    {
        // The whole history at first; the user narrows it.
        const QSignalBlocker quietSince(m_since);
        const QSignalBlocker quietUntil(m_until);
        m_since->setDate(span.firstRun.date());
        m_until->setDate(span.lastRun.date());
    }
    updateControls();
    nextTurn([this, position = span.position] { readCounts(position); });
}

void HistoryWindow::showSpan(const SatelliteSpan& span)
{
    m_span->setText(tr("с %1 по %2, записей: %3")
                        .arg(span.firstRun.date().toString(DateFormat), span.lastRun.date().toString(DateFormat),
                             textsLocale().toString(span.runs)));
}

void HistoryWindow::readCounts(int position)
{
    m_plot->setCounts(m_source.counts(position));
    // The plot is filled before the events begin, and startEvents carries the chain on in the same
    // turn.
    m_countsRead = true;
    startEvents();
}

void HistoryWindow::startEvents()
{
    // Can be called at any moment, also in the middle of a reading: the timer stops, the rows go,
    // and the reading begins again from the first day.
    m_slices->stop();
    m_events->clear();
    m_nextDay = m_since->date();
    m_lastDay = m_until->date();
    // Days in the wrong order give an empty list and end the reading at once.
    if (position() < 0 || m_nextDay > m_lastDay) {
        finishEvents();
        return;
    }
    m_slices->start();
    updateControls();
}

void HistoryWindow::readNextSlice()
{
    // Both ends are included, hence the minus one: slices of 30 days would run from day 1 to 30,
    // then from 31 to 60, with the last one cut at m_lastDay.
    const QDate until = std::min(m_nextDay.addDays(SliceDays - 1), m_lastDay);
    const QList<HistoryEvent> events = m_source.events(position(), m_nextDay, until);
    m_events->append(events);
    // The next slice begins the day after, so no day is read twice and none is left out.
    m_nextDay = until.addDays(1);
    if (m_nextDay > m_lastDay)
        finishEvents();
}

void HistoryWindow::finishEvents()
{
    m_slices->stop();
    // Needed when no event was found: emptying an empty model and appending nothing send no signal
    // that would renew the count.
    showCount();
    updateControls();
    Q_EMIT eventsLoaded();
}

void HistoryWindow::compareDates()
{
    if (position() < 0)
        return;
    // The later field is compared against the earlier one, so a plus marks what is new on the
    // second day.
    const QDate first = m_since->date();
    const QDate second = m_until->date();
    m_changes->clear();
    m_changes->beginBatch();
    // The rows are moved out of the returned list, which lives until the loop ends.
    for (ChannelRow& row : m_source.changesBetween(position(), first, second))
        m_changes->appendRow(std::move(row));
    m_changes->endBatch();

    int appeared = 0;
    int gone = 0;
    for (int row = 0; row < m_changes->count(); ++row) {
        const QString mark = m_changes->mark(row);
        // A comparison adds 1 or 0, so each row goes to one count at most; rows with another mark
        // go to neither.
        appeared += mark == u"+"_s;
        gone += mark == u"-"_s;
    }
    const QString days = tr("%1 против %2").arg(second.toString(DateFormat), first.toString(DateFormat));
    m_changesLine->setText(appeared + gone == 0 ? tr("%1: ничего не изменилось.").arg(days)
                                                : tr("%1: новых %2, ушло %3.").arg(days).arg(appeared).arg(gone));
    m_tabs->setCurrentIndex(1);
}

void HistoryWindow::showCount()
{
    const QLocale numbers = textsLocale();
    const QString all = numbers.toString(m_events->rowCount());
    // With a find text both numbers are shown, such as 12 of 340; otherwise the total alone.
    if (m_filter->isFiltering())
        m_found->setText(tr("%1 из %2").arg(numbers.toString(m_filter->rowCount()), all));
    else
        m_found->setText(tr("Событий: %1").arg(all));
}

void HistoryWindow::updateControls()
{
    // The controls depend on a satellite being chosen, not on the loading, so the days and the
    // find text can be changed while slices still arrive.
    const bool any = position() >= 0;
    for (QWidget* control : std::initializer_list<QWidget*>{m_since, m_until, m_find, m_compare, m_export})
        control->setEnabled(any);
}

} // namespace veltro
