/*
 * Turns the JSON description of a page layout into a checked ChartLayout, and answers what a
 * reader of pages asks of one: whether a cell's text passes a guard, and which cells of which row
 * sizes are needed. Control starts in ChartLayout::fromJson, which parses the text and hands the
 * root object to readLayout. The helpers report a mistake through fail, whose exception goes
 * straight back to fromJson. Within a row kind the sizes are read first, then the fields, then
 * whatever names a field, because each step is checked against the one before.
 */
#include "scan/ChartLayout.h"

#include "scan/PageText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The quick reading knows cells 0 to 31 of a row.
constexpr int MaxCell = 31;

// Thrown inside the reading of one description only, and caught at its end.
struct DescriptionError
{
    // The message for the user, already translated; fromJson hands it on in *problem.
    QString text;
};

// Being [[noreturn]], it lets cellReadOf and namedGuard end in a call of it with no value to
// return, and lets a caller use a value straight after its check.
[[noreturn]] void fail(QString text)
{
    throw DescriptionError{std::move(text)};
}

// Unknown keys are mistakes (a misspelt key would silently be a rule that is not there).
void onlyKeys(const QJsonObject& object, std::initializer_list<QStringView> known, const QString& where)
{
    // The first unknown key ends the reading. The keys inside "fields" are free names and do not
    // come through here; those inside "guards" are checked by fieldOf instead.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (QStringView key : known)
            found = found || it.key() == key;
        if (!found)
            fail(ChartLayout::tr("неизвестный ключ «%1» в «%2»").arg(it.key(), where));
    }
}

// A key that is there with null is not undefined, so it gets the second message, that of a wrong
// type, and not the one of a missing key.
QJsonObject objectAt(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        fail(ChartLayout::tr("нет ключа «%1» в «%2»").arg(key, where));
    if (!value.isObject())
        fail(ChartLayout::tr("«%1.%2» должен быть объектом { }").arg(where, key));
    return value.toObject();
}

int integerOf(const QJsonValue& value, const QString& where)
{
    // What is not a number becomes -1 and so is out of range too. 2.5 is refused because int(2.5)
    // is 2, and 1001 is refused before it is converted.
    const double number = value.toDouble(-1.0);
    // The range first: a number beyond an int's has no int to compare with.
    if (!value.isDouble() || !(number >= 0 && number <= 1000) || number != double(int(number)))
        fail(ChartLayout::tr("«%1» должен быть целым числом от 0 до 1000").arg(where));
    return int(number);
}

QString stringOf(const QJsonValue& value, const QString& where)
{
    if (!value.isString())
        fail(ChartLayout::tr("«%1» должен быть строкой в кавычках").arg(where));
    return value.toString();
}

// An empty list is refused like a value that is no list, so words read through here have at least
// one entry.
QStringList stringsOf(const QJsonValue& value, const QString& where)
{
    if (!value.isArray())
        fail(ChartLayout::tr("«%1» должен быть списком строк [ ]").arg(where));
    QStringList strings;
    for (const QJsonValue& item : value.toArray())
        strings.append(stringOf(item, where));
    if (strings.isEmpty())
        fail(ChartLayout::tr("список «%1» пуст").arg(where));
    return strings;
}

// MultilineOption lets "^" and "$" match at each line of a cell, not only at its ends. A faulty
// pattern has to be refused here: QRegularExpression finds nothing with one, so a "notMatches"
// guard would pass every text.
QRegularExpression patternOf(const QJsonValue& value, const QString& where)
{
    QRegularExpression pattern(stringOf(value, where), QRegularExpression::MultilineOption);
    if (!pattern.isValid())
        fail(ChartLayout::tr("ошибка в регулярном выражении «%1»: %2").arg(where, pattern.errorString()));
    // Compiles the pattern now, at loading, and not during the first matches.
    pattern.optimize();
    return pattern;
}

