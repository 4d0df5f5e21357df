#pragma once

#include <QByteArray>
#include <QStringView>
#include <QSysInfo>

namespace veltro::test {

// The text as UTF-16 with a byte-order mark, as Notepad saves it as "Unicode" (little-endian)
// or "Unicode big endian"; built by hand, so that expected bytes do not come from the
// converter that the code under test uses.
inline QByteArray utf16(QStringView text, QSysInfo::Endian order)
{
    QByteArray bytes;
    const auto append = [&](char16_t unit) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        bytes += order == QSysInfo::BigEndian ? high : low;
        bytes += order == QSysInfo::BigEndian ? low : high;
    };
    append(u'\xFEFF');
    for (const QChar c : text)
        append(c.unicode());
    return bytes;
}

} // namespace veltro::test
