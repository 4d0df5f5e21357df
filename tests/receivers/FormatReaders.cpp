/*
 * Reads the receivers' files back for the export tests. The lamedb and VDR readers are strict: a
 * line out of form gives an empty optional and a reason in the caller's error string. The DVBv5
 * reader is lenient and skips what it does not know, as it also has to read what another program
 * wrote.
 */
#include "FormatReaders.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace veltro::test {

namespace {

bool fail(QString* error, const QString& why)
{
    // A caller that does not want the reason may pass null.
    if (error)
        *error = why;
    return false;
}

} // namespace

std::optional<Lamedb> readLamedb(const QByteArray& content, QString* error)
{
    static const QRegularExpression transponderKey(u"^[0-9a-f]{8}:[0-9a-f]{4}:[0-9a-f]{4}$"_s);
    // frequency:symbol rate:polarisation:fec:position:inversion:flags, then for DVB-S2
    // system:modulation:roll-off:pilot and optionally stream:pls mode:pls code
    static const QRegularExpression satellite(u"^\ts (\\d+(?::-?\\d+){6}(?::\\d+){0,7})$"_s);
    static const QRegularExpression serviceKey(u"^[0-9a-f]{4}:[0-9a-f]{8}:[0-9a-f]{4}:[0-9a-f]{4}:(\\d+):\\d+$"_s);
    // Empty pieces are kept, so a file that ends with a line break has one empty string at the
    // end; the last check counts on it.
    const QStringList lines = QString::fromUtf8(content).split(u'\n');
    Lamedb db;
    qsizetype i = 0;
    // Holds i by reference, so the message names the line being read at the time of the call,
    // counted from 1. The line and the reason go into one arg() call, so a "%3" in the file's own
    // text is not taken for a place to fill.
    auto bad = [&](const QString& why) {
        fail(error, u"line %1 (%2): %3"_s.arg(i + 1).arg(i < lines.size() ? lines.at(i) : QString(), why));
        return std::optional<Lamedb>();
    };
    if (lines.value(0) != u"eDVB services /4/" || lines.value(1) != u"transponders")
        return bad(u"not a lamedb of format 4"_s);
    // A transponder takes three lines: key, numbers and "/". value() gives an empty string past
    // the end, so a file cut short fails a check and does not read out of range.
    for (i = 2; i < lines.size() && lines.at(i) != u"end"; i += 3) {
        if (!transponderKey.match(lines.at(i)).hasMatch())
            return bad(u"transponder key"_s);
        const QRegularExpressionMatch s = satellite.match(lines.value(i + 1));
        if (!s.hasMatch())
            return bad(u"satellite transponder line"_s);
        const QStringList numbers = s.captured(1).split(u':');
        // The pattern lets through 7 to 14 numbers; only the basic 7, with the 4 for DVB-S2, or
        // with 3 more for the stream, are whole sets.
        if (numbers.size() != 7 && numbers.size() != 11 && numbers.size() != 14)
            return bad(u"transponder of %1 numbers"_s.arg(numbers.size()));
        if (lines.value(i + 2) != u"/")
            return bad(u"transponder without its '/'"_s);
        // A repeated key replaces the earlier entry, so the map's size counts distinct
        // transponders.
        db.transponders.insert(lines.at(i), numbers);
    }
    // The loop stopped on "end", or past the last line if there was none; in that case this check
    // fails.
    if (lines.value(++i) != u"services")
        return bad(u"no services section"_s);
    for (++i; i < lines.size() && lines.at(i) != u"end"; i += 3) {
        const QRegularExpressionMatch key = serviceKey.match(lines.at(i));
        if (!key.hasMatch())
            return bad(u"service key"_s);
        LamedbService service;
        service.key = lines.at(i);
        service.type = key.captured(1).toInt();
        service.name = lines.value(i + 1);
        // The comma separates entries, so one inside a provider's name would leave a piece without
        // a known prefix, and the file would be refused.
        const QStringList data = lines.value(i + 2).split(u',');
        for (const QString& entry : data) {
            if (entry.startsWith(u"p:"))
                service.provider = entry.mid(2);
            else if (entry.startsWith(u"c:") && entry.size() == 8)
                service.cache.append(entry.mid(2));
            else if (entry.startsWith(u"C:") && entry.size() == 6)
                service.caIds.append(entry.mid(2));
            else
                return bad(u"service data entry '%1'"_s.arg(entry));
        }
        const QStringList parts = service.key.split(u':');
        // Parts 1 to 3 of sid:namespace:tsid:onid:type:number are the transponder's key, so
        // transponders have to be read before services.
        if (!db.transponders.contains(parts.mid(1, 3).join(u':')))
            return bad(u"service on a transponder not listed"_s);
        db.services.append(service);
    }
    // After "end" come the closing line and the empty piece from the last line break, and nothing
    // more: i + 3 pieces in all.
    if (lines.value(i) != u"end" || lines.value(i + 1) != u"Have a lot of bugs!" || lines.value(i + 2) != QString()
        || lines.size() != i + 3)
        return bad(u"end of file"_s);
    return db;
}