// "cells": 4 allows rows of exactly 4 cells; "minCells": 4 alone leaves maxCells at -1 and allows
// 4 or more; "maxCells" without "minCells" is refused. This has to run before readField, which
// checks cells against minCells.
void readRows(const QJsonObject& rows, LayoutRowKind& kind, const QString& where)
{
    onlyKeys(rows, {u"cells", u"minCells", u"maxCells", u"aloneInTable", u"ownCells", u"spannedCells", u"minOwnCells", u"maxOwnCells"}, where);
    if (rows.contains(u"minOwnCells"_s))
        kind.minOwnCells = integerOf(rows.value(u"minOwnCells"_s), where + u".minOwnCells"_s);
    if (rows.contains(u"maxOwnCells"_s))
        kind.maxOwnCells = integerOf(rows.value(u"maxOwnCells"_s), where + u".maxOwnCells"_s);
    if (rows.contains(u"cells"_s)) {
        if (rows.contains(u"minCells"_s) || rows.contains(u"maxCells"_s))
            fail(ChartLayout::tr("в «%1» либо «cells», либо «minCells»/«maxCells»").arg(where));
        kind.minCells = kind.maxCells = integerOf(rows.value(u"cells"_s), where + u".cells"_s);
    } else if (rows.contains(u"minCells"_s)) {
        kind.minCells = integerOf(rows.value(u"minCells"_s), where + u".minCells"_s);
        if (rows.contains(u"maxCells"_s))
            kind.maxCells = integerOf(rows.value(u"maxCells"_s), where + u".maxCells"_s);
    } else {
        fail(ChartLayout::tr("в «%1» нет ни «cells», ни «minCells»").arg(where));
    }
    if (kind.minCells < 1)
        fail(ChartLayout::tr("в «%1» строка должна иметь хотя бы одну ячейку").arg(where));
    // A negative maxCells means no bound and must stay out of the comparison, as -1 is below any
    // minimum.
    if (kind.maxCells >= 0 && kind.maxCells < kind.minCells)
        fail(ChartLayout::tr("в «%1» «maxCells» меньше «minCells»").arg(where));
    if (const QJsonValue alone = rows.value(u"aloneInTable"_s); !alone.isUndefined()) {
        if (!alone.isBool())
            fail(ChartLayout::tr("«%1.aloneInTable» должен быть true или false").arg(where));
        kind.aloneInTable = alone.toBool();
    }
    // Both lists have the same form, so one loop fills both masks through the pointer. A list that
    // is absent leaves its mask at 0.
    for (auto [key, cells] : {std::pair{u"ownCells"_s, &kind.ownCells}, {u"spannedCells"_s, &kind.spannedCells}}) {
        const QJsonValue listed = rows.value(key);
        if (listed.isUndefined())
            continue;
        if (!listed.isArray())
            fail(ChartLayout::tr("«%1.%2» должен быть списком номеров ячеек [ ]").arg(where, key));
        // The numbers gather as bits: [0, 2] gives 1 | 4 = 5, and a repeated number changes
        // nothing. The limit of 31 also keeps the shift inside the 32 bits of the mask.
        for (const QJsonValue& cell : listed.toArray()) {
            const int at = integerOf(cell, where + u'.' + key);
            if (at > MaxCell)
                fail(ChartLayout::tr("ячейка %1 в «%2»: читаются только ячейки 0–%3").arg(at).arg(where).arg(MaxCell));
            *cells |= std::uint32_t(1) << at;
        }
    }
}

// Takes whole numbers from -32 to -1 itself and leaves the rest to integerOf, which refuses -33
// and -1.5 as out of range. A result can still be as large as 1000 here; readField narrows it.
int cellOf(const QJsonValue& value, const QString& where)
{
    // A cell counted from the row's end is written as a negative number.
    if (value.isDouble() && value.toDouble() < 0 && value.toDouble() >= -(MaxCell + 1) &&
        value.toDouble() == double(int(value.toDouble())))
        return int(value.toDouble());
    return integerOf(value, where);
}

// The word must match exactly, case included: "Text" is refused.
CellRead cellReadOf(const QString& read, const QString& where)
{
    static const std::pair<QStringView, CellRead> reads[] = {
        {u"text", CellRead::Text},   {u"class", CellRead::Class}, {u"link", CellRead::Link},
        {u"image", CellRead::Image}, {u"alt", CellRead::Alt},     {u"bold", CellRead::Bold},
        {u"italic", CellRead::Italic}};
    for (const auto& [name, value] : reads) {
        if (read == name)
            return value;
    }
    fail(ChartLayout::tr("«%1.read» должен быть одним из: \"text\", \"class\", \"link\", \"image\", \"alt\", "
                         "\"bold\", \"italic\"")
             .arg(where));
}

