#pragma once

#include <QByteArray>
#include <QString>

namespace veltro::bench {

// Chart pages from the shared generator, twenty channels a transponder, written once per size
// into a temporary folder that lasts as long as the benchmark run.
QString chartPageFile(int channels);
QByteArray readFile(const QString& fileName);

} // namespace veltro::bench
