#pragma once

// What the fault drills share: the folder snapshot that proves nothing stored was touched,
// and the guards that put the program folder in harm's way and always take it out again.

#include "fakes/ScanWindowKit.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace veltro::test {

using namespace Qt::StringLiterals;

// Every file and folder under `folder`, by relative path, with the bytes of each file: two
// snapshots are equal exactly when nothing was added, removed or changed.
inline QMap<QString, QByteArray> folderSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        // The channel history is the program's journal of its runs, not a file the user keeps:
        // a scan adds to it by design, and its own faults are drilled with it.
        if (name.startsWith(u"history.sqlite"_s))
            continue;
        // Nor are the pages kept for the next request and their validators: a successful scan
        // replaces them by design. Each is written whole, which their own tests drill.
        if (name.startsWith(u"Pages"_s) || name.startsWith(u"validators.json"_s))
            continue;
        if (it.fileInfo().isDir()) {
            entries.insert(name + u'/', QByteArray());
            continue;
        }
        QFile file(path);
        entries.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return entries;
}

// Runs a system tool; the empty text when it succeeded, else why not.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return program + u": "_s + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + u": "_s + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString();
}

#ifdef Q_OS_LINUX
// The guards below stage their faults with Linux's own means: the immutable flag (chattr), a
// small file system (mount) and the superuser's capabilities.

// Makes files and folders immutable for as long as it lives: not even root can then create,
// rename, change or remove anything in them, which mode bits alone do not achieve for root.
// Undone in reverse order, also when the test fails half-way.
class Immutable
{
public:
    explicit Immutable(const QStringList& paths)
    {
        for (const QString& path : paths) {
            m_failure = runTool(u"chattr"_s, {u"+i"_s, path});
            if (!m_failure.isEmpty())
                return;
            m_paths.prepend(path);
        }
    }
    ~Immutable() { release(); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    void release()
    {
        for (const QString& path : std::as_const(m_paths))
            runTool(u"chattr"_s, {u"-i"_s, path});
        m_paths.clear();
    }
    bool isActive() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    QStringList m_paths;
    QString m_failure;
};

// A small memory file system mounted on a folder, so that a disk really fills up under the
// program's own writes. Unmounted when it goes, with whatever is in it.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, const QString& size) : m_folder(folder)
    {
        m_failure = runTool(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size="_s + size, u"tmpfs"_s, folder});
    }
    ~SmallDisk()
    {
        if (isMounted())
            runTool(u"umount"_s, {m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    QString m_folder;
    QString m_failure;
};

// Root reads a file whatever its mode. For as long as this lives the calling thread gives up
// the capabilities that let it, so that a file without read permission is unreadable to it as
// to anyone; they stay permitted and come back at the end. Without them to begin with (not
// root), nothing needs to change.
class WithoutFileOverride
{
public:
    WithoutFileOverride()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutFileOverride()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

#endif // Q_OS_LINUX

} // namespace veltro::test