// A field is a bare cell number or an object that says more: 4 and {"cell": 4} give the same
// field. "cell" is required even beside "header". The kind must have its minCells already.
LayoutField readField(const QString& name, const QJsonValue& value, const LayoutRowKind& kind, const QString& where)
{
    LayoutField field;
    field.name = name;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        onlyKeys(object, {u"cell", u"header", u"read", u"skipChars", u"optional"}, where);
        if (!object.contains(u"cell"_s))
            fail(ChartLayout::tr("нет ключа «cell» в «%1»").arg(where));
        field.cell = cellOf(object.value(u"cell"_s), where + u".cell"_s);
        if (object.contains(u"header"_s)) {
            field.headerNames = stringsOf(object.value(u"header"_s), where + u".header"_s);
        }
        if (object.contains(u"read"_s))
            field.read = cellReadOf(stringOf(object.value(u"read"_s), where + u".read"_s), where);
        if (object.contains(u"skipChars"_s))
            field.skipChars = integerOf(object.value(u"skipChars"_s), where + u".skipChars"_s);
        if (const QJsonValue optional = object.value(u"optional"_s); !optional.isUndefined()) {
            if (!optional.isBool())
                fail(ChartLayout::tr("«%1.optional» должен быть true или false").arg(where));
            field.optional = optional.toBool();
        }
    } else {
        field.cell = cellOf(value, where);
    }
    if (field.cell > MaxCell)
        fail(ChartLayout::tr("ячейка %1 в «%2»: читаются только ячейки 0–%3").arg(field.cell).arg(where).arg(MaxCell));
    // A cell counted from the left must exist in the smallest row allowed: with minCells 5, cells
    // 0 to 4 pass and 5 is refused. Cells counted from the end are not compared with the row size
    // here.
    if (field.cell >= 0 && field.cell >= kind.minCells)
        fail(ChartLayout::tr("ячейка %1 в «%2» вне строки из %3 ячеек").arg(field.cell).arg(where).arg(kind.minCells));
    return field;
}

void readFields(const QJsonObject& fields, LayoutRowKind& kind, const QString& where)
{
    // QJsonObject goes through its keys in sorted order, so a field's index follows from its name
    // and not from its place in the description. Look indexes up by name; do not assume them.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        kind.fields.append(readField(it.key(), it.value(), kind, where + u'.' + it.key()));
}

// Turns a name used elsewhere in the description into an index, or ends the reading. An index from
// here is valid for the fields of this kind only, and only while that list keeps its order.
int fieldOf(const LayoutRowKind& kind, const QString& name, const QString& where)
{
    const int index = kind.fieldIndex(name);
    if (index < 0)
        fail(ChartLayout::tr("«%1» называет поле «%2», которого нет в «fields»").arg(where, name));
    return index;
}

// The checks written by name: those the built-in descriptions use, which every row of a large
// page goes through, are plain code rather than regular expressions.
LayoutGuard::Kind namedGuard(const QString& name, const QString& where)
{
    if (name == u"digits"_s)
        return LayoutGuard::Kind::Digits;
    if (name == u"number"_s)
        return LayoutGuard::Kind::Number;
    if (name == u"startsWithDigit"_s)
        return LayoutGuard::Kind::StartsWithDigit;
    if (name == u"empty"_s)
        return LayoutGuard::Kind::Empty;
    fail(ChartLayout::tr("«%1»: неизвестная проверка «%2» (есть \"digits\", \"number\", \"startsWithDigit\" и "
                         "\"empty\")")
             .arg(where, name));
}

