/*
 * Fills a ChannelTuning from the cells of a chart row, one named cell at a time. A name is looked
 * up in a fixed table, and the field found picks the case that parses the text, mostly with the
 * readers of TuningText. Some cases leave the old value alone when the text is not understood,
 * others overwrite it with NoValue or Unknown, so the order of cells that fill the same field
 * matters. A reader of many rows can look a name up once and then call the overload that takes the
 * field.
 */
#include "table/TuningText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace veltro {

namespace {

// "apid" and "audio" may come in either order: each keeps what the other filled.
void mergeAudio(ChannelTuning& tuning, const QList<int>& pids, const QStringList& languages)
{
    // The longest of the three wins, so the list never shrinks here. PIDs 104 and 105 followed by
    // the single code "pol" give 104 with "pol" and 105 with an empty code.
    const qsizetype count = std::max({pids.size(), languages.size(), tuning.audio.size()});
    tuning.audio.resize(count);
    for (qsizetype i = 0; i < count; ++i) {
        AudioTrack& track = tuning.audio[i];
        // An empty list means that this call brings no PIDs, so those already there stay. A
        // shorter list that is not empty still sets the tracks past its end to NoValue.
        if (!pids.isEmpty())
            track.pid = i < pids.size() ? pids.at(i) : ChannelTuning::NoValue;
        if (!languages.isEmpty())
            track.language = languages.value(i);
    }
}

} // namespace

std::optional<TuningField> tuningFieldOf(QStringView name)
{
    // Names match exactly, case included. The count in the type must follow the entries: a spare
    // element would have a null name, which equals an empty name, and would stand for the first
    // enum value.
    static const std::array<std::pair<const char16_t*, TuningField>, 27> names{{
        {u"frequency", TuningField::Frequency},   {u"polarisation", TuningField::Polarisation},
        {u"symbolRate", TuningField::SymbolRate}, {u"fec", TuningField::Fec},
        {u"srFec", TuningField::SrFec},           {u"standard", TuningField::System},
        {u"system", TuningField::System},         {u"modulation", TuningField::Modulation},
        {u"rollOff", TuningField::RollOff},       {u"streamId", TuningField::StreamId},
        {u"onid", TuningField::Onid},             {u"nid", TuningField::Onid},
        {u"onidTid", TuningField::OnidTid},       {u"tsid", TuningField::Tsid},
        {u"tid", TuningField::Tsid},              {u"sid", TuningField::Sid},
        {u"pmt", TuningField::Pmt},               {u"vpid", TuningField::Vpid},
        {u"apid", TuningField::Apid},             {u"video", TuningField::VideoKind},
        {u"videoKind", TuningField::VideoKind},   {u"audio", TuningField::Audio},
        {u"encryption", TuningField::Encryption}, {u"provider", TuningField::Provider},
        {u"packages", TuningField::Provider},     {u"kind", TuningField::Kind},
        {u"transponder", TuningField::Transponder},
    }};
    for (const auto& [text, field] : names) {
        if (name == QStringView(text))
            return field;
    }
    return std::nullopt;
}

