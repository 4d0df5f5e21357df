#pragma once

#include "scan/ChartPage.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace veltro {

class ChartLayouts;
class LayoutReader;
struct ChartLayout;

// Which description a page is read by. Each one (or the pinned one alone) is run over the
// page's rows; a description qualifies when the fields of nearly all the rows it takes look as
// it says, and the one that gives the most channel rows is chosen. A page that none qualifies
// for is no chart the program can read: never a table made of the wrong cells.
struct LayoutChoice
{
    Q_DECLARE_TR_FUNCTIONS(LayoutChoice)

public:
    // Of the transponder and channel rows a description takes, at least this share must hold its guards.
    static constexpr int GuardsHoldPercent = 90;

    const ChartLayout* layout = nullptr; // none: not a chart
    // Some description took rows of the page, but none qualified.
    bool rowsTaken = false;
    // For a page that is not a chart: what it held (its commonest row sizes, the column headers
    // found) and why each description did not qualify; lines broken by CR.
    QString seen;
    // The chosen description's reader of the page, its rows taken: their roles and the columns
    // in force at each are known, and the reading need not run the guards again.
    std::shared_ptr<LayoutReader> reader;

    // `only`: that description alone, whatever is pinned.
    static LayoutChoice choose(const ChartLayouts& layouts, std::shared_ptr<const ChartPage> page,
                               const ChartLayout* only = nullptr);
};

} // namespace veltro
