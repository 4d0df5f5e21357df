#include "table/TuningText.h"

#include "table/ChannelRow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace veltro {

namespace {

constexpr qsizetype ProviderPiece = 8;

// Chart texts are Latin and short: a word is compared without case and without the '-' some
// sites put into "8-PSK" or "DVB-S2".
QString folded(QStringView text)
{
    QString word;
    word.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'-' && c != u'_' && c != u' ')
            word.append(c.toUpper());
    }
    return word;
}

bool isNumber(QStringView word)
{
    bool ok = false;
    [[maybe_unused]] const double value = word.toDouble(&ok);
    return ok && !word.isEmpty() && word.front().isDigit();
}

// What a label word says the next number is.
enum class Label { None, SymbolRate, Fec, Network, TransportStream, StreamId, RollOff, Skip };

Label labelOf(const QString& word)
{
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
        const QString v = folded(value);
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

void readWord(QStringView word, Label& pending, ChannelTuning& tuning)
{
    if (pending != Label::None) {
        readLabelled(std::exchange(pending, Label::None), word, tuning);
        return;
    }
    if (const Label label = labelOf(folded(word)); label != Label::None) {
        pending = label;
        return;
    }
    if (const Polarisation p = polarisationFromText(word); p != Polarisation::Unknown) {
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
    if (word.contains(u'/')) {
        if (const Fec f = fecFromText(word); f != Fec::Unknown)
            tuning.fec = f;
        return;
    }
    if (!isNumber(word))
        return;
    if (tuning.frequencyKhz == ChannelTuning::NoValue) {
        tuning.frequencyKhz = int(std::lround(word.toDouble() * 1000));
        return;
    }
    if (tuning.symbolRate == ChannelTuning::NoValue)
        tuning.symbolRate = int(word.toDouble());
}

} // namespace

void readTransponderText(QStringView text, ChannelTuning& tuning)
{
    qsizetype index = 0;
    for (QStringView piece : text.tokenize(u':')) {
        const QStringView trimmed = piece.trimmed();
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
    QString word = folded(text);
    if (word.startsWith(u"FEC"))
        word.remove(0, 3);
    for (const auto& [name, fec] : fecs) {
        const QStringView n(name);
        if (word == n)
            return fec;
        // "34" as SAT>IP writes it
        if (!word.isEmpty() && n.contains(u'/') && word == n.toString().remove(u'/'))
            return fec;
    }
    return Fec::Unknown;
}

Modulation modulationFromText(QStringView text)
{
    const QString word = folded(text);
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
    const QString word = folded(text);
    if (word == u"DVBS")
        return DeliverySystem::DvbS;
    if (word == u"DVBS2" || word == u"DVBS2X")
        return DeliverySystem::DvbS2;
    return DeliverySystem::Unknown;
}

Polarisation polarisationFromText(QStringView text)
{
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
    const QString word = folded(text);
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
    const QString word = folded(text);
    if (word == u"TV" || word == u"V" || word == u"FEED")
        return ServiceKind::Television;
    if (word == u"R" || word == u"RADIO")
        return ServiceKind::Radio;
    if (word == u"D" || word == u"DATA")
        return ServiceKind::Data;
    return ServiceKind::Unknown;
}

int numberFromText(QStringView text)
{
    const QList<int> numbers = numbersFromText(text);
    return numbers.isEmpty() ? ChannelTuning::NoValue : numbers.front();
}

QList<int> numbersFromText(QStringView text)
{
    QList<int> numbers;
    qint64 value = -1;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80) {
            // A run too long for a PID or an id is no number of ours.
            value = value < 0 ? c.digitValue() : std::min<qint64>(value * 10 + c.digitValue(), qint64(1) << 40);
        } else if (value >= 0) {
            if (value <= std::numeric_limits<int>::max())
                numbers.append(int(value));
            value = -1;
        }
    }
    if (value >= 0 && value <= std::numeric_limits<int>::max())
        numbers.append(int(value));
    return numbers;
}

