/*
 * Builds the channel rows and tunings that the receiver export tests share, and loads the expected
 * output to compare them with. tunedRow() wraps a tuning in a table row; goldenRows() calls it for
 * a fixed set whose order the tests rely on by index. Everything is built afresh on each call, so
 * a test may change what it gets without touching another test.
 */
#include "ReceiverRows.h"

#include <QFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace veltro::test {

ChannelRow tunedRow(const QString& name, const ChannelTuning* tuning, const QString& coding)
{
    // Only the name and coding cells vary; the transponder cell stays "11766:H:tp 1" even on rows
    // tuned elsewhere, so expected values must come from the tuning.
    ChannelRow row;
    row.cells = {u"1"_s, u"11766:H:tp 1"_s, name, u"rus"_s, u"H.264"_s, coding.isEmpty() ? FreeToAirCoding : coding};
    // The tuning is copied, so goldenRows() can pass addresses of its locals; a null pointer
    // leaves the row without tuning.
    if (tuning)
        row.tuning = std::make_shared<const ChannelTuning>(*tuning);
    return row;
}

QByteArray goldenFile(const QString& name)
{
    QFile file(QStringLiteral(VELTRO_TEST_DATA "/receivers/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ChannelTuning tuningA()
{
    ChannelTuning t;
    // In kHz: 11766000 is the 11766 MHz that addresses print.
    t.frequencyKhz = 11766000;
    t.polarisation = Polarisation::Horizontal;
    t.symbolRate = 27500;
    t.fec = Fec::F3_4;
    t.system = DeliverySystem::DvbS2;
    t.modulation = Modulation::Psk8;
    t.onid = 112;
    t.tsid = 20;
    t.sid = 3401;
    t.pmtPid = 100;
    t.videoPid = 101;
    t.videoKind = VideoKind::H264;
    t.audio = {{102, u"rus"_s}, {103, u"eng"_s}};
    t.caSystems = {u"Irdeto 2"_s};
    t.provider = u"NTV+"_s;
    t.kind = ServiceKind::Television;
    return t;
}

QList<ChannelRow> goldenRows()
{
    const ChannelTuning a = tuningA();

    ChannelTuning b;
    b.frequencyKhz = 10971000;
    b.polarisation = Polarisation::Vertical;
    b.symbolRate = 22000;
    b.fec = Fec::F5_6;
    b.system = DeliverySystem::DvbS;
    b.modulation = Modulation::Qpsk;
    b.onid = 1;
    b.tsid = 5;
    b.sid = 12;
    b.videoPid = 200;
    b.videoKind = VideoKind::Mpeg2;
    b.audio = {{201, u"deu"_s}, {202, u"fra"_s}};
    b.provider = u"Canal, Plus"_s;
    b.kind = ServiceKind::Television;

    // Copying A keeps its frequency and its network and transport stream ids, which puts C on the
    // same transponder.
    ChannelTuning c = a;
    c.sid = 3402;
    c.pmtPid = 300;
    c.videoPid = ChannelTuning::NoValue;
    c.videoKind = VideoKind::Unknown;
    c.audio = {{301, u"rus"_s}};
    c.caSystems = {};
    c.kind = ServiceKind::Radio;

    ChannelTuning d = b;
    d.sid = ChannelTuning::NoValue;
    d.videoPid = 210;
    d.audio = {{211, u"deu"_s}};

    ChannelTuning f;
    f.frequencyKhz = 12522000;
    f.polarisation = Polarisation::Vertical;
    f.symbolRate = 30000;
    f.fec = Fec::F2_3;
    f.system = DeliverySystem::DvbS2;
    f.modulation = Modulation::Qpsk;
    f.rollOff = RollOff::R20;
    f.streamId = 5;
    f.onid = 0xFFFF;
    f.tsid = 1;
    f.sid = 1;
    f.caSystems = {u"Conax"_s, u"Unknown CA"_s};

    // Tests index this list, so a new row belongs at the end and changes their counts.
    return {
        tunedRow(u"Первый канал HD"_s, &a, u"Irdeto 2"_s),
        tunedRow(u"News, \"Live\"; 24"_s, &b),
        tunedRow(u"Радио Ретро"_s, &c),
        tunedRow(u"Без SID"_s, &d),
        tunedRow(u"Из базы"_s, nullptr),
        tunedRow(u"Mystery TV"_s, &f, u"Conax:Unknown CA"_s),
    };
}

} // namespace veltro::test
