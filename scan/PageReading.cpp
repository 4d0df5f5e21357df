#include "scan/PageReading.h"

#include "scan/ChartLayouts.h"

namespace veltro {

PageDecoding decodingFor(const ChartLayout& layout, QByteArrayView bytes, QByteArrayView httpCharset)
{
    switch (layout.encoding) {
    case ChartLayout::Encoding::MarkElseWindows1251:
        break;
    case ChartLayout::Encoding::Declared:
        return declaredDecoding(bytes, httpCharset);
    case ChartLayout::Encoding::Named:
        // A byte-order mark says more than any name.
        if (detectPageEncoding(bytes) == PageEncoding::Windows1251)
            return namedDecoding(layout.codePage);
        break;
    }
    return {};
}

ChartReading readChartPage(QByteArrayView bytes, const ChartLayouts& layouts, QByteArrayView httpCharset)
{
    const ChartLayout* pinned = layouts.pinned();
    const PageDecoding first = pinned ? decodingFor(*pinned, bytes, httpCharset) : PageDecoding{};
    ChartReading reading{ChartPage::parse(bytes, layouts.cellsToRead(), first), {}};
    reading.choice = LayoutChoice::choose(layouts, reading.page);
    if (const ChartLayout* chosen = reading.choice.layout) {
        const PageDecoding own = decodingFor(*chosen, bytes, httpCharset);
        if (!(own == first)) {
            reading.page = ChartPage::parse(bytes, layouts.cellsToRead(), own);
            reading.choice = LayoutChoice::choose(layouts, reading.page, chosen);
        }
    }
    return reading;
}

} // namespace veltro
