#include "scan/PageText.h"

#include "table/Windows1251.h"

#include <QStringDecoder>

namespace veltro {

namespace {

QByteArrayView withoutMark(QByteArrayView bytes, PageEncoding encoding)
{
    switch (encoding) {
    case PageEncoding::Utf8:
        return bytes.sliced(3);
    case PageEncoding::Utf16LittleEndian:
    case PageEncoding::Utf16BigEndian:
        return bytes.sliced(2);
    case PageEncoding::Windows1251:
        break;
    }
    return bytes;
}

QString decodeUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

PageEncoding detectPageEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return PageEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return PageEncoding::Utf16LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return PageEncoding::Utf16BigEndian;
    return PageEncoding::Windows1251;
}

QString decodePage(QByteArrayView bytes)
{
    const PageEncoding encoding = detectPageEncoding(bytes);
    const QByteArrayView body = withoutMark(bytes, encoding);
    switch (encoding) {
    case PageEncoding::Utf8:
        return QString::fromUtf8(body);
    case PageEncoding::Utf16LittleEndian:
        return decodeUtf16(body, QStringConverter::Utf16LE);
    case PageEncoding::Utf16BigEndian:
        return decodeUtf16(body, QStringConverter::Utf16BE);
    case PageEncoding::Windows1251:
        break;
    }
    return cp1251::toUnicode(body);
}

QByteArray pageToUtf8(QByteArrayView bytes)
{
    const PageEncoding encoding = detectPageEncoding(bytes);
    switch (encoding) {
    case PageEncoding::Utf8:
        // Re-encoded rather than copied so that malformed sequences reach the parser as
        // U+FFFD, as they would from any other encoding.
        return QString::fromUtf8(withoutMark(bytes, encoding)).toUtf8();
    case PageEncoding::Windows1251:
        return cp1251::toUtf8(bytes);
    case PageEncoding::Utf16LittleEndian:
    case PageEncoding::Utf16BigEndian:
        break;
    }
    return decodePage(bytes).toUtf8();
}

} // namespace veltro
