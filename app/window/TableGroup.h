#pragma once

#include <QGroupBox>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;
class QToolButton;

namespace veltro {

class Banner;
class ChannelTableModel;
class ChannelTableView;

// The main window's right part, as designed: the channel table, which the find field narrows,
// and the strip under it with the base commands, the counts of the last scan, the change watch,
// the history and, at its right end, the banner. The table and the strip fill the group as it
// grows; the banner keeps to the strip's right end. It lays the controls out; the window hands
// their events on.
class TableGroup : public QGroupBox
{
    Q_OBJECT

public:
    struct Controls
    {
        ChannelTableView* table = nullptr;
        QPushButton* save = nullptr;
        QPushButton* compare = nullptr;
        QPushButton* exportButton = nullptr;
        QPushButton* watch = nullptr;
        QToolButton* history = nullptr;
        QLabel* counts = nullptr;
        QPushButton* button1 = nullptr; // hidden; a click loads the banner again
        Banner* banner = nullptr;
    };

    // Where the banner comes from: the page it shows, and what makes its browser (none keeps
    // its still picture).
    struct BannerSource
    {
        QUrl page;
        QString plugin;
        bool browser = false;
    };

    TableGroup(ChannelTableModel& table, const BannerSource& banner, QWidget* parent = nullptr);

    const Controls& controls() const { return m_controls; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    void buildBanner(const BannerSource& source);

    Controls m_controls;
    QWidget* m_panel1 = nullptr;
    QLabel* m_sPanel1 = nullptr;
};

} // namespace veltro
