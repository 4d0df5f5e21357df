#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

namespace veltro::cp1251 {

// Windows-1251 is the program's fixed 8-bit code page on every system. The byte 0x98, which
// the code page leaves undefined, maps to U+0098 and back, so that every byte survives a
// round trip (a UTF-8 "И" read as Windows-1251 holds it).
QString toUnicode(QByteArrayView bytes);
// Characters the code page cannot hold become "?", one per character: a surrogate pair (a
// character beyond U+FFFF) gives one "?", and so does a lone surrogate.
QByteArray fromUnicode(QStringView text);
// The same into a buffer, stopping when it is full; returns the bytes written.
qsizetype fromUnicode(QStringView text, char* buffer, qsizetype capacity);
// For a text read as Windows-1251 from what were UTF-8 bytes: the UTF-8 text those bytes were.
// Characters the code page cannot hold never came from the bytes (a character reference put
// them there) and are kept as they are, instead of becoming "?".
QString redecodeAsUtf8(QStringView text);
// Decodes Windows-1251 bytes straight to UTF-8, without an intermediate QString.
QByteArray toUtf8(QByteArrayView bytes);
// The character of every byte, as toUnicode() decodes it.
const std::array<char16_t, 256>& unicodeTable();

} // namespace veltro::cp1251