// Reads one guard per key, the key being the field's name. A string names a check; an object holds
// one check with its argument, and {"not": "empty"} becomes Kind::Empty with negated set. Both the
// guards of a row kind and each rule of "leaveOut" are read this way.
QList<LayoutGuard> guardsOf(const QJsonObject& guards, const LayoutRowKind& kind, const QString& where)
{
    QList<LayoutGuard> read;
    for (auto it = guards.begin(); it != guards.end(); ++it) {
        const QString at = where + u'.' + it.key();
        LayoutGuard guard;
        guard.field = fieldOf(kind, it.key(), at);
        if (it.value().isString()) {
            guard.kind = namedGuard(it.value().toString(), at);
        } else if (it.value().isObject()) {
            const QJsonObject object = it.value().toObject();
            onlyKeys(object, {u"oneOf", u"contains", u"matches", u"notMatches", u"not"}, at);
            // With exactly one key, and that a known one, the last branch below can only be
            // "notMatches".
            if (object.size() != 1)
                fail(ChartLayout::tr("в «%1» нужна ровно одна проверка").arg(at));
            if (object.contains(u"not"_s)) {
                guard.kind = namedGuard(stringOf(object.value(u"not"_s), at + u".not"_s), at + u".not"_s);
                guard.negated = true;
            } else if (object.contains(u"oneOf"_s)) {
                guard.kind = LayoutGuard::Kind::OneOf;
                guard.words = stringsOf(object.value(u"oneOf"_s), at + u".oneOf"_s);
            } else if (object.contains(u"contains"_s)) {
                guard.kind = LayoutGuard::Kind::Contains;
                guard.words = stringsOf(object.value(u"contains"_s), at + u".contains"_s);
            } else if (object.contains(u"matches"_s)) {
                guard.kind = LayoutGuard::Kind::Matches;
                guard.pattern = patternOf(object.value(u"matches"_s), at + u".matches"_s);
            } else {
                guard.kind = LayoutGuard::Kind::NotMatches;
                guard.pattern = patternOf(object.value(u"notMatches"_s), at + u".notMatches"_s);
            }
        } else {
            fail(ChartLayout::tr("«%1» должен быть именем проверки или объектом { }").arg(at));
        }
        read.append(std::move(guard));
    }
    return read;
}

void readGuards(const QJsonObject& guards, LayoutRowKind& kind, const QString& where)
{
    kind.guards = guardsOf(guards, kind, where);
}

// The order matters: readField needs minCells from "rows", and the guards look their names up in
// the fields just read. "rows" and "fields" are required, while a kind without "guards" keeps an
// empty list.
void readKind(const QJsonObject& object, LayoutRowKind& kind, const QString& where)
{
    readRows(objectAt(object, u"rows"_s, where), kind, where + u".rows"_s);
    readFields(objectAt(object, u"fields"_s, where), kind, where + u".fields"_s);
    if (object.contains(u"guards"_s))
        readGuards(objectAt(object, u"guards"_s, where), kind, where + u".guards"_s);
}

// An absent key means false, but a value of another type is a mistake and is not taken for false.
bool flagOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        fail(ChartLayout::tr("«%1.%2» должен быть true или false").arg(where, key));
    return value.toBool();
}

// "{frequency}:{polarisation}:tp {number}": literals and fields in braces.
QList<ChartLayout::TextPart> readText(const QString& text, const LayoutRowKind& kind, const QString& where)
{
    QList<ChartLayout::TextPart> parts;
    qsizetype at = 0;
    // The example above gives five parts: the field frequency, ":", the field polarisation, ":tp "
    // and the field number. A part with field -1 is a literal; in the others the literal is empty.
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        const qsizetype closeBefore = text.indexOf(u'}', at);
        // A "}" before the next "{", or with no "{" left, closes nothing. Literals therefore
        // cannot hold braces.
        if (closeBefore >= 0 && (open < 0 || closeBefore < open))
            fail(ChartLayout::tr("в «%1» «}» без «{»").arg(where));
        if (open < 0) {
            parts.append({text.mid(at), -1});
            break;
        }
        if (open > at)
            parts.append({text.mid(at, open - at), -1});
        const qsizetype close = text.indexOf(u'}', open);
        if (close < 0)
            fail(ChartLayout::tr("в «%1» «{» без «}»").arg(where));
        // The name is taken as it stands between the braces, without trimming, so "{ number }"
        // does not find the field "number".
        parts.append({QString(), fieldOf(kind, text.mid(open + 1, close - open - 1), where)});
        at = close + 1;
    }
    return parts;
}

