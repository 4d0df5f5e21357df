#pragma once

#include "platform/net/DownloadObserver.h"
#include "scan/PageCounters.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

namespace veltro {

class BadgeAnimation;

// The small captionless window that sits over the main window while a chart page downloads:
// a turning badge above a line with the amount received and the page number. It shows what
// the download reports and nothing else. The main window stays disabled from the start of a
// download until the scan has ended its pause after the download and calls settle().
//
// It never takes the focus or grabs the mouse, and it stays a window of its own rather than
// a child of the main window: a child would be greyed out with the main window it covers.
class FormLoadURL : public QWidget, public DownloadObserver
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{164, 65};

    FormLoadURL(QWidget& mainWindow, QWidget* parent = nullptr);
    ~FormLoadURL() override;

    // "Загрузка страницы: 2 Kb 1/1" for 40,000 bytes of page 1 of 1. The "Kb" are steps of
    // 15 KiB; the page numbers are "-" before the first scan has set them.
    static QString statusText(quint64 bytes, const PageCounters& pages);

    // The pages of the scan as it counts them, shown from the next report of the download on;
    // kept after the scan, so that the line of a later download starts from them.
    void setPages(PageCounters pages) { m_pages = pages; }

    void downloadStarted() override;
    void downloadProgress(quint64 bytesReceived) override;
    void downloadStopped(bool succeeded) override;

    // The pause after a download is over: gives the main window back and hides this one.
    void settle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeOverMainWindow();

    QWidget& m_mainWindow;
    PageCounters m_pages;
    BadgeAnimation* m_animateCopy = nullptr;
    QLabel* m_labelStatus = nullptr;
    bool m_placed = false; // the place is found once, at the first download
};

} // namespace veltro
