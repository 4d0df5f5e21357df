#pragma once

#include <QLatin1StringView>
#include <QString>

#include <memory>

class QLockFile;

namespace veltro {

// The file in the files folder (which ends in '/') that one download puts a chart page into,
// to be read and deleted at once; the file goes with this object, whatever became of the page.
//
// The window's scan downloads into "cache.txt", as it always has, while it holds the folder's
// lock on that name. A check, and a scan of a second program on the same folder (a second
// window, a check started by a timer while the window scans), download into a file of their
// own beside it ("cache-XXXXXX.txt"): two programs on one folder never read each other's page.
class PageFile
{
public:
    enum class Use {
        CacheFile, // "cache.txt", unless another program holds it
        Own,       // always a file of its own
    };

    static constexpr QLatin1StringView CacheFileName{"cache.txt"};

    PageFile(const QString& folder, Use use);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    QString fileName() const { return m_fileName; }

private:
    bool claimCacheFile(const QString& folder);

    std::unique_ptr<QLockFile> m_lock;
    QString m_fileName;
};

} // namespace veltro
