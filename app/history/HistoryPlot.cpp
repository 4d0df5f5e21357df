/*
 * Draws a satellite's run counts as three Qt Charts lines over a shared date axis and a shared
 * count axis. The constructor builds the chart once and leaves it in the empty state; after that
 * setCounts and clear only replace the points and the axis ranges. points and dateLabels read back
 * what the chart holds, so no second copy of the data is kept.
 */
#include "app/history/HistoryPlot.h"

#include "app/history/DateAxis.h"
#include "app/kit/Theme.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// Room above the highest line, so that it does not run along the frame.
constexpr double Headroom = 1.08;
constexpr int DateTicks = 7;
// A run's point where the lines have no other to join it to.
constexpr qreal PointSize = 8.0;

// The chart takes ownership of the line in addSeries. The line must be in the chart before an axis
// can be attached to it, which the constructor does afterwards.
QLineSeries* series(QChart& chart, HistoryPlot::Line line)
{
    auto* result = new QLineSeries(&chart);
    result->setName(HistoryPlot::lineName(line));
    QPen pen(HistoryPlot::lineColour(line));
    pen.setWidthF(2.0);
    result->setPen(pen);
    result->setBrush(HistoryPlot::lineColour(line));
    result->setMarkerSize(PointSize);
    chart.addSeries(result);
    return result;
}

} // namespace

// Plain pointers, none of them owned here: the plot widget owns the view, the view owns the chart,
// and the chart owns the lines and axes.
struct HistoryPlot::Parts
{
    QChartView* view = nullptr;
    QLineSeries* all = nullptr;
    QLineSeries* languages = nullptr;
    QLineSeries* freeToAir = nullptr;
    QDateTimeAxis* dates = nullptr;
    QValueAxis* channels = nullptr;

    QLineSeries* series(Line line) const
    {
        return line == Line::All ? all : line == Line::InLanguages ? languages : freeToAir;
    }
    void setDates(const DateAxis& axis) const
    {
        dates->setFormat(axis.format);
        dates->setTickCount(axis.ticks);
        dates->setRange(axis.first, axis.last);
    }
};

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent), m_parts(std::make_unique<Parts>())
{
    // Made without a parent; the QChartView built below takes ownership of it.
    auto* chart = new QChart();
    // Animations would redraw the whole plot for a second after every choice of satellite.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(theme::windowFont());

    m_parts->all = series(*chart, Line::All);
    m_parts->languages = series(*chart, Line::InLanguages);
    m_parts->freeToAir = series(*chart, Line::FreeToAir);

    m_parts->dates = new QDateTimeAxis(chart);
    m_parts->dates->setLabelsFont(theme::windowFont());
    m_parts->channels = new QValueAxis(chart);
    m_parts->channels->setLabelFormat(u"%d"_s);
    m_parts->channels->setLabelsFont(theme::windowFont());
    m_parts->channels->setMin(0);
    chart->addAxis(m_parts->dates, Qt::AlignBottom);
    chart->addAxis(m_parts->channels, Qt::AlignLeft);
    // attachAxis works only for an axis already added to the chart, so this follows both addAxis
    // calls. Without it the lines would not follow the ranges set on the axes.
    for (QLineSeries* line : {m_parts->all, m_parts->languages, m_parts->freeToAir}) {
        line->attachAxis(m_parts->dates);
        line->attachAxis(m_parts->channels);
    }
    m_parts->view = new QChartView(chart, this);
    m_parts->view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_parts->view);
    clear();
}

HistoryPlot::~HistoryPlot() = default;

QList<QPointF> HistoryPlot::points(Line line) const
{
    return m_parts->series(line)->points();
}

QStringList HistoryPlot::dateLabels() const
{
    const QDateTimeAxis& dates = *m_parts->dates;
    // Worked out from the axis as it stands now, so the labels agree with the last setDates.
    return tickLabels({dates.min(), dates.max(), dates.tickCount(), dates.format()});
}

void HistoryPlot::paintEvent(QPaintEvent* event)
{
    // The chart view, a child widget, does the drawing; the plot itself has nothing to add.
    QWidget::paintEvent(event);
}

void HistoryPlot::setCounts(const QList<history::RunCounts>& counts)
{
    // first() and last() below need at least one run.
    if (counts.isEmpty()) {
        clear();
        return;
    }
    QList<QPointF> all;
    QList<QPointF> languages;
    QList<QPointF> freeToAir;
    all.reserve(counts.size());
    languages.reserve(counts.size());
    freeToAir.reserve(counts.size());
    int highest = 0;
    for (const history::RunCounts& run : counts) {
        const auto x = double(run.at.toMSecsSinceEpoch());
        all.append(QPointF(x, run.allChannels));
        languages.append(QPointF(x, run.inLanguages));
        freeToAir.append(QPointF(x, run.freeToAir));
        // The three lines share one count axis, so its top has to suit the highest point of them
        // all.
        highest = std::max({highest, run.allChannels, run.inLanguages, run.freeToAir});
    }
    // In one go each: appending point by point redraws the line at every point.
    m_parts->all->replace(all);
    m_parts->languages->replace(languages);
    m_parts->freeToAir->replace(freeToAir);
    // The first and last runs give the ends of the axis, which relies on the counts coming oldest
    // first.
    const DateAxis axis = dateAxis(counts.first().at, counts.last().at, DateTicks);
    m_parts->setDates(axis);
    // A line needs two points some way apart; a first run is shown by its points.
    for (QLineSeries* line : {m_parts->all, m_parts->languages, m_parts->freeToAir})
        line->setPointsVisible(axis.widened);
    // A highest count of 100 asks for 0 to 108. With nothing but zeros the top is 1, so that the
    // range does not shrink to nothing. applyNiceNumbers may then widen it to round tick values.
    m_parts->channels->setRange(0, std::max(1.0, highest * Headroom));
    m_parts->channels->applyNiceNumbers();
}

void HistoryPlot::clear()
{
    for (QLineSeries* line : {m_parts->all, m_parts->languages, m_parts->freeToAir})
        line->clear();
    // With no runs the frame still shows a plausible scale: the last thirty days, and counts from
    // 0 to 10.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    m_parts->setDates(dateAxis(today.addDays(-30), today, DateTicks));
    m_parts->channels->setRange(0, 10);
}

} // namespace veltro
