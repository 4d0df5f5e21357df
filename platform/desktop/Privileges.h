#pragma once

namespace veltro {

// Whether the program runs with the superuser's rights: Chromium, under the web engine, ends
// the whole process when started so. Windows has no such user, and this is always false there.
bool runsAsSuperuser();

} // namespace veltro
