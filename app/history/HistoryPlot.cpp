#include "app/history/HistoryPlot.h"

#include "app/window/Theme.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// Room above the highest line, so that it does not run along the frame.
constexpr double Headroom = 1.08;
constexpr int DateTicks = 7;
constexpr qint64 LongSpanDays = 180;

QLineSeries* series(QChart& chart, const QString& name, const QColor& colour)
{
    auto* result = new QLineSeries(&chart);
    result->setName(name);
    QPen pen(colour);
    pen.setWidthF(2.0);
    result->setPen(pen);
    chart.addSeries(result);
    return result;
}

} // namespace

HistoryPlot::HistoryPlot(QWidget* parent) : QChartView(parent)
{
    auto* chart = new QChart();
    // Animations would redraw the whole plot for a second after every choice of satellite.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(theme::windowFont());

    m_all = series(*chart, tr("Все каналы"), QColor(0x1f, 0x5a, 0xa8));
    m_languages = series(*chart, tr("На ваших языках"), QColor(0xd0, 0x6a, 0x10));
    m_freeToAir = series(*chart, tr("Открытые"), QColor(0x2e, 0x9a, 0x1c));

    m_dates = new QDateTimeAxis(chart);
    m_dates->setFormat(u"dd.MM.yyyy"_s);
    m_dates->setTickCount(DateTicks);
    m_dates->setLabelsFont(theme::windowFont());
    m_channels = new QValueAxis(chart);
    m_channels->setLabelFormat(u"%d"_s);
    m_channels->setLabelsFont(theme::windowFont());
    m_channels->setMin(0);
    chart->addAxis(m_dates, Qt::AlignBottom);
    chart->addAxis(m_channels, Qt::AlignLeft);
    for (QLineSeries* line : {m_all, m_languages, m_freeToAir}) {
        line->attachAxis(m_dates);
        line->attachAxis(m_channels);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    clear();
}

void HistoryPlot::setCounts(const QList<history::RunCounts>& counts)
{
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
        highest = std::max({highest, run.allChannels, run.inLanguages, run.freeToAir});
    }
    // In one go each: appending point by point redraws the line at every point.
    m_all->replace(all);
    m_languages->replace(languages);
    m_freeToAir->replace(freeToAir);

    QDateTime first = counts.first().at;
    QDateTime last = counts.last().at;
    // A single run still gets a day either side, so that its point is not on the frame.
    if (first == last) {
        first = first.addDays(-1);
        last = last.addDays(1);
    }
    // Days are too close together on a plot of years: months then.
    m_dates->setFormat(first.daysTo(last) > LongSpanDays ? u"MM.yyyy"_s : u"dd.MM.yyyy"_s);
    m_dates->setRange(first, last);
    m_channels->setRange(0, std::max(1.0, highest * Headroom));
    m_channels->applyNiceNumbers();
}

void HistoryPlot::clear()
{
    for (QLineSeries* line : {m_all, m_languages, m_freeToAir})
        line->clear();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    m_dates->setRange(today.addDays(-30), today);
    m_channels->setRange(0, 10);
}

} // namespace veltro
