#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace veltro {

enum class PageEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1251 };

// A downloaded page is read by its byte-order mark (EF BB BF, FF FE, FE FF; the mark is not
// part of the text), else as Windows-1251, whatever the page itself declares: the channel
// name is re-decoded later on that assumption.
PageEncoding detectPageEncoding(QByteArrayView bytes);
QString decodePage(QByteArrayView bytes, PageEncoding encoding);
QString decodePage(QByteArrayView bytes);
// The same text as UTF-8, the only input the HTML parser reads.
QByteArray pageToUtf8(QByteArrayView bytes, PageEncoding encoding);
QByteArray pageToUtf8(QByteArrayView bytes);

} // namespace veltro

namespace veltro {

// How a page's bytes are to be decoded: by the byte-order mark else as Windows-1251 with the
// names re-decoded (codePage empty), or in a code page (an IANA name such as "windows-1252").
struct PageDecoding
{
    QByteArray codePage;

    bool redecodesNames() const { return codePage.isEmpty(); }
    friend bool operator==(const PageDecoding&, const PageDecoding&) = default;
};

// The charset a page declares in a <meta> of its first 1024 bytes, as browsers look for it
// (lower case, as written); empty for none. A byte-order mark goes before any declaration.
QByteArray declaredCharset(QByteArrayView bytes);
// A code page this program decodes.
bool knownCodePage(QByteArrayView name);
// The decoding of a code page named as the description or the page names it.
PageDecoding namedDecoding(QByteArrayView name);
// The decoding a charset declared by the HTTP answer (first) or the page asks for: "iso-8859-1"
// and "us-ascii" are read as windows-1252, as browsers read them; a page with a byte-order mark,
// or one without a known declaration, is read as the mark says, else as Windows-1251.
PageDecoding declaredDecoding(QByteArrayView bytes, QByteArrayView httpCharset);
// The page's text in UTF-8 under that decoding; encoding is what its byte-order mark says.
QByteArray pageToUtf8(QByteArrayView bytes, const PageDecoding& decoding, PageEncoding encoding);
// The character of every byte for a single-byte code page; none for another.
const std::array<char16_t, 256>* singleByteTable(const PageDecoding& decoding);

} // namespace veltro
