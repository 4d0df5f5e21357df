#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace veltro {

// Whether a window's corner at `place` lies on the usable part of one of the screens.
bool liesOnAScreen(QPoint place);

// The usable part of the primary screen; empty when there is no screen.
QRect primaryScreenArea();

// Where a window of outer size `outer` stands centred on `area`, but never left of or above its
// edge: wholly on it whenever it fits. `fallback` when the area is empty.
QPoint centredPlace(QSize outer, const QRect& area, QPoint fallback);

} // namespace veltro