std::optional<VdrChannel> readVdrLine(const QString& line, QString* error)
{
    // The letters have a fixed order: HC34M5S1 passes and HM5C34S1 does not.
    static const QRegularExpression parameters(u"^[HVLR](C\\d+)?(M\\d+)?(O\\d+)?(P\\d+)?S[01]$"_s);
    static const QRegularExpression source(u"^S\\d{1,3}\\.\\d[EW]$"_s);
    static const QRegularExpression vpid(u"^\\d+(\\+\\d+)?(=\\d+)?$"_s);
    static const QRegularExpression apid(u"^\\d+(=[a-z]{3}(\\+[a-z]{3})?)?(@\\d+)?$"_s);
    static const QRegularExpression number(u"^\\d+$"_s);
    static const QRegularExpression caids(u"^[0-9A-F]+(,[0-9A-F]+)*$"_s);
    const QStringList f = line.split(u':');
    if (f.size() != 13) {
        fail(error, u"%1 fields in '%2'"_s.arg(f.size()).arg(line));
        return std::nullopt;
    }
    VdrChannel c;
    QString names = f.at(0);
    // The provider is cut off first, so that a comma in it is not taken for the one before the
    // short name: "A, B,C;P" gives the provider P, the short name C and the name "A, B". A "|"
    // stands for a colon, which would split the line, and is turned back only after the split.
    if (const qsizetype semicolon = names.indexOf(u';'); semicolon >= 0) {
        c.provider = names.mid(semicolon + 1).replace(u'|', u':');
        names.truncate(semicolon);
    }
    if (const qsizetype comma = names.lastIndexOf(u','); comma >= 0) {
        c.shortName = names.mid(comma + 1);
        names.truncate(comma);
    }
    c.name = names.replace(u'|', u':');
    // Only the part before the semicolon is read. An empty field gives one empty entry, which the
    // pattern refuses, so a channel without audio needs a 0 here.
    const QStringList audio = f.at(6).split(u';').value(0).split(u',');
    bool ok = parameters.match(f.at(2)).hasMatch() && source.match(f.at(3)).hasMatch()
              && number.match(f.at(1)).hasMatch() && number.match(f.at(4)).hasMatch()
              && vpid.match(f.at(5)).hasMatch() && caids.match(f.at(8)).hasMatch() && f.at(7) == u"0"
              && number.match(f.at(9)).hasMatch() && number.match(f.at(10)).hasMatch()
              && number.match(f.at(11)).hasMatch() && f.at(12) == u"0";
    for (const QString& a : audio)
        ok = ok && apid.match(a).hasMatch();
    if (!ok || c.name.isEmpty()) {
        fail(error, u"a field out of form in '%1'"_s.arg(line));
        return std::nullopt;
    }
    // The patterns let only digits through, but a number too big for an int still reads as 0.
    c.frequency = f.at(1).toInt();
    c.parameters = f.at(2);
    c.source = f.at(3);
    c.symbolRate = f.at(4).toInt();
    c.vpid = f.at(5);
    c.apids = audio;
    c.caids = f.at(8);
    c.sid = f.at(9).toInt();
    c.nid = f.at(10).toInt();
    c.tid = f.at(11).toInt();
    return c;
}

QList<std::pair<QString, QMap<QString, QString>>> readDvbv5(const QByteArray& content)
{
    QList<std::pair<QString, QMap<QString, QString>>> sections;
    for (const QString& raw : QString::fromUtf8(content).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.append({line.mid(1, line.size() - 2), {}});
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !sections.isEmpty()) {
            // The cut is at the first "=", so "A = b=c" gives the key A and the value "b=c". Lines
            // before the first section are dropped, and a repeated key keeps its last value.
            sections.last().second.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        }
    }
    return sections;
}

} // namespace veltro::test
