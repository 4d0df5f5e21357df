#pragma once

#include <chrono>

namespace veltro {

// How hints behave: shown almost at once when the mouse rests on a control, and kept for
// as long as it rests there.
struct HintTiming
{
    std::chrono::milliseconds pause{1};
    std::chrono::milliseconds hidePause{999999};
};

} // namespace veltro