// Any mistake throws, so the caller gets a whole layout or none. An optional key that is absent
// leaves the member's default from the header in place.
ChartLayout readLayout(const QJsonObject& root)
{
    ChartLayout layout;
    onlyKeys(root, {u"name", u"about", u"cells", u"encoding", u"transponder", u"channel"}, u"{ }"_s);
    if (!root.contains(u"name"_s))
        fail(ChartLayout::tr("нет ключа «name»"));
    // Trimmed because ChartLayouts compares names to replace and to pin layouts; spaces around one
    // would make it a different name.
    layout.name = stringOf(root.value(u"name"_s), u"name"_s).trimmed();
    if (layout.name.isEmpty())
        fail(ChartLayout::tr("пустое имя «name»"));
    // Only checked to be a string; the text is not kept.
    if (root.contains(u"about"_s))
        stringOf(root.value(u"about"_s), u"about"_s);
    if (root.contains(u"cells"_s)) {
        const QString cells = stringOf(root.value(u"cells"_s), u"cells"_s);
        if (cells != u"grid"_s && cells != u"elements"_s)
            fail(ChartLayout::tr("«cells» должен быть \"grid\" или \"elements\""));
        layout.cells = cells == u"grid"_s ? ChartLayout::Cells::Grid : ChartLayout::Cells::Elements;
    }
    // Without this key the encoding stays MarkElseWindows1251. Any word other than "declared" is
    // taken as the name of a code page, so that default cannot be asked for by name.
    if (root.contains(u"encoding"_s)) {
        const QString encoding = stringOf(root.value(u"encoding"_s), u"encoding"_s).trimmed();
        if (encoding == u"declared"_s) {
            layout.encoding = ChartLayout::Encoding::Declared;
        } else {
            layout.encoding = ChartLayout::Encoding::Named;
            // The check below is made on these converted bytes, the same ones that are kept for
            // decoding.
            layout.codePage = encoding.toLatin1();
            if (!knownCodePage(layout.codePage))
                fail(ChartLayout::tr("«encoding»: неизвестная кодировка «%1» (или \"declared\")").arg(encoding));
        }
    }

    const QString tp = u"transponder"_s;
    const QJsonObject transponder = objectAt(root, tp, u"{ }"_s);
    onlyKeys(transponder, {u"rows", u"fields", u"guards", u"text", u"mayBeLeftOut"}, tp);
    readKind(transponder, layout.transponder, tp);
    // The names here and in "text" are looked up in the transponder's fields, so both must come
    // after readKind.
    if (transponder.contains(u"mayBeLeftOut"_s)) {
        const QString at = tp + u".mayBeLeftOut"_s;
        for (const QString& name : stringsOf(transponder.value(u"mayBeLeftOut"_s), at))
            layout.transponder.fields[fieldOf(layout.transponder, name, at)].mayBeLeftOut = true;
    }
    if (!transponder.contains(u"text"_s))
        fail(ChartLayout::tr("нет ключа «text» в «transponder»"));
    layout.transponderText =
        readText(stringOf(transponder.value(u"text"_s), tp + u".text"_s), layout.transponder, tp + u".text"_s);

    const QString ch = u"channel"_s;
    const QJsonObject channel = objectAt(root, ch, u"{ }"_s);
    onlyKeys(channel,
             {u"rows", u"fields", u"guards", u"leaveOut", u"freeToAir", u"addToTransponder", u"afterTransponder",
              u"inTransponderRow", u"guardsOnlyChoose", u"codesInAnyCase"},
             ch);
    readKind(channel, layout.channel, ch);
    const QString fields = ch + u".fields"_s;
    // These four roles are required, and fieldOf ends the reading when one is missing. "kind" may
    // be missing: fieldIndex then gives -1, which stands for no such field.
    layout.nameField = fieldOf(layout.channel, u"name"_s, fields);
    layout.codingField = fieldOf(layout.channel, u"encryption"_s, fields);
    layout.videoField = fieldOf(layout.channel, u"video"_s, fields);
    layout.audioField = fieldOf(layout.channel, u"audio"_s, fields);
    layout.kindField = layout.channel.fieldIndex(u"kind");
    // "leaveOut" has two forms: a list of rules, each written like "guards", or an object with one
    // field and its words. Anything else, such as a string, goes to the second branch and is
    // refused by objectAt.
    if (channel.value(u"leaveOut"_s).isArray()) {
        const QString at = ch + u".leaveOut"_s;
        for (const QJsonValue& rule : channel.value(u"leaveOut"_s).toArray()) {
            // An empty rule must not get through: a rule applies when all its checks hold, which
            // is true of no checks at all, so {} would leave out every channel.
            if (!rule.isObject() || rule.toObject().isEmpty())
                fail(ChartLayout::tr("«%1» должен быть списком проверок полей { }").arg(at));
            layout.leaveOutRules.append(guardsOf(rule.toObject(), layout.channel, at));
        }
    } else if (channel.contains(u"leaveOut"_s)) {
        const QString at = ch + u".leaveOut"_s;
        const QJsonObject leaveOut = objectAt(channel, u"leaveOut"_s, ch);
        onlyKeys(leaveOut, {u"field", u"words"}, at);
        layout.leaveOutField = fieldOf(layout.channel, stringOf(leaveOut.value(u"field"_s), at + u".field"_s), at);
        layout.leaveOutWords = stringsOf(leaveOut.value(u"words"_s), at + u".words"_s);
    }
    if (channel.contains(u"freeToAir"_s))
        layout.freeToAirWords = stringsOf(channel.value(u"freeToAir"_s), ch + u".freeToAir"_s);
    if (channel.contains(u"addToTransponder"_s)) {
        const QString at = ch + u".addToTransponder"_s;
        layout.addToTransponderField = fieldOf(layout.channel, stringOf(channel.value(u"addToTransponder"_s), at), at);
    }
    if (const QJsonValue after = channel.value(u"afterTransponder"_s); !after.isUndefined()) {
        if (!after.isBool())
            fail(ChartLayout::tr("«channel.afterTransponder» должен быть true или false"));
        layout.channelAfterTransponder = after.toBool();
    }
    layout.channelInTransponderRow = flagOf(channel, u"inTransponderRow"_s, ch);
    layout.guardsOnlyChoose = flagOf(channel, u"guardsOnlyChoose"_s, ch);
    layout.codesInAnyCase = flagOf(channel, u"codesInAnyCase"_s, ch);
    return layout;
}

