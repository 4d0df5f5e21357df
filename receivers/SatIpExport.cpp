/*
 * Builds SAT>IP rtsp addresses from tuning fields and lists them in an m3u playlist. The playlist
 * and the single address both go through appendAddress(), so a channel gets the same query either
 * way. The part before the frequency is made once per satellite and reused for its channels.
 */
#include "receivers/SatIpExport.h"

#include "receivers/ByteWriter.h"
#include "receivers/ExportText.h"

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

using namespace exporttext;

// Frequencies are whole MHz on nearly every chart; a fraction is kept as the page gave it.
void appendFrequency(ByteWriter& out, int frequencyKhz)
{
    // Cuts trailing zeros but keeps those after the point: 11012500 gives 11012.5, 11012050 gives
    // 11012.05 and 11012000 gives 11012.
    out.number(frequencyKhz / 1000);
    int fraction = frequencyKhz % 1000;
    if (fraction == 0)
        return;
    out << '.' << char('0' + fraction / 100);
    fraction %= 100;
    if (fraction != 0) {
        out << char('0' + fraction / 10);
        if (fraction % 10 != 0)
            out << char('0' + fraction % 10);
    }
}

void appendPids(ByteWriter& out, const ChannelTuning& t)
{
    if (!has(t.pmtPid)) {
        out << "all";
        return;
    }
    // PID 0 is the PAT, which leads a player to the PMT. With PMT 100, video 101 and audio 102 a
    // television channel gets "0,100,101,102"; for other kinds the video PID is left out.
    out << "0,";
    out.number(t.pmtPid);
    if (has(t.videoPid) && kindOf(t) == ServiceKind::Television)
        (out << ',').number(t.videoPid);
    for (const AudioTrack& track : t.audio) {
        if (has(track.pid))
            (out << ',').number(track.pid);
    }
}

// Writes the frequency and symbol rate without asking has(), so the caller must pass a channel
// that gives them.
void appendAddress(ByteWriter& out, const ChannelTuning& t, const QByteArray& start)
{
    const bool s2 = isS2(t);
    // The start ends on "freq=", so the frequency has to come directly after it.
    out << start;
    appendFrequency(out, t.frequencyKhz);
    out << "&pol=" << polarisationLetter(t.polarisation, false) << (s2 ? "&msys=dvbs2" : "&msys=dvbs")
        << "&mtype=" << satIpModulation(t.modulation, s2) << "&sr=";
    out.number(t.symbolRate);
    // An empty text means the code rate is not known, and the whole parameter is dropped instead
    // of being sent without a value.
    if (const char* fec = satIpFec(t.fec); *fec != 0)
        out << "&fec=" << fec;
    if (s2)
        out << "&ro=" << satIpRollOff(t.rollOff) << "&plts=off";
    out << "&pids=";
    appendPids(out, t);
}

// "rtsp://<server>/?src=<n>&freq=", the same for every channel.
QByteArray addressStart(const SatIpSettings& settings)
{
    return "rtsp://" + settings.server.toUtf8() + "/?src=" + QByteArray::number(settings.source) + "&freq=";
}

} // namespace

const char* satIpModulation(Modulation modulation, bool s2)
{
    switch (modulation) {
    case Modulation::Psk8:
        return "8psk";
    case Modulation::Apsk16:
        return "16apsk";
    case Modulation::Apsk32:
        return "32apsk";
    case Modulation::Qpsk:
        return "qpsk";
    case Modulation::Unknown:
        break;
    }
    // An unknown modulation still needs a word in the address, so the usual one of the delivery
    // system is taken.
    return s2 ? "8psk" : "qpsk";
}

const char* satIpFec(Fec fec)
{
    const char* digits = fecDigits(fec);
    return digits ? digits : ""; // the server works it out
}

const char* satIpRollOff(RollOff rollOff)
{
    switch (rollOff) {
    case RollOff::R25:
        return "0.25";
    case RollOff::R20:
        return "0.20";
    // Covers 0.35 itself and a roll-off that is not known.
    default:
        return "0.35";
    }
}

QString satIpAddress(const ChannelTuning& t, const SatIpSettings& settings)
{
    ByteWriter out;
    appendAddress(out, t, addressStart(settings));
    return QString::fromUtf8(out.take());
}

ReceiverExport satIpExport(const QList<ChannelRow>& rows, const SatIpSettings& settings)
{
    // The default position is only a filler, as the playlist holds no positions; the source number
    // is what tells satellites apart.
    return satIpExport(QList<SatelliteChannels>{{OrbitalPosition{}, rows, settings.source}}, settings.server);
}

ReceiverExport satIpExport(const QList<SatelliteChannels>& satellites, const QString& server)
{
    ReceiverExport result;
    ByteWriter out;
    // Counts the rows of all satellites first so that the buffer is reserved once.
    qsizetype channels = 0;
    for (const SatelliteChannels& satellite : satellites)
        channels += satellite.rows.size();
    out.reserve(192 * channels);
    out << "#EXTM3U\n";
    for (const SatelliteChannels& satellite : satellites) {
        const QByteArray start = addressStart(SatIpSettings{server, satellite.satIpSource});
        for (const ChannelRow& row : satellite.rows) {
            // A null means the row can't be tuned to; it gets neither a name line nor an address,
            // which keeps the two lines paired.
            const ChannelTuning* t = tunable(row, result);
            if (!t)
                continue;
            out << "#EXTINF:-1,";
            out.line(row.cellView(NameCell)) << '\n';
            appendAddress(out, *t, start);
            out << '\n';
            ++result.written;
        }
    }
    result.files = {{u"veltro.m3u"_s, out.take()}};
    return result;
}

} // namespace veltro