QStringList languageCodes(QStringView text)
{
    QStringList codes;
    QString code;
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
    for (qsizetype i = 0; i < numbers.size(); ++i)
        tracks.append({numbers.at(i), i < codes.size() ? codes.at(i) : QString()});
    return tracks;
}

QStringList caSystemsFromCell(QStringView coding)
{
    QStringList systems;
    if (coding == FreeToAirCoding)
        return systems;
    for (QStringView name : coding.tokenize(u':', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            systems.append(name.trimmed().toString());
    }
    return systems;
}

} // namespace veltro

namespace veltro {

namespace {

// "apid" and "audio" may come in either order: each keeps what the other filled.
void mergeAudio(ChannelTuning& tuning, const QList<int>& pids, const QStringList& languages)
{
    const qsizetype count = std::max({pids.size(), languages.size(), tuning.audio.size()});
    QList<AudioTrack> merged;
    for (qsizetype i = 0; i < count; ++i) {
        AudioTrack track = i < tuning.audio.size() ? tuning.audio.at(i) : AudioTrack();
        if (!pids.isEmpty())
            track.pid = i < pids.size() ? pids.at(i) : ChannelTuning::NoValue;
        if (!languages.isEmpty())
            track.language = languages.value(i);
        merged.append(track);
    }
    tuning.audio = merged;
}

} // namespace

bool readTuningField(ChannelTuning& t, QStringView name, QStringView text)
{
    const QStringView value = text.trimmed();
    if (name == u"frequency") {
        bool ok = false;
        const double mhz = value.toString().section(u' ', 0, 0).toDouble(&ok);
        if (ok && mhz > 0)
            t.frequencyKhz = int(std::lround(mhz * 1000));
    } else if (name == u"polarisation") {
        if (const Polarisation p = polarisationFromText(value.left(1)); p != Polarisation::Unknown)
            t.polarisation = p;
    } else if (name == u"symbolRate") {
        t.symbolRate = numberFromText(value);
    } else if (name == u"fec") {
        t.fec = fecFromText(value);
    } else if (name == u"srFec") {
        ChannelTuning read;
        read.frequencyKhz = 0; // the cell's first number is the rate, not a frequency
        readTransponderText(value, read);
        t.symbolRate = read.symbolRate;
        if (read.fec != Fec::Unknown)
            t.fec = read.fec;
    } else if (name == u"standard" || name == u"system") {
        t.system = systemFromText(value);
    } else if (name == u"modulation") {
        t.modulation = modulationFromText(value);
    } else if (name == u"rollOff") {
        readTransponderText(QStringLiteral("RO ") + value.toString(), t);
    } else if (name == u"streamId") {
        t.streamId = numberFromText(value);
    } else if (name == u"onid" || name == u"nid") {
        t.onid = numberFromText(value);
    } else if (name == u"tsid" || name == u"tid") {
        t.tsid = numberFromText(value);
    } else if (name == u"sid") {
        t.sid = numberFromText(value);
    } else if (name == u"pmt") {
        t.pmtPid = numberFromText(value);
    } else if (name == u"vpid") {
        t.videoPid = numberFromText(value);
    } else if (name == u"apid") {
        mergeAudio(t, numbersFromText(value), {});
    } else if (name == u"video") {
        t.videoKind = videoKindFromText(value);
    } else if (name == u"audio") {
        mergeAudio(t, {}, languageCodes(value));
    } else if (name == u"encryption") {
        t.caSystems = caSystemsFromCell(value);
    } else if (name == u"provider" || name == u"packages") {
        t.provider = value.toString();
    } else if (name == u"kind") {
        t.kind = kindFromText(value);
    } else if (name == u"transponder") {
        readTransponderText(value, t);
    } else {
        return false;
    }
    return true;
}

} // namespace veltro
