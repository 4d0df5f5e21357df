/*
 * Turns the raw bytes of a page into text, by its byte-order mark or by a code page. Names of code
 * pages are first brought to one spelling by canonicalName, because the later steps compare them
 * exactly. declaredDecoding and namedDecoding build a PageDecoding from such a name, and the last
 * pageToUtf8 carries it out. An empty code page sends it back to the functions that go by the
 * mark.
 */
#include "scan/PageText.h"

#include "text/Windows1251.h"

#include <QStringDecoder>

#include <algorithm>
#include <cctype>

namespace veltro {

namespace {

// The encoding must be the one detectPageEncoding found for these bytes: the mark is cut off by
// length, without looking at it again.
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
    // The whole page is decoded in one call, so no state has to be carried over to another.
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
    // Also the answer for an empty page, and for UTF-8 without a mark.
    return PageEncoding::Windows1251;
}

QString decodePage(QByteArrayView bytes)
{
    return decodePage(bytes, detectPageEncoding(bytes));
}

QString decodePage(QByteArrayView bytes, PageEncoding encoding)
{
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
    return pageToUtf8(bytes, detectPageEncoding(bytes));
}

QByteArray pageToUtf8(QByteArrayView bytes, PageEncoding encoding)
{
    switch (encoding) {
    case PageEncoding::Utf8:
        // Re-encoded rather than copied so that malformed sequences reach the parser as
        // U+FFFD, as they would from any other encoding.
        return QString::fromUtf8(withoutMark(bytes, encoding)).toUtf8();
    case PageEncoding::Windows1251:
        // This encoding is what remains when no mark was found, so there is nothing to cut off.
        return cp1251::toUtf8(bytes);
    case PageEncoding::Utf16LittleEndian:
    case PageEncoding::Utf16BigEndian:
        break;
    }
    return decodePage(bytes, encoding).toUtf8();
}

} // namespace veltro

namespace veltro {

namespace {

// Windows-1252: Latin-1 but for 0x80-0x9F; the five bytes it leaves out stay Latin-1's controls.
std::array<char16_t, 256> makeWindows1252()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = char16_t(b);
    constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Byte 0x96, for example, takes high[22], which is 0x2013, the en dash.
    for (int b = 0; b < 32; ++b)
        table[std::size_t(0x80 + b)] = high[b];
    return table;
}

const std::array<char16_t, 256>& windows1252()
{
    // Built on first use and kept until the program ends, so singleByteTable can hand out a
    // pointer to it.
    static const std::array<char16_t, 256> table = makeWindows1252();
    return table;
}

QByteArray canonicalName(QByteArrayView name)
{
    const QByteArray lower = name.trimmed().toByteArray().toLower();
    // What browsers read these labels as.
    for (const char* latin1 : {"iso-8859-1", "iso8859-1", "latin1", "latin-1", "l1", "us-ascii", "ascii", "cp1252",
                               "windows-1252", "x-cp1252", "iso_8859-1", "cp819"}) {
        if (lower == latin1)
            return "windows-1252";
    }
    for (const char* cyrillic : {"windows-1251", "cp1251", "x-cp1251"}) {
        if (lower == cyrillic)
            return "windows-1251";
    }
    for (const char* utf8 : {"utf-8", "utf8", "unicode-1-1-utf-8"}) {
        if (lower == utf8)
            return "utf-8";
    }
    // Any other name passes through in lower case; whether it can be decoded is for knownCodePage
    // to tell.
    return lower;
}

// Unlike withoutMark, this checks the bytes, since a page decoded as "utf-8" by name may come with
// or without the mark.
QByteArrayView afterMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace

QByteArray declaredCharset(QByteArrayView bytes)
{
    // Lower case lets the searches below match tags and names in any case.
    const QByteArray head = bytes.first(std::min<qsizetype>(bytes.size(), 1024)).toByteArray().toLower();
    for (qsizetype at = head.indexOf("<meta"); at >= 0; at = head.indexOf("<meta", at + 5)) {
        const qsizetype end = head.indexOf('>', at);
        // A tag cut off by the 1024-byte limit has no '>' and is read up to the end of the head.
        const QByteArrayView tag = QByteArrayView(head).sliced(at, (end < 0 ? head.size() : end) - at);
        const qsizetype charset = tag.indexOf("charset");
        if (charset < 0)
            continue;
        // Steps over the 7 letters of "charset". From content="text/html; charset=KOI8-R" the scan
        // below takes "koi8-r" and stops at the closing quote.
        qsizetype i = charset + 7;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r'))
            ++i;
        // The word without '=' is no declaration; the search goes on with the next <meta.
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '"' || tag[i] == '\''))
            ++i;
        const qsizetype from = i;
        while (i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) || tag[i] == '-' || tag[i] == '_' ||
                                  tag[i] == '.' || tag[i] == ':'))
            ++i;
        // An empty value, as in charset="", is passed over in the same way.
        if (i > from)
            return tag.sliced(from, i - from).toByteArray();
    }
    return {};
}

bool knownCodePage(QByteArrayView name)
{
    const QByteArray canonical = canonicalName(name);
    if (canonical == "windows-1252" || canonical == "windows-1251" || canonical == "utf-8")
        return true;
    // Qt is asked only about names that have no decoding of their own in pageToUtf8.
    return QStringDecoder(canonical.constData()).isValid();
}

PageDecoding namedDecoding(QByteArrayView name)
{
    // The name is not tested here; knownCodePage does that. An empty name gives the decoding that
    // follows the mark.
    return {canonicalName(name)};
}

PageDecoding declaredDecoding(QByteArrayView bytes, QByteArrayView httpCharset)
{
    if (detectPageEncoding(bytes) != PageEncoding::Windows1251)
        return {};
    // The order is the precedence: the page's own declaration counts when the HTTP one is empty or
    // unknown.
    for (const QByteArray& charset : {httpCharset.toByteArray(), declaredCharset(bytes)}) {
        // A declared "cp1251" becomes "windows-1251", which is not the same as the empty decoding:
        // redecodesNames() is then false.
        if (!charset.isEmpty() && knownCodePage(charset))
            return {canonicalName(charset)};
    }
    return {};
}

const std::array<char16_t, 256>* singleByteTable(const PageDecoding& decoding)
{
    if (decoding.codePage == "windows-1252")
        return &windows1252();
    if (decoding.codePage == "windows-1251")
        return &cp1251::unicodeTable();
    return nullptr;
}

QByteArray pageToUtf8(QByteArrayView bytes, const PageDecoding& decoding, PageEncoding encoding)
{
    // The only branch that uses encoding; a named code page is decoded without regard to it.
    if (decoding.redecodesNames())
        return pageToUtf8(bytes, encoding);
    if (decoding.codePage == "utf-8")
        return QString::fromUtf8(afterMark(bytes)).toUtf8();
    if (const std::array<char16_t, 256>* table = singleByteTable(decoding)) {
        // Each byte gives exactly one UTF-16 unit, so the loop fills the whole uninitialized
        // string. The cast to unsigned char keeps bytes from 0x80 up from becoming negative
        // indices where char is signed.
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            text[i] = QChar((*table)[static_cast<unsigned char>(bytes[i])]);
        return text.toUtf8();
    }
    QStringDecoder decoder(decoding.codePage.constData());
    return QString(decoder.decode(bytes)).toUtf8();
}

} // namespace veltro
