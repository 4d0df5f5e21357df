/*
 * Reads and writes the length-prefixed texts of a record. The member functions find a field's
 * bytes through RecFieldPlaces and leave the conversion and the length limits to the free
 * functions below, which work on a span of any size.
 */
#include "bases/ChannelRec.h"

#include "text/Windows1251.h"

#include <algorithm>
#include <cstring>

namespace veltro {

std::span<char> ChannelRec::field(RecField f)
{
    const RecFieldPlace& place = RecFieldPlaces.at(std::size_t(f));
    return std::span<char>(bytes).subspan(std::size_t(place.offset), std::size_t(place.size));
}

std::span<const char> ChannelRec::field(RecField f) const
{
    const RecFieldPlace& place = RecFieldPlaces.at(std::size_t(f));
    return std::span<const char>(bytes).subspan(std::size_t(place.offset), std::size_t(place.size));
}

QByteArrayView ChannelRec::textBytes(RecField f) const
{
    return fieldTextBytes(field(f));
}

QString ChannelRec::text(RecField f) const
{
    return fieldToText(field(f));
}

void ChannelRec::setText(RecField f, QStringView text)
{
    textToField(text, field(f));
}

void textToField(QStringView text, std::span<char> field)
{
    if (field.empty())
        return;
    // One byte goes to the length: the 11-byte Video field keeps the first 10 bytes of a longer
    // text.
    const qsizetype longest = qsizetype(field.size()) - 1;
    // Converted straight into the field: the text is cut where the field is full.
    const qsizetype length = cp1251::fromUnicode(text, field.data() + 1, longest);
    field[0] = char(quint8(length));
    std::memset(field.data() + 1 + length, 0, std::size_t(longest - length));
}

QByteArrayView fieldTextBytes(std::span<const char> field)
{
    if (field.empty())
        return {};
    const qsizetype longest = qsizetype(field.size()) - 1;
    // Read as unsigned, since a length of 150 would be negative in a signed char; a length byte of
    // 200 in Video gives 10.
    const qsizetype length = std::min(qsizetype(quint8(field[0])), longest);
    return QByteArrayView(field.data() + 1, length);
}

QString fieldToText(std::span<const char> field)
{
    return cp1251::toUnicode(fieldTextBytes(field));
}

} // namespace veltro
