#pragma once

#include <QTest>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace veltro::test {

#ifdef Q_OS_UNIX

// Makes every write past the given file size fail, as a full disk would, for as long as it
// lives. Root ignores mode bits but not this limit. The signal the kernel sends on such a
// write is ignored, so that the write just fails.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(quint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes);
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

#else

// Windows limits no file's size for a process: a full disk cannot be staged there.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(quint64) {}
    bool isActive() const { return false; }
};

#endif

} // namespace veltro::test

// A full disk is staged with the limit: it must hold where the system has one, and the case
// is skipped where it has none.
#ifdef Q_OS_UNIX
#define VELTRO_NEED_FILE_SIZE_LIMIT(limit) QVERIFY((limit).isActive())
#else
#define VELTRO_NEED_FILE_SIZE_LIMIT(limit) QSKIP("no file size limit on this system to fill the disk with")
#endif
