#include "scan/PageFile.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryFile>

#include <chrono>

namespace veltro {

PageFile::PageFile(const QString& folder, Use use)
{
    if (use == Use::CacheFile && claimCacheFile(folder))
        return;
    // Created now, empty, so that the name is this program's alone until the page replaces it.
    // The temporary file lets go of it at once: Windows replaces no file that is held open, and
    // this object removes it in the end.
    QTemporaryFile own(folder + QStringLiteral("cache-XXXXXX.txt"));
    own.setAutoRemove(false);
    if (own.open()) {
        m_fileName = own.fileName();
    } else {
        // Nothing can be created in the folder: the download fails there, naming the usual file.
        m_fileName = folder + CacheFileName;
    }
}

PageFile::~PageFile()
{
    // The page has been read, or never came: either way nothing of it is to stay.
    if (!m_fileName.isEmpty())
        QFile::remove(m_fileName);
}

bool PageFile::claimCacheFile(const QString& folder)
{
    m_lock = std::make_unique<QLockFile>(folder + CacheFileName + QStringLiteral(".lock"));
    // A lock left by a program that is gone is taken over at once; one of a program still
    // running is not, however long its download takes (Qt's default gives up after 30 s). A
    // folder where no lock can be made (read-only, full) has no other program writing pages
    // in it either.
    m_lock->setStaleLockTime(std::chrono::hours(24));
    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError) {
        m_lock.reset();
        return false;
    }
    m_fileName = folder + CacheFileName;
    return true;
}

} // namespace veltro
