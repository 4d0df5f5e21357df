#include "bases/CsvExport.h"

#include "bases/FileError.h"
#include "table/ChannelTableModel.h"
#include "text/Utf8Encode.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

constexpr qsizetype PiecesUsed = 9; // pieces 0 to 8
// Bytes gathered before they are handed to the file.
constexpr qsizetype WriteChunk = 64 * 1024;

// The first nine pieces; those the text does not have are empty.
std::array<QStringView, PiecesUsed> firstPieces(QStringView transponder)
{
    std::array<QStringView, PiecesUsed> pieces{};
    const char16_t* const begin = transponder.utf16();
    const char16_t* const end = begin + transponder.size();
    const char16_t* start = begin;
    for (QStringView& piece : pieces) {
        if (start >= end)
            break;
        const char16_t* const colon = std::find(start, end, u':');
        piece = QStringView(start, colon);
        start = colon + 1;
    }
    return pieces;
}

// The texts a line is made of, in order, separators included: one definition for the line
// as text and the line as bytes.
std::array<QStringView, 16> lineParts(const ChannelRow& row)
{
    const std::array<QStringView, PiecesUsed> p = firstPieces(row.cellView(TransponderCell));
    constexpr QStringView separator = u";";
    return {p[0],      p[1],
            p[2],      separator,
            p[3],      p[4],
            separator, p[8],
            separator, row.cellView(NameCell),
            separator, row.cellView(CodingCell),
            separator, row.cellView(AudioCell),
            separator, row.cellView(VideoCell)};
}

// Without a branch per unit, so that the compiler can take whole blocks at a time.
bool holdsSurrogate(QStringView text)
{
    bool found = false;
    for (const char16_t c : std::u16string_view(text.utf16(), std::size_t(text.size())))
        found |= (c & 0xF800) == 0xD800;
    return found;
}

// The line's UTF-8 and CR LF, written straight into the file's buffer.
void appendLine(QByteArray& out, const ChannelRow& row)
{
    const std::array<QStringView, 16> parts = lineParts(row);
    // Transponder pieces are joined with nothing between them, so the halves of a character
    // that a ":" cut apart are one character again in the line: such a rare line is made whole
    // and encoded as one text.
    if (holdsSurrogate(row.cellView(TransponderCell))) {
        QString line;
        for (QStringView part : parts)
            line.append(part);
        out += line.toUtf8();
        out += "\r\n";
        return;
    }
    qsizetype units = 2;
    for (QStringView part : parts)
        units += part.size();
    const qsizetype at = out.size();
    out.resize(at + 3 * units);
    char* end = out.data() + at;
    for (QStringView part : parts)
        end = utf8::encode(part, end);
    *end++ = '\r';
    *end++ = '\n';
    out.truncate(end - out.constData());
}

} // namespace

QString exportPath(const QString& programFolder)
{
    return programFolder + u"exsport.csv"_s;
}

QList<QStringView> transponderPieces(QStringView transponder)
{
    QList<QStringView> pieces;
    qsizetype start = 0;
    while (start < transponder.size()) {
        const qsizetype colon = transponder.indexOf(u':', start);
        if (colon < 0) {
            pieces.append(transponder.sliced(start));
            break;
        }
        pieces.append(transponder.sliced(start, colon - start));
        start = colon + 1;
    }
    return pieces;
}

QString csvLine(const ChannelRow& row)
{
    QString line;
    for (QStringView part : lineParts(row))
        line.append(part);
    return line;
}

QByteArray csvContent(const ChannelTableModel& table)
{
    QByteArray out;
    for (int i = 0; i < table.count(); ++i)
        appendLine(out, table.row(i));
    return out;
}

void writeCsvExport(const QString& path, const ChannelTableModel& table)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Action::Write, path, file.errorString());
    QByteArray chunk;
    chunk.reserve(WriteChunk + 4096);
    auto flush = [&] {
        writeWhole(file, chunk, path);
        chunk.resize(0); // keeps the allocation for the next chunk
    };
    for (int i = 0; i < table.count(); ++i) {
        appendLine(chunk, table.row(i));
        if (chunk.size() >= WriteChunk)
            flush();
    }
    flush();
    if (!file.commit())
        throw FileError(FileError::Action::Write, path, file.errorString());
}

} // namespace veltro
