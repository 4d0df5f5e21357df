#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <span>

namespace veltro {

// The six fields of a base record, in file order.
enum class RecField : int { Transp, ChName, Audio, Video, Coding, SaveDate };
inline constexpr int RecFieldCount = 6;

// Where a field lies in its record. Byte 0 of a field is its text length, so the longest
// text it holds is one byte shorter than the field.
struct RecFieldPlace
{
    qsizetype offset;
    qsizetype size;
    constexpr qsizetype longestText() const { return size - 1; }
};

inline constexpr std::array<RecFieldPlace, RecFieldCount> RecFieldPlaces = {{
    {0, 151},   // Transp
    {151, 101}, // ChName
    {252, 101}, // Audio
    {353, 11},  // Video
    {364, 101}, // Coding
    {465, 11},  // SaveDate
}};

// One record of a base file: 476 bytes, six length-prefixed Windows-1251 texts with no gap
// between them, no header and no version. Bytes after a field's text mean nothing; this
// writer zeroes them so that equal tables give equal files.
struct ChannelRec
{
    static constexpr qsizetype Size = 476;

    std::array<char, Size> bytes{};

    std::span<char> field(RecField f);
    std::span<const char> field(RecField f) const;
    // The stored text bytes, as compared byte for byte with the free-to-air text.
    QByteArrayView textBytes(RecField f) const;
    QString text(RecField f) const;
    void setText(RecField f, QStringView text);
};

static_assert(RecFieldPlaces.back().offset + RecFieldPlaces.back().size == ChannelRec::Size);

// Stores text in a field: converted to Windows-1251 and cut to the field's longest text in
// bytes, with no marker. The rest of the field is zeroed.
void textToField(QStringView text, std::span<char> field);
// The text bytes a field holds. A length byte larger than the field allows (a damaged file)
// reads as the longest text, so a text never reaches into the next field.
QByteArrayView fieldTextBytes(std::span<const char> field);
QString fieldToText(std::span<const char> field);

} // namespace veltro
