#include "text/LineRules.h"

namespace veltro {

QString FlattenLines(QStringView text)
{
    if (text.isEmpty())
        return {};
    // Written through a pointer: the parser flattens a few cells of every channel it keeps.
    QString result(text.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(result.data());
    char16_t* out = begin;
    for (const QChar c : text) {
        if (c == u'\r')
            *out++ = u':';
        else if (c != u'\n')
            *out++ = c.unicode();
    }
    result.truncate(out - begin);
    return result;
}

} // namespace veltro
