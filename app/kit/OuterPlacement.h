#pragma once

#include "app/settings/SettingsFile.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace veltro {

// A top-level window's place and outer size, as the settings file keeps them. The frame is
// known only once the window is on screen: an outer size applied before then is finished when
// the frame appears, and the minimum outer size is kept as the frame changes. It follows the
// window's move, resize and show events itself.
class OuterPlacement : public QObject
{
public:
    // `screenArea` gives the part of the screen a first start is centred on.
    OuterPlacement(QWidget& window, QSize minimumOuter, QPoint designedPlace, std::function<QRect()> screenArea);

    WindowPlacement current() const;
    // A size below the minimum gives the minimum. A place that lies on no screen, or none
    // stored (`placeStored` false), centres the window on the screen area instead: the designed
    // place runs off a small or scaled screen.
    void apply(const WindowPlacement& stored, bool placeStored);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFrame();

    QWidget& m_window;
    QSize m_minimumOuter;
    QPoint m_designedPlace;
    std::function<QRect()> m_screenArea;
    QSize m_knownFrame{0, 0};
    QSize m_pendingOuterSize;
};

} // namespace veltro