// The cells of a row of `cells` cells, all of them up to the last the quick reading knows.
std::uint32_t allCells(int cells)
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Below that, 5 cells
    // give (1 << 5) - 1 = 31, the five lowest bits.
    return cells >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << cells) - 1;
}

// Adds to `read` a mask of needed cells for each row size the kind may have. Both kinds go into
// the same `read`, so `grid` is only set here and never cleared.
void addCells(CellsToRead& read, const LayoutRowKind& kind, bool grid)
{
    std::uint32_t fieldCells = 0;
    int lastColumn = 0;
    bool fromEnd = false;
    for (const LayoutField& field : kind.fields) {
        // A cell counted from the end has no fixed bit, since its place depends on the row's size,
        // so it is only noted here. Starting from 0, lastColumn is not lowered by its negative
        // number.
        if (field.cell < 0)
            fromEnd = true;
        else
            fieldCells |= std::uint32_t(1) << field.cell;
        lastColumn = std::max(lastColumn, field.cell);
    }
    // Without a maximum the sizes run up to the last bucket; with one they stop at 32, the width
    // of the mask.
    const int last = kind.maxCells < 0 ? CellsToRead::SizeBuckets - 1 : std::min(kind.maxCells, 32);
    if (grid) {
        // A row's cells stand in its columns or left of them, and a row spanned into has fewer
        // cells than the table has columns: every cell up to the last column read, of rows of
        // any size up to the largest.
        read.grid = true;
        // A row on the grid has no more cells of its own than it has columns.
        const int lastOwn = kind.maxOwnCells < 0 ? last : std::min(last, kind.maxOwnCells);
        // With fields at cells 0, 2 and 5, lastColumn is 5: a row of 3 own cells asks for
        // allCells(3) = 7, and a row of 10 for allCells(6) = 63. The sizes start from minOwnCells
        // and not minCells, because cells spanned in from above are not among a row's own.
        for (int size = std::max(1, kind.minOwnCells); size <= lastOwn; ++size)
            read.add(size, kind.isHeaderDriven() || fromEnd ? allCells(size) : allCells(std::min(size, lastColumn + 1)));
        return;
    }
    for (int size = kind.minCells; size <= last; ++size) {
        // Named columns may stand anywhere in the row, and a header row is read whole.
        std::uint32_t cells = kind.isHeaderDriven() ? allCells(size) : fieldCells;
        // Fields at 0, 2 and -1 in a row of 5 give 1 + 4 + 16 = 21. In a row of 2 a field at -3
        // would stand at -1, so it is skipped; the test also keeps the shift between 0 and 31.
        for (const LayoutField& field : kind.fields) {
            if (field.cell < 0 && size + field.cell >= 0 && size + field.cell < 32)
                cells |= std::uint32_t(1) << (size + field.cell);
        }
        read.add(size, cells);
    }
}

} // namespace

// Trimming comes first, so " 12 " passes as Digits and a cell of blanks counts as Empty. Comparing
// with `negated` turns the answer round: "not empty" on "a" is false != true, which holds.
bool LayoutGuard::holds(QStringView text) const
{
    return passes(trimmedCell(text)) != negated;
}

