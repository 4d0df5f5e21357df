/*
 * Turns the short texts of chart pages into tuning values. A transponder text is cut at colons
 * into pieces and at spaces into words; each word goes through readWord, which tries a pending
 * label first, then the forms of the separate value readers, and takes a bare number last. The
 * word readers compare folded text and answer Unknown for what they don't know, which is how
 * readWord learns to try the next one. The number readers share one scanner, and the audio and
 * encryption readers split their cells by character class or colon.
 */
#include "table/TuningText.h"

#include "table/ChannelRow.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace veltro {

namespace {

// Counted from zero, so it is the ninth piece: "NTV+" in "10990:H:tp 1:DVB-S:8PSK:SR 27500:FEC
// 3/4:Asia:NTV+:NID 701".
constexpr qsizetype ProviderPiece = 8;

// Chart texts are Latin and short: a word is compared without case and without the '-' some
// sites put into "8-PSK" or "DVB-S2". Kept on the stack: a scan folds a few words of every
// channel it keeps.
class Folded
{
public:
    explicit Folded(QStringView text)
    {
        for (const QChar c : text) {
            if (c != u'-' && c != u'_' && c != u' ')
                m_chars.append(c.toUpper().unicode());
        }
    }
    // The view points into this object, so the object must outlive it. That is why the readers
    // below keep a named Folded beside the view.
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    // Up to 48 characters stay on the stack; a longer text moves to the heap and still folds
    // whole.
    QVarLengthArray<char16_t, 48> m_chars;
};

// "34" is "3/4" as SAT>IP writes it.
bool equalsWithoutSlash(QStringView word, QStringView fraction)
{
    // Counts the characters of the word matched so far. "910" matches "9/10" digit by digit, while
    // "345" fails against "3/4" at the end because one character is left over.
    qsizetype at = 0;
    for (const QChar c : fraction) {
        if (c == u'/')
            continue;
        if (at >= word.size() || word[at] != c)
            return false;
        ++at;
    }
    return at == word.size();
}

bool isNumber(QStringView word)
{
    bool ok = false;
    [[maybe_unused]] const double value = word.toDouble(&ok);
    return ok && !word.isEmpty() && word.front().isDigit();
}

// What a label word says the next number is.
enum class Label { None, SymbolRate, Fec, Network, TransportStream, StreamId, RollOff, Skip };

Label labelOf(QStringView word)
{
    // The texts stand in folded form, upper case and without dashes, because the word is folded
    // before the lookup: "Roll-Off" is found as "ROLLOFF". A Skip label swallows the word after
    // it; otherwise the 1 of "tp 1" could be taken for a symbol rate.
    static const std::array<std::pair<const char16_t*, Label>, 13> labels{{
        {u"SR", Label::SymbolRate},
        {u"FEC", Label::Fec},
        {u"NID", Label::Network},
        {u"ONID", Label::Network},
        {u"TID", Label::TransportStream},
        {u"TSID", Label::TransportStream},
        {u"TP", Label::Skip}, // the transponder's number on the chart, no tuning field
        {u"ISI", Label::StreamId},
        {u"PLS", Label::Skip},
        {u"RO", Label::RollOff},
        {u"ROLLOFF", Label::RollOff},
        {u"MIS", Label::StreamId},
        {u"STREAM", Label::StreamId},
    }};
    for (const auto& [text, label] : labels) {
        if (word == QStringView(text))
            return label;
    }
    return Label::None;
}

// The number fields take whatever numberFromText answers, so a label followed by a word without
// digits sets NoValue. FEC and roll-off keep their old value when the word is not understood.
void readLabelled(Label label, QStringView value, ChannelTuning& tuning)
{
    switch (label) {
    case Label::SymbolRate:
        tuning.symbolRate = numberFromText(value);
        break;
    case Label::Fec:
        if (const Fec fec = fecFromText(value); fec != Fec::Unknown)
            tuning.fec = fec;
        break;
    case Label::Network:
        tuning.onid = numberFromText(value);
        break;
    case Label::TransportStream:
        tuning.tsid = numberFromText(value);
        break;
    case Label::StreamId:
        tuning.streamId = numberFromText(value);
        break;
    case Label::RollOff: {
        const Folded folding(value);
        const QStringView v = folding.view();
        // Only the ending counts, so "0.35", "0,35" and "35" all give R35, and "0.2" gives R20
        // like "0.20".
        tuning.rollOff = v.endsWith(u"35") ? RollOff::R35 : v.endsWith(u"25") ? RollOff::R25
                         : v.endsWith(u"20") || v.endsWith(u"2")          ? RollOff::R20
                                                                          : tuning.rollOff;
        break;
    }
    case Label::Skip:
    case Label::None:
        break;
    }
}

// The order of the tests decides what a word means. Labels come before values, and bare numbers
// come last because nothing but their position tells them apart.
void readWord(QStringView word, Label& pending, ChannelTuning& tuning)
{
    if (pending != Label::None) {
        // The label is cleared as it is used, so it covers one word. That word is its value even
        // if it looks like another label.
        readLabelled(std::exchange(pending, Label::None), word, tuning);
        return;
    }
    if (const Label label = labelOf(Folded(word).view()); label != Label::None) {
        pending = label;
        return;
    }
    if (const Polarisation p = polarisationFromText(word); p != Polarisation::Unknown) {
        // The first polarisation stays, also one set before this text was read. A later letter is
        // still used up here and not tried as anything else.
        if (tuning.polarisation == Polarisation::Unknown)
            tuning.polarisation = p;
        return;
    }
    if (const DeliverySystem s = systemFromText(word); s != DeliverySystem::Unknown) {
        tuning.system = s;
        return;
    }
    if (const Modulation m = modulationFromText(word); m != Modulation::Unknown) {
        tuning.modulation = m;
        return;
    }
    // A word with a slash is a FEC or nothing.
    if (word.contains(u'/')) {
        if (const Fec f = fecFromText(word); f != Fec::Unknown)
            tuning.fec = f;
        return;
    }
    if (!isNumber(word))
        return;
    // The first bare number is the frequency, the second the symbol rate, and further ones are
    // ignored: "10990 H 27500 3/4" gives 10990000 kHz and 27500. If the caller's tuning already
    // has a frequency, the first bare number goes to the symbol rate.
    if (tuning.frequencyKhz == ChannelTuning::NoValue) {
        // MHz to kHz, rounded because a product such as 11727.5 * 1000 is computed in floating
        // point and a plain cast would cut it down.
        tuning.frequencyKhz = int(std::lround(word.toDouble() * 1000));
        return;
    }
    if (tuning.symbolRate == ChannelTuning::NoValue)
        tuning.symbolRate = int(word.toDouble());
}

} // namespace

