/*
 * Turns a caught exception's UTF-8 text into a closed sentence and shows it as an error.
 */
#include "app/ui/ErrorReport.h"

namespace veltro {

QString withFullStop(const QString& text)
{
    if (text.isEmpty() || text.back() <= u'.')
        return text;
    return text + u'.';
}

void reportError(MessageBoxes& boxes, const std::exception& error)
{
    boxes.error(withFullStop(QString::fromUtf8(error.what())));
}

} // namespace veltro
