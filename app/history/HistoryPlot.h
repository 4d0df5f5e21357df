#pragma once

#include "history/HistoryTypes.h"

#include <QChartView>
#include <QList>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace veltro {

// The plot of a satellite's channel counts over time: a line each for all the channels on the
// chart, those in the languages the run was made with, and the free-to-air ones among those,
// against a date axis. A point per run.
class HistoryPlot : public QChartView
{
    Q_OBJECT

public:
    explicit HistoryPlot(QWidget* parent = nullptr);

    void setCounts(const QList<history::RunCounts>& counts);
    void clear();

    QLineSeries* allSeries() const { return m_all; }
    QLineSeries* languageSeries() const { return m_languages; }
    QLineSeries* freeToAirSeries() const { return m_freeToAir; }

private:
    QLineSeries* m_all = nullptr;
    QLineSeries* m_languages = nullptr;
    QLineSeries* m_freeToAir = nullptr;
    QDateTimeAxis* m_dates = nullptr;
    QValueAxis* m_channels = nullptr;
};

} // namespace veltro