QString withPlainSpaces(QStringView text)
{
    QString plain = text.toString();
    plain.replace(QChar(0xA0), u' ');
    return plain;
}

void readTransponderText(QStringView text, ChannelTuning& tuning)
{
    // Words are split at plain spaces alone, so a number and a letter joined by a no-break space
    // would be one unknown word.
    if (text.contains(QChar(0xA0))) {
        readTransponderText(withPlainSpaces(text), tuning);
        return;
    }
    qsizetype index = 0;
    for (QStringView piece : text.tokenize(u':')) {
        const QStringView trimmed = piece.trimmed();
        // Empty pieces are counted too, so "::" keeps the later pieces in place. The provider is
        // taken whole and its words are not read, or a provider called "R" would pass for a
        // polarisation. An empty piece here empties the provider.
        if (index++ == ProviderPiece) {
            tuning.provider = trimmed.toString();
            continue;
        }
        // A label's number follows it in the same piece ("SR 27500", "NID 701").
        Label pending = Label::None;
        for (QStringView word : trimmed.tokenize(u' ', Qt::SkipEmptyParts))
            readWord(word, pending, tuning);
    }
}

Fec fecFromText(QStringView text)
{
    static const std::array<std::pair<const char16_t*, Fec>, 10> fecs{{
        {u"1/2", Fec::F1_2},
        {u"2/3", Fec::F2_3},
        {u"3/4", Fec::F3_4},
        {u"3/5", Fec::F3_5},
        {u"4/5", Fec::F4_5},
        {u"5/6", Fec::F5_6},
        {u"7/8", Fec::F7_8},
        {u"8/9", Fec::F8_9},
        {u"9/10", Fec::F9_10},
        {u"NONE", Fec::None},
    }};
    const Folded folding(text);
    QStringView word = folding.view();
    // Folding has removed the space, so "FEC 3/4" arrives as "FEC3/4" and is cut to "3/4". A bare
    // "FEC" leaves an empty word, which matches no entry.
    if (word.startsWith(u"FEC"))
        word = word.mid(3);
    for (const auto& [name, fec] : fecs) {
        const QStringView n(name);
        if (word == n)
            return fec;
        if (!word.isEmpty() && n.contains(u'/') && equalsWithoutSlash(word, n))
            return fec;
    }
    return Fec::Unknown;
}

