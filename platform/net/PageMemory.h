#pragma once

#include "platform/net/HttpValidators.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace veltro {

// What the last full download of a chart address left: the page itself and what the server said
// about its version, and how many chart rows were read from it.
struct KeptDownload
{
    HttpValidators validators;
    int rows = -1; // -1: not known
};

// The last page of each chart address, kept in the files folder (which ends in '/') so that the
// next request can ask only for a change, and a "not modified" answer can be read from here.
//
// The pages lie compressed in the folder "Pages", one file each; what the server said about them
// lies in one small file beside the history, "validators.json". Both are written whole, under a
// lock on that file: two programs on one folder (two checks at once, a check while the window
// scans) re-read it under the lock and add their entry to what the other wrote, so that neither
// loses the other's, and a page and its entry always change together.
class PageMemory
{
public:
    static constexpr const char* ValidatorsFileName = "validators.json";
    static constexpr const char* PagesFolderName = "Pages";

    explicit PageMemory(QString filesFolder);

    // How long remember() waits for another program holding the lock; tests shorten it.
    void setLockPatience(std::chrono::milliseconds patience) { m_lockPatience = patience; }

    // What to send with the next request for the address: nothing unless its page is kept too,
    // so that a "not modified" answer can always be read.
    HttpValidators validatorsFor(const QUrl& address) const;
    // The entry of the address, whatever became of its page; nothing when there is none.
    std::optional<KeptDownload> find(const QUrl& address) const;
    // The kept page of the address; nothing when none is kept or it cannot be read.
    std::optional<QByteArray> keptPage(const QUrl& address) const;

    // Keeps the page and its entry, replacing the address's earlier ones. Empty on success;
    // otherwise why not, in words the user can read, and the earlier ones are as they were or
    // the entry is gone (a page without its entry is never asked for by its validators).
    QString remember(const QUrl& address, const QByteArray& page, const KeptDownload& download);

    QString validatorsPath() const;
    QString pagePath(const QUrl& address) const;

private:
    QString m_filesFolder;
    std::chrono::milliseconds m_lockPatience{std::chrono::seconds(10)};
};

} // namespace veltro
