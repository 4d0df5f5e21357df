// The section "Receivers" of the settings file: the SAT>IP server is taken only when both keys
// hold what the prompt would have taken, so that a hand-edited or half-written section is asked
// for again rather than put into every address.

#include "app/settings/SatIpServerSetting.h"
#include "app/settings/IniFile.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using veltro::IniFile;
using veltro::SatIpServerSetting;

class SatIpServerSettingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<SatIpServerSetting>>("expected");
        const auto setting = [](const QString& server, int source) {
            return std::optional<SatIpServerSetting>(SatIpServerSetting{server, source});
        };
        QTest::newRow("both keys") << QByteArray("[receivers]\nsatipserver=satip.local:554\nSatIpSource=4\n")
                                   << setting(u"satip.local:554"_s, 4);
        QTest::newRow("no section") << QByteArray("[Size]\nTop=1\n") << std::optional<SatIpServerSetting>();
        QTest::newRow("no source") << QByteArray("[Receivers]\nSatIpServer=satip.local\n")
                                   << std::optional<SatIpServerSetting>();
        QTest::newRow("source out of range") << QByteArray("[Receivers]\nSatIpServer=satip.local\nSatIpSource=256\n")
                                             << std::optional<SatIpServerSetting>();
        QTest::newRow("an address, not a server")
            << QByteArray("[Receivers]\nSatIpServer=rtsp://satip.local/\nSatIpSource=1\n")
            << std::optional<SatIpServerSetting>();
    }

    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(std::optional<SatIpServerSetting>, expected);
        QCOMPARE(veltro::readSatIpServer(IniFile::fromBytes(file)), expected);
    }

    // Written after the sections already there, which keep their place and content.
    void write_keepsTheRestOfTheFile()
    {
        IniFile ini = IniFile::fromBytes("; mine\r\n[Size]\r\nTop=1\r\n[Sites]\r\nChartSite=https://charts.test\r\n");
        veltro::writeSatIpServer(ini, {u"192.168.1.10"_s, 2});
        QCOMPARE(ini.toBytes(), QByteArray("; mine\r\n[Size]\r\nTop=1\r\n[Sites]\r\nChartSite=https://charts.test\r\n"
                                           "[Receivers]\r\nSatIpServer=192.168.1.10\r\nSatIpSource=2\r\n"));
    }
};

QTEST_GUILESS_MAIN(SatIpServerSettingTest)
#include "SatIpServerSettingTest.moc"
