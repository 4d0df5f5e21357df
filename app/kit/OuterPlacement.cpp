/*
 * Turns the stored outer size into the client size that QWidget::resize takes; the difference is
 * the frame's thickness. apply sets size and place, then window events lead through eventFilter to
 * followFrame, which measures the frame and finishes a waiting size.
 */
#include "app/kit/OuterPlacement.h"

#include "app/kit/ScreenPlace.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace veltro {

OuterPlacement::OuterPlacement(QWidget& window, QSize minimumOuter, QPoint designedPlace,
                               std::function<QRect()> screenArea)
    : QObject(&window), m_window(window), m_minimumOuter(minimumOuter), m_designedPlace(designedPlace),
      m_screenArea(std::move(screenArea))
{
    m_window.installEventFilter(this);
}

WindowPlacement OuterPlacement::current() const
{
    const QRect outer = m_window.frameGeometry();
    return {outer.top(), outer.left(), outer.width(), outer.height()};
}

void OuterPlacement::apply(const WindowPlacement& stored, bool placeStored)
{
    const QSize outer = QSize(stored.width, stored.height).expandedTo(m_minimumOuter);
    if (outer != m_window.frameGeometry().size()) {
        m_window.resize(outer - m_knownFrame);
        // With no frame known, the client area has just been given the whole outer size, so
        // followFrame must take the frame off later.
        if (m_knownFrame.isNull())
            m_pendingOuterSize = outer;
    }
    const QPoint place(stored.left, stored.top);
    if (placeStored && liesOnAScreen(place))
        m_window.move(place);
    else
        m_window.move(centredPlace(outer, m_screenArea ? m_screenArea() : primaryScreenArea(), m_designedPlace));
}

bool OuterPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        followFrame();
    return QObject::eventFilter(watched, event);
}

void OuterPlacement::followFrame()
{
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    if (frame == m_knownFrame)
        return;
    // Stored before the calls below: they can send a resize event that re-enters this method, and
    // the equal frame then ends it at once.
    m_knownFrame = frame;
    m_window.setMinimumSize(m_minimumOuter - frame);
    // For 800 by 600 outer and a frame of 16 by 39, the client area becomes 784 by 561.
    if (m_pendingOuterSize.isValid() && !frame.isNull()) {
        m_window.resize(m_pendingOuterSize - frame);
        m_pendingOuterSize = QSize();
    }
}

} // namespace veltro