bool LayoutGuard::passes(QStringView text) const
{
    switch (kind) {
    case Kind::StartsWithDigit:
        // Some line of the cell does.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // "abc\n12" passes through the 1 after the line feed. Only the ends of the whole text
            // were trimmed, so a later line with a blank before its digit does not count.
            if ((i == 0 || text[i - 1] == u'\n' || text[i - 1] == u'\r') && text[i].isDigit())
                return true;
        }
        return false;
    case Kind::Digits:
        // std::all_of is true for an empty range, so the empty text is ruled out first.
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    case Kind::Number: {
        // Digits, maybe with decimals after a point or a comma.
        qsizetype digits = 0;
        qsizetype i = 0;
        // For "11,5" this stops at 2, the comma is skipped, one decimal follows and i ends at 4,
        // the size: a number. "11," has no decimals, "11 x" stops before the end, and ",5" or "-5"
        // has no digit in front; all are refused.
        while (i < text.size() && text[i].isDigit())
            ++i, ++digits;
        if (digits == 0)
            return false;
        if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
            ++i;
            const qsizetype decimals = i;
            while (i < text.size() && text[i].isDigit())
                ++i;
            if (i == decimals)
                return false;
        }
        return i == text.size();
    }
    case Kind::Empty:
        return text.isEmpty();
    case Kind::OneOf:
        // The whole text must equal one of the words, case included; Contains is satisfied by a
        // part of it.
        return words.contains(text);
    case Kind::Contains:
        return std::any_of(words.begin(), words.end(), [text](const QString& word) { return text.contains(word); });
    case Kind::Matches:
    case Kind::NotMatches: {
        // Lines end in CR LF: "$" is to match at the end of each line.
        const bool found = text.contains(u'\r') ? pattern.match(text.toString().remove(u'\r')).hasMatch()
                                                : pattern.match(text).hasMatch();
        // Matches passes when something was found, NotMatches when nothing was.
        return found == (kind == Kind::Matches);
    }
    }
    return false;
}

// One field with header names is enough to make the whole kind header-driven, and addCells then
// asks for whole rows.
bool LayoutRowKind::isHeaderDriven() const
{
    return std::any_of(fields.begin(), fields.end(),
                       [](const LayoutField& field) { return !field.headerNames.isEmpty(); });
}

// Names are compared exactly, case included; -1 means there is no such field.
int LayoutRowKind::fieldIndex(QStringView name) const
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name == name)
            return int(i);
    }
    return -1;
}

// A single such field in either kind is enough to ask for the markup of the page.
bool ChartLayout::readsMarkup() const
{
    for (const LayoutRowKind* kind : {&transponder, &channel}) {
        for (const LayoutField& field : kind->fields) {
            if (field.read != CellRead::Text && field.read != CellRead::Class)
                return true;
        }
    }
    return false;
}

CellsToRead ChartLayout::cellsToRead() const
{
    CellsToRead read;
    addCells(read, transponder, needsGrid());
    addCells(read, channel, needsGrid());
    if (readsMarkup())
        read.markup = true;
    return read;
}

// `problem` must not be null. It is written on each failure reported here and left alone on
// success, so test the returned optional and not the text.
std::optional<ChartLayout> ChartLayout::fromJson(QByteArrayView json, QString* problem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        *problem = tr("это не JSON: %1 (знак %2)").arg(error.errorString()).arg(error.offset);
        return std::nullopt;
    }
    // A list at the top is valid JSON too, so parsing without an error is not enough.
    if (!document.isObject()) {
        *problem = tr("описание должно быть объектом { }");
        return std::nullopt;
    }
    try {
        return readLayout(document.object());
    } catch (const DescriptionError& description) {
        *problem = description.text;
    }
    return std::nullopt;
}

// The result is a view into `text` and copies nothing, so the characters must outlive it. When all
// is blank, `from` meets `to` and the view is empty.
QStringView trimmedCell(QStringView text)
{
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xA0); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// "SR / FEC" and "sr-fec" both become "srfec", so punctuation and spacing do not matter when
// headers are compared. A text of signs alone gives an empty key.
QString headerKey(QStringView text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        // Most of a chart's texts are ASCII, which needs no look into Unicode's tables.
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
                key.append(c);
            else if (u >= 'A' && u <= 'Z')
                key.append(QChar(u + ('a' - 'A')));
        } else if (c.isLetterOrNumber()) {
            key.append(c.toLower());
        }
    }
    return key;
}

} // namespace veltro
