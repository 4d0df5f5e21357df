/*
 * Builds chart pages around a hostile part that is repeated until the page is about as large as
 * asked. pageOfShape() takes the fixed markup off the wanted size and turns the remaining budget
 * into a number of copies. It then puts them into the middle row's cell or between the rows. The
 * UTF-16 page is put together on its own, as its text has to be widened first.
 */
#include "PageShapes.h"

#include <QString>

namespace veltro::shapes {

using namespace Qt::StringLiterals;

namespace {

constexpr char Head[] = "<!DOCTYPE html><html><head><meta charset=utf-8><title>Chart</title></head><body>\n"
                        "<table class=chart>\n"
                        "<tr><td>13.0&deg;E</td><td>Tp 1<br>11250<br>H</td><td>&nbsp;</td><td>SR 27500</td>"
                        "<td>beam</td></tr>\n"
                        "<tr><td></td><td>1</td><td>Before</td><td>TV</td><td>FTA</td><td>x</td><td>x</td>"
                        "<td>x</td><td>MPEG-2</td><td>rus</td><td>x</td></tr>\n";
// The hostile part goes into this row's name cell, or between the rows for shapes of rows.
constexpr char CellOpen[] = "<tr><td></td><td>2</td><td>";
constexpr char CellClose[] = "</td><td>TV</td><td>FTA</td><td>x</td><td>x</td><td>x</td><td>MPEG-2</td>"
                             "<td>eng</td><td>x</td></tr>\n";
constexpr char Tail[] = "<tr><td></td><td>3</td><td>After</td><td>TV</td><td>FTA</td><td>x</td><td>x</td>"
                        "<td>x</td><td>MPEG-2</td><td>rus</td><td>x</td></tr>\n"
                        "</table></body></html>\n";

// Rounds down, so the copies stay within the budget unless not even one fits: a budget of 100 with
// an 11-byte unit gives 9 copies, or 99 bytes, and a budget of 0 still gives one.
qsizetype repeats(qsizetype budget, qsizetype unitBytes)
{
    return std::max<qsizetype>(1, budget / unitBytes);
}

QByteArray repeated(QByteArrayView unit, qsizetype count)
{
    QByteArray result;
    result.reserve(unit.size() * count);
    for (qsizetype i = 0; i < count; ++i)
        result.append(unit);
    return result;
}

// As many copies of the unit as the budget holds, at least one.
QByteArray filling(QByteArrayView unit, qsizetype budget)
{
    return repeated(unit, repeats(budget, unit.size()));
}

// Head is wrapped in a QByteArray first because two char arrays cannot be joined with +.
QByteArray inCell(const QByteArray& body)
{
    return QByteArray(Head) + CellOpen + body + CellClose + Tail;
}

QByteArray betweenRows(const QByteArray& body)
{
    return QByteArray(Head) + body + Tail;
}

// The running number gives each attribute a name of its own, so a parser cannot drop them as
// duplicates.
QByteArray manyAttributes(qsizetype count)
{
    QByteArray result = "<span";
    result.reserve(count * 12);
    for (qsizetype i = 0; i < count; ++i)
        result += " a" + QByteArray::number(i) + "=1";
    return result + ">x</span>";
}

QByteArray invalidUtf16(qsizetype budget)
{
    // Two lone high surrogates and a lone low one around some letters, then the odd byte.
    const QString unit = u"x"_s + QChar(0xD800) + QChar(0xD801) + u"y"_s + QChar(0xDC00) + u"z "_s;
    QString text = QString::fromLatin1(Head) + QString::fromLatin1(CellOpen);
    // The budget is in bytes and a UTF-16 code unit takes two, so it is halved before being
    // divided by the unit's 7 code units: 1400 bytes give 100 copies.
    const qsizetype count = repeats(budget / 2, unit.size());
    text.reserve(text.size() + unit.size() * count + 512);
    for (qsizetype i = 0; i < count; ++i)
        text += unit;
    text += QString::fromLatin1(CellClose) + QString::fromLatin1(Tail);
    QByteArray bytes("\xFF\xFE", 2);
    // Copies the code units in the host's byte order, which agrees with the FF FE mark on a
    // little-endian machine.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // Mark and code units together make an even number of bytes, so this one is left as half a
    // code unit.
    bytes.append('\x01');
    return bytes;
}

} // namespace

// Kept by hand in the order of the enum: a new shape has to be added here as well as to both
// switches below.
QList<PageShape> allShapes()
{
    return {PageShape::DeepNesting, PageShape::DeepUnclosed, PageShape::UnclosedMix,    PageShape::EmptyRows,
            PageShape::WideRow,     PageShape::HugeText,     PageShape::ManyAttributes, PageShape::NulBytes,
            PageShape::InvalidUtf8, PageShape::InvalidUtf16};
}

QString shapeName(PageShape shape)
{
    switch (shape) {
    case PageShape::DeepNesting:
        return u"deep-nesting"_s;
    case PageShape::DeepUnclosed:
        return u"deep-unclosed"_s;
    case PageShape::UnclosedMix:
        return u"unclosed-mix"_s;
    case PageShape::EmptyRows:
        return u"empty-rows"_s;
    case PageShape::WideRow:
        return u"wide-row"_s;
    case PageShape::HugeText:
        return u"huge-text"_s;
    case PageShape::ManyAttributes:
        return u"many-attributes"_s;
    case PageShape::NulBytes:
        return u"nul-bytes"_s;
    case PageShape::InvalidUtf8:
        return u"invalid-utf8"_s;
    case PageShape::InvalidUtf16:
        return u"invalid-utf16"_s;
    }
    return {};
}

QByteArray pageOfShape(PageShape shape, qsizetype pageBytes)
{
    // sizeof counts each array's closing NUL too, so this is 4 bytes more than the markup itself.
    const qsizetype frame = qsizetype(sizeof Head + sizeof CellOpen + sizeof CellClose + sizeof Tail);
    // A page size below the frame leaves a budget of 0 rather than a negative one.
    const qsizetype budget = std::max<qsizetype>(0, pageBytes - frame);
    switch (shape) {
    case PageShape::DeepNesting: {
        constexpr QByteArrayView open = "<div>";
        constexpr QByteArrayView close = "</div>";
        // An opening and a closing tag count as one unit, so both runs fit the budget together:
        // 1100 bytes give 100 levels of 5 + 6 bytes, with "deep" on top.
        const qsizetype n = repeats(budget, open.size() + close.size());
        return inCell(repeated(open, n) + "deep" + repeated(close, n));
    }
    case PageShape::DeepUnclosed:
        return inCell(filling("<div>", budget));
    case PageShape::UnclosedMix:
        return inCell(filling("<span><b><font color=red><a href=x><p>t<li>u<i>", budget));
    case PageShape::EmptyRows:
        return betweenRows(filling("<tr></tr>", budget));
    case PageShape::WideRow:
        return betweenRows("<tr>" + filling("<td>x</td>", budget) + "</tr>");
    case PageShape::HugeText:
        // Does not go through repeats(), so a budget of 0 leaves the cell empty.
        return inCell(QByteArray(budget, 'a'));
    case PageShape::ManyAttributes:
        // 9 bytes is what an attribute with a five-digit number takes, as in " a12345=1"; lower
        // numbers take less, so small pages come out shorter than asked.
        return inCell(manyAttributes(repeats(budget, 9)));
    case PageShape::NulBytes:
        // Its length given: a literal's would end at the first NUL.
        return inCell(filling(QByteArrayView("<b\0x a=\"\0\">\0t</b\0x>", 20), budget));
    case PageShape::InvalidUtf8:
        // The mark has to be the very first bytes of the page, so it goes before Head, while the
        // broken sequences stay in the cell.
        return "\xEF\xBB\xBF" + inCell(filling("\xFF\xC3\x28\xE2\x82 \xF0\x9F\x98 \xED\xA0\x80x", budget));
    case PageShape::InvalidUtf16:
        return invalidUtf16(budget);
    }
    return {};
}

} // namespace veltro::shapes
