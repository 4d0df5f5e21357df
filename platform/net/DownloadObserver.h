#pragma once

#include <QtGlobal>

namespace veltro {

// Told about one download's course, always on the thread that started it: started once
// first, progress any number of times, stopped once last, also after a failure. A download
// that fails before it starts (the file cannot be opened) tells nothing.
class DownloadObserver
{
public:
    virtual ~DownloadObserver() = default;
    virtual void downloadStarted() = 0;
    virtual void downloadProgress(quint64 bytesReceived) = 0;
    virtual void downloadStopped(bool succeeded) = 0;
};

} // namespace veltro
