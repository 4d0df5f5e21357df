/*
 * Works out where a window may stand, using availableGeometry so that space reserved for taskbars
 * and the like is left out.
 */
#include "app/kit/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace veltro {

bool liesOnAScreen(QPoint place)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [place](const QScreen* screen) { return screen->availableGeometry().contains(place); });
}

QRect primaryScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint centredPlace(QSize outer, const QRect& area, QPoint fallback)
{
    if (area.isEmpty())
        return fallback;
    // On an area 1920 wide starting at 0, a window 800 wide gets 560; one 2000 wide would get -40
    // and is held at 0.
    const int left = std::max(area.left(), area.left() + (area.width() - outer.width()) / 2);
    const int top = std::max(area.top(), area.top() + (area.height() - outer.height()) / 2);
    return {left, top};
}

} // namespace veltro
