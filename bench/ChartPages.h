#pragma once

#include "scan/LanguageFilter.h"

#include <QByteArray>
#include <QString>

namespace veltro::bench {

// The layouts gen-chart-page writes: today's rows of five and twelve cells, and one table per
// transponder followed by a table of its channels (English site words).
enum class PageLayout { RowsBySize, TablePerTransponder, TransponderSpans };

// Chart pages of the sample chart site's markup and languages (tools/sample-chart-site/
// gen-chart-page), that many channels, twenty a transponder, written once per size and layout
// into a temporary folder that lasts as long as the benchmark run.
QString chartPageFile(int channels, PageLayout layout = PageLayout::RowsBySize);
QByteArray readFile(const QString& fileName);

// The language choice of every benchmark: Russian ticked.
struct RussianOnly : LanguageChoice
{
    bool isTicked(Language language) const override { return language == Language::Rus; }
    QString otherCode() const override { return {}; }
};

// What a scan does with a page once it is downloaded: the rows read into a table, sorted by
// transponder. Gives the number of rows.
int pageToSortedTable(const QByteArray& page);

} // namespace veltro::bench
