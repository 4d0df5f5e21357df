#pragma once

#include <QDateTime>

#include <functional>

namespace veltro {

// The time of day as the program reads it: handed to whatever stamps or words a moment, so that
// tests can fix it and nothing else asks the system.
using Clock = std::function<QDateTime()>;

// The system's local time; the one place the program reads it.
Clock systemClock();

} // namespace veltro
