#pragma once

#include <QByteArrayView>
#include <QIODevice>

namespace veltro {

// Writes all of data; false when the device fails, its errorString() saying why. A disk that
// fills up part of the way cuts a write short without an error: the write for the rest then
// fails with the system's reason, which is what the user should be shown.
bool writeAll(QIODevice& device, QByteArrayView data);

} // namespace veltro
