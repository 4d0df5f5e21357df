#include "app/kit/WindowPlace.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace veltro {

void centreOnWindow(QWidget& window, const QWidget& over)
{
    QRect place(QPoint(), window.frameGeometry().size());
    place.moveCenter(over.frameGeometry().center());
    // Over a small main window near the screen's edge it would stick out: kept on its screen.
    if (const QScreen* screen = over.screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
        place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    }
    window.move(place.topLeft());
}

} // namespace veltro
