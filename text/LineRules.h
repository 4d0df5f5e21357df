#pragma once

#include <QString>
#include <QStringView>

namespace veltro {

// The one-line form of a multi-line cell text: every CR becomes ":" and every LF is dropped,
// so a CR LF line break becomes a single ":".
QString FlattenLines(QStringView text);

} // namespace veltro