void readTuningField(ChannelTuning& t, TuningField field, QStringView text)
{
    // The copy has no no-break space left, so this recurses once. The copy lives until the inner
    // call returns, which keeps the views into it valid.
    if (text.contains(QChar(0xA0))) {
        readTuningField(t, field, withPlainSpaces(text));
        return;
    }
    const QStringView value = text.trimmed();
    switch (field) {
    case TuningField::Frequency: {
        bool ok = false;
        // The first word alone is converted, so a unit after a space does no harm: "10990.5 MHz"
        // gives 10990500 kHz. A word that is not a positive number leaves the frequency as it was.
        const double mhz = value.toString().section(u' ', 0, 0).toDouble(&ok);
        if (ok && mhz > 0)
            t.frequencyKhz = int(std::lround(mhz * 1000));
        break;
    }
    case TuningField::Polarisation: {
        if (const Polarisation p = polarisationFromText(value.left(1)); p != Polarisation::Unknown)
            t.polarisation = p;
        break;
    }
    case TuningField::SymbolRate: {
        // Nothing guards this assignment: a text without a number resets the rate to NoValue.
        t.symbolRate = numberFromText(value);
        break;
    }
    case TuningField::Fec: {
        t.fec = fecFromText(value);
        break;
    }
    case TuningField::SrFec: {
        // A scratch object takes the words, so a polarisation or provider found in this cell is
        // dropped. With the frequency already set, "27500 3/4" puts 27500 into the symbol rate.
        ChannelTuning read;
        read.frequencyKhz = 0; // the cell's first number is the rate, not a frequency
        // "27500-3/4": the rate and the FEC joined by a dash.
        static const QRegularExpression joined(QStringLiteral("(\\d)\\s*-\\s*(\\d+/\\d+)"));
        // Unsplit, "27500-3/4" would be one word with a slash that is no known FEC, and both
        // values would be lost. The pattern wants a fraction after the dash, so "8-PSK" and
        // "DVB-S2" keep theirs.
        readTransponderText(value.toString().replace(joined, QStringLiteral("\\1 \\2")), read);
        t.symbolRate = read.symbolRate;
        if (read.fec != Fec::Unknown)
            t.fec = read.fec;
        // The modulation and the system may stand in the same cell, a line below.
        if (read.modulation != Modulation::Unknown)
            t.modulation = read.modulation;
        if (read.system != DeliverySystem::Unknown)
            t.system = read.system;
        break;
    }
    case TuningField::System: {
        t.system = systemFromText(value);
        break;
    }
    case TuningField::Modulation: {
        t.modulation = modulationFromText(value);
        break;
    }
    case TuningField::RollOff: {
        // The prefix makes the first word of the cell the value of the "RO" label, so "0.35"
        // becomes R35 instead of a bare number.
        readTransponderText(QStringLiteral("RO ") + value.toString(), t);
        break;
    }
    case TuningField::StreamId: {
        t.streamId = numberFromText(value);
        break;
    }
    case TuningField::Onid: {
        t.onid = numberFromText(value);
        break;
    }
    case TuningField::OnidTid: {
        // "318-11000"
        if (const QList<int> ids = numbersFromText(value); ids.size() >= 2) {
            t.onid = ids.at(0);
            t.tsid = ids.at(1);
        }
        break;
    }
    case TuningField::Tsid: {
        t.tsid = numberFromText(value);
        break;
    }
    case TuningField::Sid: {
        t.sid = numberFromText(value);
        break;
    }
    case TuningField::Pmt: {
        t.pmtPid = numberFromText(value);
        break;
    }
    case TuningField::Vpid: {
        // The last number: a cell spanning the SID and video PID columns holds both ("1 - 6868").
        if (const int last = lastNumberFromText(value); last != ChannelTuning::NoValue)
            t.videoPid = last;
        break;
    }
    case TuningField::Apid: {
        // A cell without numbers passes two empty lists, which leaves the tracks as they are.
        mergeAudio(t, numbersFromText(value), {});
        break;
    }
    case TuningField::VideoKind: {
        if (const VideoKind kind = videoKindFromText(value); kind != VideoKind::Unknown)
            t.videoKind = kind;
        break;
    }
    // One digit anywhere replaces the whole list, PIDs from an earlier "apid" cell included; a
    // cell without digits is merged into it.
    case TuningField::Audio: {
        // A cell that gives each code after its PID ("104 pol", "7170 Rus") gives whole tracks.
        if (std::any_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); }))
            t.audio = pidsWithCodes(value);
        else
            mergeAudio(t, {}, languageCodes(value));
        break;
    }
    case TuningField::Encryption: {
        t.caSystems = caSystemsFromCell(value);
        // Without a colon indexOf gives -1, and left(-1) is the whole text. The kind is looked for
        // in the first name alone: "MPEG-4/HD:BISS" gives H264 here and the system "BISS" above.
        if (const VideoKind kind = videoKindFromText(value.left(value.indexOf(u':'))); kind != VideoKind::Unknown)
            t.videoKind = kind;
        break;
    }
    case TuningField::Provider: {
        t.provider = value.toString();
        break;
    }
    case TuningField::Kind: {
        t.kind = kindFromText(value);
        break;
    }
    case TuningField::Transponder: {
        readTransponderText(value, t);
        break;
    }
    }
}


bool readTuningField(ChannelTuning& tuning, QStringView name, QStringView text)
{
    // True means that the name is known, not that the text could be read.
    const std::optional<TuningField> field = tuningFieldOf(name);
    if (field)
        readTuningField(tuning, *field, text);
    return field.has_value();
}

} // namespace veltro
