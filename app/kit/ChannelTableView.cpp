#include "app/kit/ChannelTableView.h"

#include "app/kit/Theme.h"

#include <QHeaderView>

#include <array>
#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;

struct ColumnDesign
{
    int width;
    int minimum; // -1: no limit
    int maximum; // -1: no limit
};

namespace {

// Column 0 holds the row's mark and stays out of sight; column 7 takes the rest.
constexpr std::array<ColumnDesign, 8> Columns = {{
    {0, -1, 1},
    {40, 35, 40},
    {140, 60, -1},
    {195, 150, -1},
    {45, 45, -1},
    {45, 45, 45},
    {120, -1, -1},
    {20, 20, -1},
}};

// A window of its own has room for whole transponders, audio languages and video formats.
constexpr std::array<ColumnDesign, 8> WideColumns = {{
    {0, -1, 1},
    {35, 35, 40},
    {160, 60, -1},
    {160, 100, -1},
    {100, 45, -1},
    {80, 45, -1},
    {80, -1, -1},
    {20, 20, -1},
}};

// What a window of its own shows whole, however wide the system's table font draws it: the
// longest transponder, audio languages and video format of the usual kind.
constexpr std::array<std::pair<int, const char16_t*>, 3> WideTexts = {{
    {2, u"12073 H 27500"},
    {4, u"rus:eng:ukr"},
    {5, u"MPEG-4/HD"},
}};

constexpr int LastColumn = int(Columns.size()) - 1;

bool isDesigned(int column)
{
    return column >= 0 && column < int(Columns.size());
}

} // namespace

ChannelTableView::ChannelTableView(QWidget* parent, Widths widths)
    : QTableView(parent), m_columns(widths == Widths::Wide ? WideColumns.data() : Columns.data())
{
    setObjectName(u"ListViewNew"_s);
    setFont(theme::tableFont());
    setShowGrid(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setIconSize(QSize(12, 12));
    setFrameShape(QFrame::StyledPanel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* header = horizontalHeader();
    // The captions in the window's font, not the rows' large bold one.
    header->setFont(theme::windowFont());
    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // Column 0 is zero pixels wide; the designed limits are kept per column below.
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { keepWithinLimits(column, newSize); });

    setBackground(Background::Panel);
}

void ChannelTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    applyDesignedWidths();
}

void ChannelTableView::setBackground(Background background)
{
    m_background = background;
    theme::setOwnBackground(*this, backgroundColor());
}

QColor ChannelTableView::backgroundColor() const
{
    switch (m_background) {
    case Background::White:
        return theme::whiteBackground();
    case Background::Panel:
        return theme::panelBackground();
    case Background::Form:
        return theme::formBackground();
    }
    return theme::panelBackground();
}

int ChannelTableView::minimumWidth(int column)
{
    return isDesigned(column) ? Columns[std::size_t(column)].minimum : -1;
}

int ChannelTableView::maximumWidth(int column)
{
    return isDesigned(column) ? Columns[std::size_t(column)].maximum : -1;
}

void ChannelTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitLastColumn();
}

void ChannelTableView::applyDesignedWidths()
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < header->count() && isDesigned(column); ++column)
        header->resizeSection(column, m_columns[column].width);
    if (m_columns == WideColumns.data()) {
        // A cell's text stands a few pixels in from its grid lines on either side.
        constexpr int Margins = 12;
        for (const auto& [column, text] : WideTexts) {
            const int needed = fontMetrics().horizontalAdvance(QString::fromUtf16(text)) + Margins;
            if (column < header->count() && header->sectionSize(column) < needed)
                header->resizeSection(column, needed);
        }
    }
    // Widths the user cannot change: the hidden mark, the fixed "Video" and the rest column.
    if (header->count() > LastColumn) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->setSectionResizeMode(LastColumn, QHeaderView::Fixed);
    }
    fitLastColumn();
}

void ChannelTableView::keepWithinLimits(int column, int newSize)
{
    if (!isDesigned(column))
        return;
    const ColumnDesign& design = m_columns[column];
    int allowed = newSize;
    if (design.minimum >= 0 && allowed < design.minimum)
        allowed = design.minimum;
    if (design.maximum >= 0 && allowed > design.maximum)
        allowed = design.maximum;
    if (allowed != newSize) {
        horizontalHeader()->resizeSection(column, allowed);
        return;
    }
    if (column != LastColumn)
        fitLastColumn();
}

void ChannelTableView::fitLastColumn()
{
    QHeaderView* header = horizontalHeader();
    if (m_fitting || header->count() <= LastColumn)
        return;
    int others = 0;
    for (int column = 0; column < LastColumn; ++column)
        others += header->sectionSize(column);
    const int rest = std::max(m_columns[LastColumn].minimum, viewport()->width() - others);
    m_fitting = true;
    header->resizeSection(LastColumn, rest);
    m_fitting = false;
}

} // namespace veltro