Modulation modulationFromText(QStringView text)
{
    // The whole folded word must match: "8-PSK" and "8psk" do, "8PSK/DVB-S2" does not.
    const Folded folding(text);
    const QStringView word = folding.view();
    if (word == u"QPSK")
        return Modulation::Qpsk;
    if (word == u"8PSK")
        return Modulation::Psk8;
    if (word == u"16APSK")
        return Modulation::Apsk16;
    if (word == u"32APSK")
        return Modulation::Apsk32;
    return Modulation::Unknown;
}

DeliverySystem systemFromText(QStringView text)
{
    const Folded folding(text);
    const QStringView word = folding.view();
    if (word == u"DVBS")
        return DeliverySystem::DvbS;
    // DVB-S2X has no value of its own here and counts as DVB-S2.
    if (word == u"DVBS2" || word == u"DVBS2X")
        return DeliverySystem::DvbS2;
    return DeliverySystem::Unknown;
}

Polarisation polarisationFromText(QStringView text)
{
    // Unlike the other readers this one takes exactly one letter and minds its case, so ordinary
    // words and a small "v" are not mistaken for a polarisation.
    if (text.size() != 1)
        return Polarisation::Unknown;
    switch (text.front().unicode()) {
    case u'H':
        return Polarisation::Horizontal;
    case u'V':
        return Polarisation::Vertical;
    case u'L':
        return Polarisation::Left;
    case u'R':
        return Polarisation::Right;
    default:
        return Polarisation::Unknown;
    }
}

VideoKind videoKindFromText(QStringView text)
{
    const Folded folding(text);
    const QStringView word = folding.view();
    // The order matters: "MPEG4" also contains "MPEG", so it must be tried before the MPEG-2 test.
    // Folding leaves the dot in place, hence both spellings of each H.26x name.
    if (word.contains(u"HEVC") || word.contains(u"H.265") || word.contains(u"H265"))
        return VideoKind::Hevc;
    if (word.contains(u"H.264") || word.contains(u"H264") || word.contains(u"MPEG4") || word.contains(u"AVC"))
        return VideoKind::H264;
    if (word.contains(u"MPEG2") || word.contains(u"MPEG"))
        return VideoKind::Mpeg2;
    return VideoKind::Unknown;
}

ServiceKind kindFromText(QStringView text)
{
    // A class attribute holds the kind among other classes ("v px3").
    if (text.contains(u' ')) {
        // A token has no space, so the recursion goes one level deep. The first token that names a
        // kind decides, and others such as "px3" are passed over.
        for (const QStringView token : text.tokenize(u' ', Qt::SkipEmptyParts)) {
            if (const ServiceKind kind = kindFromText(token); kind != ServiceKind::Unknown)
                return kind;
        }
        return ServiceKind::Unknown;
    }
    const Folded folding(text);
    const QStringView word = folding.view();
    if (word == u"TV" || word == u"V" || word == u"FEED")
        return ServiceKind::Television;
    if (word == u"R" || word == u"RADIO")
        return ServiceKind::Radio;
    if (word == u"D" || word == u"DATA")
        return ServiceKind::Data;
    return ServiceKind::Unknown;
}

