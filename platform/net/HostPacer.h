#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace veltro {

// Keeps requests to one host at least a pause apart, so that a run over many pages never hammers
// a site. Asked before each request how long to wait, told when the request goes out. The clock
// is injected: tests run it by hand.
class HostPacer
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit HostPacer(std::chrono::milliseconds pause, Clock clock = &std::chrono::steady_clock::now);

    std::chrono::milliseconds pause() const { return m_pause; }
    // How long to wait before the next request to the address's host; zero when it may go now.
    std::chrono::milliseconds waitBefore(const QUrl& address) const;
    // A request to the address's host goes out now.
    void sent(const QUrl& address);

private:
    static QString hostOf(const QUrl& address);

    std::chrono::milliseconds m_pause;
    Clock m_clock;
    QHash<QString, std::chrono::steady_clock::time_point> m_lastSent;
};

} // namespace veltro
