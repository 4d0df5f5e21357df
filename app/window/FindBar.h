#pragma once

#include <QFrame>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QToolButton;

namespace veltro {

class FindFilterModel;

// The find field of the channel table. Hidden until asked for, it lies over the top-right
// corner of the table's rows, like a browser's find bar, so that no control of the window
// moves. Ctrl+F (or the platform's find key) anywhere in the table's window opens it.
// Typing filters the rows the table shows and counts them; Esc (or its close button) clears
// the text, shows every row again and hands the focus back to the table.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    // The bar lies over the table and filters through the table's model, which is the filter;
    // the filter's source is set before, so that the count follows the source's rows too.
    FindBar(QAbstractItemView& table, FindFilterModel& filter);

    // Shows the bar with the focus in its field, or selects the field's text when it is shown.
    void open();
    // Clears the text and hides the bar.
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void showCount();

    QAbstractItemView& m_table;
    // The table's viewport, kept: while the table is destroyed its viewport still sends events,
    // and the table can no longer be asked for it.
    QWidget* m_rows = nullptr;
    FindFilterModel& m_filter;
    QLineEdit* m_editFind = nullptr;
    QLabel* m_labelFound = nullptr;
    QToolButton* m_close = nullptr;
};

} // namespace veltro
