#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace veltro {

enum class PageEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1251 };

// A downloaded page is read by its byte-order mark (EF BB BF, FF FE, FE FF; the mark is not
// part of the text), else as Windows-1251, whatever the page itself declares: the channel
// name is re-decoded later on that assumption.
PageEncoding detectPageEncoding(QByteArrayView bytes);
QString decodePage(QByteArrayView bytes);
// The same text as UTF-8, the only input the HTML parser reads.
QByteArray pageToUtf8(QByteArrayView bytes);

} // namespace veltro
