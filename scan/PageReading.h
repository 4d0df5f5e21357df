#pragma once

#include "scan/ChartPage.h"
#include "scan/LayoutChoice.h"

#include <QByteArrayView>

#include <memory>

namespace veltro {

class ChartLayouts;
struct ChartLayout;

// A page parsed and its description chosen: the choice's reader reads the page.
struct ChartReading
{
    std::shared_ptr<const ChartPage> page;
    LayoutChoice choice;
};

// The choice for a page parsed by the caller.
ChartReading chooseLayout(ChartPage page, const ChartLayouts& layouts);

// How a description has the page's bytes decoded; httpCharset is what the answer's
// Content-Type declared, empty for a saved page.
PageDecoding decodingFor(const ChartLayout& layout, QByteArrayView bytes, QByteArrayView httpCharset);

// Parses the page as the pinned description decodes pages (or, choosing, as the program's own
// rule does), chooses its description, and parses it again when that one decodes the page
// otherwise: the choice goes by the markup, which a code page does not change.
ChartReading readChartPage(QByteArrayView bytes, const ChartLayouts& layouts, QByteArrayView httpCharset = {});

} // namespace veltro
