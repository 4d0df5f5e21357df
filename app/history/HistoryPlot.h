#pragma once

#include "history/HistoryTypes.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace veltro {

// The plot of a satellite's channel counts over time: a line each for all the channels on the
// chart, those in the languages the run was made with, and the free-to-air ones among those,
// against a date axis. A point per run.
//
// Drawn with Qt Charts where the build has it; a build without it (Windows, whose Qt is
// cross-built here without the module) draws the same lines itself.
class HistoryPlot : public QWidget
{
    Q_OBJECT

public:
    enum class Line { All, InLanguages, FreeToAir };
    static constexpr Line Lines[] = {Line::All, Line::InLanguages, Line::FreeToAir};

    explicit HistoryPlot(QWidget* parent = nullptr);
    ~HistoryPlot() override;

    void setCounts(const QList<history::RunCounts>& counts);
    void clear();

    // What a line is drawn through: x in milliseconds since the epoch, y the count. The runs of
    // a moment (a satellite's first run) are drawn as points.
    QList<QPointF> points(Line line) const;
    // The labels under the date axis's ticks, from left to right.
    QStringList dateLabels() const;
    // The line's name in the legend, and its colour.
    static QString lineName(Line line);
    static QColor lineColour(Line line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace veltro
