#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace veltro {

// The SAT>IP server and its input as the user typed them, checked by whoever asked.
struct SatIpAnswer
{
    QString server;
    QString source;
};

// Asks for the SAT>IP server (host or host:port) and its source number; none when cancelled.
std::optional<SatIpAnswer> askSatIpServer(QWidget* parent);

} // namespace veltro
