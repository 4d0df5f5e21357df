#pragma once

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <optional>

namespace veltro {

// How long a "Retry-After" header asks to wait from `now`: a whole number of seconds, or an HTTP
// date (RFC 9110: the IMF-fixdate form, and the obsolete RFC 850 and asctime forms). A date in
// the past asks for no wait. Nothing when the value is neither.
std::optional<std::chrono::seconds> retryAfterDelay(const QByteArray& value, const QDateTime& now);

} // namespace veltro
