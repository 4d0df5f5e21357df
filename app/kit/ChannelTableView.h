#pragma once

#include <QColor>
#include <QTableView>

namespace veltro {

struct ColumnDesign;

// The channel table's view: eight columns with their designed widths and limits, grid
// lines, whole-row single selection, no editing and no sorting of its own (a header click
// is handed to the model). The last column takes the width that the others leave.
class ChannelTableView : public QTableView
{
    Q_OBJECT

public:
    // The choices of the background chooser, in its order.
    enum class Background { White, Panel, Form };

    // The main window's table has its designed widths; a window of its own, wider ones.
    enum class Widths { Designed, Wide };

    explicit ChannelTableView(QWidget* parent = nullptr, Widths widths = Widths::Designed);

    void setModel(QAbstractItemModel* model) override;

    void setBackground(Background background);
    Background background() const { return m_background; }
    QColor backgroundColor() const;

    // The width limits a user's resize is held to in the designed table; no limit is -1.
    static int minimumWidth(int column);
    static int maximumWidth(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyDesignedWidths();
    void keepWithinLimits(int column, int newSize);
    void fitLastColumn();

    const ColumnDesign* m_columns;
    Background m_background = Background::Panel;
    bool m_fitting = false;
};

} // namespace veltro
