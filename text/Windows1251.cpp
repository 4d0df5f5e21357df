#include "text/Windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace veltro::cp1251 {

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order and need no table.
// 0x98 is undefined in the code page and kept as U+0098 so that no byte is lost.
constexpr std::array<char16_t, 64> UpperTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

constexpr char16_t CyrillicFirst = 0x0410; // byte 0xC0
constexpr char16_t CyrillicLast = 0x044F;  // byte 0xFF
constexpr int CyrillicOffset = CyrillicFirst - 0xC0;

constexpr std::array<char16_t, 256> makeUnicodeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 0x80; ++b)
        table[b] = char16_t(b);
    for (int b = 0x80; b < 0xC0; ++b)
        table[b] = UpperTable[b - 0x80];
    for (int b = 0xC0; b < 0x100; ++b)
        table[b] = char16_t(b + CyrillicOffset);
    return table;
}

constexpr std::array<char16_t, 256> UnicodeTable = makeUnicodeTable();

// UTF-8 form of every byte's character, so that decoding to UTF-8 is a table copy.
struct Utf8Code
{
    std::array<char, 4> bytes{}; // four, so that a copy is one 32-bit store; the unused ones are 0
    std::uint8_t length = 0;
};

constexpr std::array<Utf8Code, 256> makeUtf8Table()
{
    std::array<Utf8Code, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = UnicodeTable[b];
        Utf8Code& code = table[b];
        if (c < 0x80) {
            code.length = 1;
            code.bytes[0] = char(c);
        } else if (c < 0x800) {
            code.length = 2;
            code.bytes[0] = char(0xC0 | (c >> 6));
            code.bytes[1] = char(0x80 | (c & 0x3F));
        } else {
            code.length = 3;
            code.bytes[0] = char(0xE0 | (c >> 12));
            code.bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            code.bytes[2] = char(0x80 | (c & 0x3F));
        }
    }
    return table;
}

constexpr std::array<Utf8Code, 256> Utf8Table = makeUtf8Table();

// Reverse lookup for the characters of bytes 0x80..0xBF, sorted for a binary search.
struct ReverseEntry
{
    char16_t unicode = 0;
    std::uint8_t byte = 0;
};

constexpr std::array<ReverseEntry, 64> makeReverseTable()
{
    std::array<ReverseEntry, 64> table{};
    for (int i = 0; i < 64; ++i)
        table[i] = {UpperTable[i], std::uint8_t(0x80 + i)};
    std::sort(table.begin(), table.end(), [](ReverseEntry a, ReverseEntry b) { return a.unicode < b.unicode; });
    return table;
}

constexpr std::array<ReverseEntry, 64> ReverseTable = makeReverseTable();

static_assert(UnicodeTable[0x98] == 0x0098);
static_assert(UnicodeTable[0xC0] == u'А' && UnicodeTable[0xFF] == u'я');
static_assert(Utf8Table[0xC8].length == 2 && Utf8Table[0x88].length == 3);

constexpr std::uint64_t HighBits8 = 0x8080808080808080ULL;
constexpr std::uint64_t NonAscii4 = 0xFF80FF80FF80FF80ULL;

std::uint64_t loadWord(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

constexpr bool hasZeroByte(std::uint64_t v)
{
    return ((v - 0x0101010101010101ULL) & ~v & HighBits8) != 0;
}

// Only bytes 0x80..0x9F and 0xB9 ("№") decode to three UTF-8 bytes; every other high byte
// gives two. A false alarm only costs the slow count of one word.
constexpr bool mayHoldThreeByteCode(std::uint64_t word)
{
    return hasZeroByte((word & 0xE0E0E0E0E0E0E0E0ULL) ^ HighBits8) || hasZeroByte(word ^ 0xB9B9B9B9B9B9B9B9ULL);
}

constexpr bool threeByteCodesOnlyWhereExpected()
{
    for (int b = 0x80; b < 0x100; ++b) {
        if (Utf8Table[b].length == 3 && (b & 0xE0) != 0x80 && b != 0xB9)
            return false;
    }
    return true;
}
static_assert(threeByteCodesOnlyWhereExpected());

bool isAsciiBlock32(const unsigned char* p)
{
    return ((loadWord(p) | loadWord(p + 8) | loadWord(p + 16) | loadWord(p + 24)) & HighBits8) == 0;
}

// UTF-8 bytes beyond one per byte for the eight bytes at p.
qsizetype extraUtf8Bytes(const unsigned char* p)
{
    const std::uint64_t word = loadWord(p);
    const std::uint64_t high = word & HighBits8;
    if (high == 0)
        return 0;
    if (!mayHoldThreeByteCode(word)) {
        // Each high byte is a two-byte code: one extra per high bit.
        return qsizetype(((high >> 7) * 0x0101010101010101ULL) >> 56);
    }
    qsizetype extra = 0;
    for (int i = 0; i < 8; ++i)
        extra += Utf8Table[p[i]].length - 1;
    return extra;
}

// Every code is stored as four bytes and the output moves on by its length, which keeps the
// loop free of branches; so the last store may reach this far past the text.
constexpr qsizetype Utf8Slack = 3;

char* writeUtf8(char* out, unsigned char byte)
{
    const Utf8Code& code = Utf8Table[byte];
    std::memcpy(out, code.bytes.data(), 4);
    return out + code.length;
}

char* writeUtf8Word(char* out, const unsigned char* p)
{
    const std::uint64_t word = loadWord(p);
    if ((word & HighBits8) == 0) {
        std::memcpy(out, &word, sizeof word);
        return out + 8;
    }
    for (int i = 0; i < 8; ++i)
        out = writeUtf8(out, p[i]);
    return out;
}

char encodeOne(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= CyrillicFirst && c <= CyrillicLast)
        return char(c - CyrillicOffset);
    const auto it = std::lower_bound(ReverseTable.begin(), ReverseTable.end(), c,
                                     [](ReverseEntry e, char16_t u) { return e.unicode < u; });
    if (it != ReverseTable.end() && it->unicode == c)
        return char(it->byte);
    return '?';
}

} // namespace

