#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace veltro {

class IniFile;

// The section "Receivers" of the settings file: the SAT>IP server (host or host:port) and the
// number of its input (src=) that the playlists' addresses name. The user gives them once; the
// program writes them then and reads them at each export.
struct SatIpServerSetting
{
    QString server;
    int source = 1;

    bool operator==(const SatIpServerSetting&) const = default;
};

// Servers number their inputs from 1; four is usual, and the address allows up to 255.
inline constexpr int MaxSatIpSource = 255;

// Why the text is not a server's host or host:port, in the user's words; empty when it is one.
// An address ("rtsp://host/") is refused rather than cut down: what was meant is not sure.
QString satIpServerProblem(QStringView server);
// The source number written in decimal, 1 to MaxSatIpSource; none otherwise.
std::optional<int> parseSatIpSource(QStringView text);

// Both keys with valid values, or none: a half-set section is asked for again.
std::optional<SatIpServerSetting> readSatIpServer(const IniFile& ini);
void writeSatIpServer(IniFile& ini, const SatIpServerSetting& setting);

} // namespace veltro
