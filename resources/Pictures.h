#pragma once

#include <QString>

namespace veltro {

// Registers the pictures under ":/pictures"; safe to call more than once.
void initPictures();

// Resource path of a picture, e.g. picturePath(u"flags/ru.svg").
QString picturePath(QStringView name);

} // namespace veltro