const std::array<char16_t, 256>& unicodeTable()
{
    return UnicodeTable;
}

QString toUnicode(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    QString text(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + size;

    constexpr int Block = 32;
    for (; end - p >= Block; p += Block, out += Block) {
        // A local copy tells the compiler that the stores cannot touch the source bytes, so
        // the widening of an ASCII block is vectorised.
        unsigned char block[Block];
        std::memcpy(block, p, sizeof block);
        if (isAsciiBlock32(block)) {
            for (int i = 0; i < Block; ++i)
                out[i] = block[i];
        } else {
            for (int i = 0; i < Block; ++i)
                out[i] = UnicodeTable[block[i]];
        }
    }
    while (p < end)
        *out++ = UnicodeTable[*p++];
    return text;
}

QString redecodeAsUtf8(QStringView text)
{
    // At most three bytes a UTF-16 unit: a text of usual length needs no allocation for its bytes.
    char stackBytes[768];
    QByteArray heapBytes;
    char* bytes = stackBytes;
    if (text.size() * 3 > qsizetype(sizeof stackBytes)) {
        heapBytes.resize(text.size() * 3);
        bytes = heapBytes.data();
    }
    char* out = bytes;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        const char byte = c >= 0xD800 && c <= 0xDFFF ? '?' : encodeOne(c);
        if (byte != '?') {
            *out++ = byte;
            continue;
        }
        // Not in the code page: the character's own UTF-8, a pair of surrogates as one.
        char32_t u = c;
        if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
            u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            u = 0xFFFD; // a lone surrogate is no character
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
        } else if (u < 0x10000) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        } else {
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (u & 0x3F));
    }
    return QString::fromUtf8(bytes, out - bytes);
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(fromUnicode(text, bytes.data(), bytes.size()));
    return bytes;
}

qsizetype fromUnicode(QStringView text, char* buffer, qsizetype capacity)
{
    char* out = buffer;
    char* const outEnd = buffer + capacity;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();

    while (p < end && out < outEnd) {
        if (end - p >= 4 && outEnd - out >= 4) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & NonAscii4) == 0) {
                for (int i = 0; i < 4; ++i)
                    out[i] = char(p[i]);
                p += 4;
                out += 4;
                continue;
            }
        }
        const char16_t c = *p++;
        if (c >= 0xD800 && c <= 0xDFFF) {
            // One "?" per character: a well-formed pair is one character outside the code page.
            if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
                ++p;
            *out++ = '?';
            continue;
        }
        *out++ = encodeOne(c);
    }
    return out - buffer;
}

QByteArray toUtf8(QByteArrayView bytes)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = begin + bytes.size();

    // Exact size first: one allocation of the right length. Chart pages are mostly ASCII
    // markup, so whole ASCII blocks of 32 bytes are skipped at once.
    qsizetype length = bytes.size();
    const unsigned char* p = begin;
    for (; end - p >= 32; p += 32) {
        if (!isAsciiBlock32(p)) {
            for (int w = 0; w < 32; w += 8)
                length += extraUtf8Bytes(p + w);
        }
    }
    for (; end - p >= 8; p += 8)
        length += extraUtf8Bytes(p);
    for (; p < end; ++p)
        length += Utf8Table[*p].length - 1;

    QByteArray utf8(length + Utf8Slack, Qt::Uninitialized);
    char* out = utf8.data();
    p = begin;
    for (; end - p >= 32; p += 32) {
        if (isAsciiBlock32(p)) {
            std::memcpy(out, p, 32);
            out += 32;
        } else {
            for (int w = 0; w < 32; w += 8)
                out = writeUtf8Word(out, p + w);
        }
    }
    for (; end - p >= 8; p += 8)
        out = writeUtf8Word(out, p);
    for (; p < end; ++p)
        out = writeUtf8(out, *p);
    Q_ASSERT(out - utf8.constData() == length);
    utf8.truncate(length);
    return utf8;
}

} // namespace veltro::cp1251
