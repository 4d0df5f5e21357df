/*
 * Builds configured widgets for windows: a push button with a hint, a plain table of lines and a
 * channel table wired to its rows. The functions keep no state. The new widget belongs to the
 * parent passed in, while a model stays the caller's, since a Qt view does not take ownership of
 * its model.
 */
#include "app/kit/WindowParts.h"

#include "app/kit/ChannelTableView.h"
#include "app/kit/PictureIcon.h"
#include "app/kit/Theme.h"
#include "table/ChannelTableModel.h"

#include <QHeaderView>
#include <QPushButton>

namespace veltro {

using namespace Qt::StringLiterals;

QPushButton* textButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setToolTip(hint);
    result->setProperty(theme::SectionProperty, u"BUTTON"_s);
    return result;
}

QTableView* lineList(QWidget* parent, const QString& name, QAbstractItemModel& model,
                     std::initializer_list<std::pair<int, int>> columnWidths)
{
    auto* list = new QTableView(parent);
    list->setObjectName(name);
    // Set before the column widths below: the header has no sections until it knows the model, and
    // a width for a missing section is ignored.
    list->setModel(&model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    // Fixed: a long list is laid out without measuring each line.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Taken from the font once, here: a font 13 pixels high gives lines of 19.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    QHeaderView* header = list->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    for (auto [column, width] : columnWidths)
        header->resizeSection(column, width);
    return list;
}

ChannelTableView* markedRowsTable(QWidget* parent, const QString& name, ChannelTableModel& rows)
{
    rows.setPictures(QVariant(pictureIcon(u"table/television.svg")), QVariant(pictureIcon(u"table/free-to-air.svg")),
                     QVariant(pictureIcon(u"table/encrypted.svg")));
    auto* table = new ChannelTableView(parent, ChannelTableView::Widths::Wide);
    table->setObjectName(name);
    table->setModel(&rows);
    // The model is the connection's context object, so the connection ends with it and the
    // captured reference is not used afterwards.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, &rows,
                     [&rows](int column) { rows.sortByColumn(column); });
    return table;
}

} // namespace veltro
