#pragma once

#include <QIcon>
#include <QStringView>

namespace veltro {

// An icon drawn from one of the program's SVG pictures, e.g. pictureIcon(u"buttons/save.svg").
// Drawn by the program's own engine rather than through QIcon's file name: that looks the
// engine up among Qt's plugins and loads the SVG icon plugin and image readers at start-up,
// for pictures the program always draws the same way.
QIcon pictureIcon(QStringView name);

} // namespace veltro