namespace {

// The numbers of a text, in order, each handed to `take` until it answers false.
template<typename Take>
void forEachNumber(QStringView text, Take take)
{
    // -1 means that no run of digits is open; it tells that state from a run whose value is 0.
    qint64 value = -1;
    for (const QChar c : text) {
        // The cap of 2^40 lies above the int range and stays there as more digits come, so a very
        // long run cannot overflow and is dropped whole by the range check. Digits outside ASCII
        // end a run.
        if (c.isDigit() && c.unicode() < 0x80) {
            // A run too long for a PID or an id is no number of ours.
            value = value < 0 ? c.digitValue() : std::min<qint64>(value * 10 + c.digitValue(), qint64(1) << 40);
        } else if (value >= 0) {
            if (value <= std::numeric_limits<int>::max() && !take(int(value)))
                return;
            value = -1;
        }
    }
    // A run that reaches the end of the text has no character after it to close it, so it is
    // handed over here.
    if (value >= 0 && value <= std::numeric_limits<int>::max())
        take(int(value));
}

} // namespace

int lastNumberFromText(QStringView text)
{
    int last = ChannelTuning::NoValue;
    forEachNumber(text, [&](int number) {
        last = number;
        return true;
    });
    return last;
}

int numberFromText(QStringView text)
{
    int first = ChannelTuning::NoValue;
    // Answering false stops the scan at the first number. Signs and points are separators: "0.35"
    // gives 0.
    forEachNumber(text, [&](int number) {
        first = number;
        return false;
    });
    return first;
}

QList<int> numbersFromText(QStringView text)
{
    QList<int> numbers;
    forEachNumber(text, [&](int number) {
        numbers.append(number);
        return true;
    });
    return numbers;
}

QStringList languageCodes(QStringView text)
{
    QStringList codes;
    QString code;
    // Any character that is not a letter ends a code, digits included. The exchange hands the code
    // over and leaves an empty string for the next run.
    for (const QChar c : text) {
        if (c.isLetter()) {
            code.append(c);
        } else if (!code.isEmpty()) {
            codes.append(std::exchange(code, QString()));
        }
    }
    if (!code.isEmpty())
        codes.append(code);
    return codes;
}

QList<AudioTrack> audioTracks(QStringView pids, QStringView languages)
{
    const QStringList codes = languageCodes(languages);
    QList<AudioTrack> tracks;
    const QList<int> numbers = numbersFromText(pids);
    // The PIDs set the length: "104 105" with "pol" gives 104 with "pol" and 105 with an empty
    // code, and surplus codes are dropped.
    for (qsizetype i = 0; i < numbers.size(); ++i)
        tracks.append({numbers.at(i), i < codes.size() ? codes.at(i) : QString()});
    return tracks;
}

QStringList caSystemsFromCell(QStringView coding)
{
    QStringList systems;
    // The comparison is exact, with no trimming or folding, so a free-to-air text in another
    // spelling would be listed as a system.
    if (coding == FreeToAirCoding)
        return systems;
    for (QStringView name : coding.tokenize(u':', Qt::SkipEmptyParts)) {
        name = name.trimmed();
        // Some charts write the video above the encryption in one cell ("MPEG-4/HD", "BISS").
        if (!name.isEmpty() && videoKindFromText(name) == VideoKind::Unknown)
            systems.append(name.toString());
    }
    return systems;
}

QList<AudioTrack> pidsWithCodes(QStringView text)
{
    QList<AudioTrack> tracks;
    qsizetype at = 0;
    // Each pass takes one run of digits or of letters, so "7170Rus" splits like "7170 Rus". A code
    // goes to the latest PID that has none yet: in "104 pol eng" the "eng" is dropped, as is a
    // code before the first PID.
    while (at < text.size()) {
        const QChar c = text.at(at);
        const bool digit = c.isDigit() && c.unicode() < 0x80;
        const bool letter = c.isLetter();
        if (!digit && !letter) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && (digit ? text.at(end).isDigit() && text.at(end).unicode() < 0x80
                                           : text.at(end).isLetter()))
            ++end;
        const QStringView word = text.mid(at, end - at);
        if (digit) {
            const int pid = numberFromText(word);
            if (pid != ChannelTuning::NoValue)
                tracks.append({pid, QString()});
        } else if (!tracks.isEmpty() && tracks.constLast().language.isEmpty()) {
            tracks.last().language = word.toString();
        }
        // The character at the start belongs to its own run, so end lies past it and the loop
        // always moves on.
        at = end;
    }
    return tracks;
}

} // namespace veltro
