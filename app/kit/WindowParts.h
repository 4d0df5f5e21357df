#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QAbstractItemModel;
class QPushButton;
class QTableView;
class QWidget;

namespace veltro {

class ChannelTableModel;
class ChannelTableView;

// Controls the windows of their own (the change watch, the history) are built of, so that they
// look and behave alike.

// A plain button of the skin's "BUTTON" section.
QPushButton* textButton(QWidget* parent, const QString& name, const QString& text, const QString& hint);

// A list of lines: whole-line single selection, no editing, no line numbers, one height for every
// line, the columns given their widths and the last one the rest.
QTableView* lineList(QWidget* parent, const QString& name, QAbstractItemModel& model,
                     std::initializer_list<std::pair<int, int>> columnWidths);

// A channel table of marked rows in a window of its own: its wide columns, the table's pictures,
// and a header click that sorts as the main window's does.
ChannelTableView* markedRowsTable(QWidget* parent, const QString& name, ChannelTableModel& rows);

} // namespace veltro
