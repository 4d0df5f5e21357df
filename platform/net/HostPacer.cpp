#include "platform/net/HostPacer.h"

#include <utility>

namespace veltro {

HostPacer::HostPacer(std::chrono::milliseconds pause, Clock clock)
    : m_pause(pause < std::chrono::milliseconds(0) ? std::chrono::milliseconds(0) : pause), m_clock(std::move(clock))
{}

// The port belongs to the host: two servers on one machine are still one machine's load.
QString HostPacer::hostOf(const QUrl& address)
{
    return address.host().toLower();
}

std::chrono::milliseconds HostPacer::waitBefore(const QUrl& address) const
{
    const auto last = m_lastSent.constFind(hostOf(address));
    if (last == m_lastSent.cend())
        return std::chrono::milliseconds(0);
    const auto due = *last + m_pause;
    const auto now = m_clock();
    if (now >= due)
        return std::chrono::milliseconds(0);
    // Rounded up, so that a wait of that many milliseconds always reaches the due time.
    return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}

void HostPacer::sent(const QUrl& address)
{
    m_lastSent.insert(hostOf(address), m_clock());
}

} // namespace veltro
