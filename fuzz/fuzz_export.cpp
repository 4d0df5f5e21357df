// The cells that reach the CSV export come from chart pages and base files, so they may hold
// any text the decoders give. The file's bytes are made by a fast encoder of their own; they
// must be exactly the line's text in UTF-8 followed by CR LF.
//
// Input: the first byte picks the decoding (odd: UTF-16 little-endian, even: UTF-8); the text
// is cut into cells at every U+001E. The UTF-16 decoder keeps lone surrogates, so surrogate
// halves land in any cell and any transponder piece.
#include "bases/CsvExport.h"
#include "table/ChannelTableModel.h"

#include <QStringDecoder>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool utf16 = (data[0] & 1) != 0;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype count = qsizetype(size - 1);

    QString text;
    if (utf16) {
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        text = decoder.decode(QByteArrayView(bytes, count));
    } else {
        text = QString::fromUtf8(bytes, count);
    }

    veltro::ChannelRow row;
    row.cells = text.split(QChar(u'\x1E'));
    const QString line = veltro::csvLine(row);

    veltro::ChannelTableModel table;
    table.appendRow(row);
    const QByteArray content = veltro::csvContent(table);
    const QByteArray expected = line.toUtf8() + "\r\n";
    if (content != expected) {
        std::fprintf(stderr, "csvContent: %s\nexpected:   %s\n", content.toHex(' ').constData(),
                     expected.toHex(' ').constData());
        std::abort();
    }
    return 0;
}
