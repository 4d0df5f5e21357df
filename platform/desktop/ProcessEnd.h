#pragma once

namespace veltro {

// What main returns, once everything of the program has been closed and written. On Windows the
// process ends here: a thread of Qt's that has finished its work may still be on its way out
// of the system when main returns (QThread::wait does not wait for that), and the normal end of
// the process stops it there, inside the MinGW thread library's lock, which the library's own
// goodbye then waits for for ever: the process would never end. The output is flushed first.
int endProcess(int status);

} // namespace veltro
