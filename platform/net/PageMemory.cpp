#include "platform/net/PageMemory.h"

#include "platform/fs/FileErrorText.h"
#include "platform/fs/WriteAll.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PageMemory)
};

QString keyOf(const QUrl& address)
{
    return address.toString(QUrl::FullyEncoded);
}

// A file that is missing, or damaged by hand, reads as empty: it only saves downloads.
QJsonObject readEntries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object() : QJsonObject();
}

std::optional<KeptDownload> entryOf(const QJsonObject& entries, const QUrl& address)
{
    const QJsonValue value = entries.value(keyOf(address));
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject entry = value.toObject();
    KeptDownload kept;
    kept.validators.etag = entry.value(u"etag"_s).toString().toLatin1();
    kept.validators.lastModified = entry.value(u"lastModified"_s).toString().toLatin1();
    kept.rows = entry.value(u"rows"_s).toInt(-1);
    return kept;
}

QJsonObject jsonOf(const KeptDownload& kept)
{
    QJsonObject entry;
    entry.insert(u"etag"_s, QString::fromLatin1(kept.validators.etag));
    entry.insert(u"lastModified"_s, QString::fromLatin1(kept.validators.lastModified));
    entry.insert(u"rows"_s, kept.rows);
    return entry;
}

// Written whole: the old file stays until the new one is complete.
QString writeWholeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, content) || !file.commit())
        return fileErrorText(FileAccess::Write, path, file.errorString());
    return {};
}

} // namespace

PageMemory::PageMemory(QString filesFolder) : m_filesFolder(std::move(filesFolder)) {}

QString PageMemory::validatorsPath() const
{
    return m_filesFolder + QString::fromLatin1(ValidatorsFileName);
}

// Named by a digest of the address: any address makes a plain file name, and pages of another
// chart site never stand for this one's.
QString PageMemory::pagePath(const QUrl& address) const
{
    const QByteArray digest = QCryptographicHash::hash(keyOf(address).toUtf8(), QCryptographicHash::Sha1).toHex();
    return m_filesFolder + QString::fromLatin1(PagesFolderName) + u'/' + QString::fromLatin1(digest.left(20)) +
           u".qz"_s;
}

std::optional<KeptDownload> PageMemory::find(const QUrl& address) const
{
    return entryOf(readEntries(validatorsPath()), address);
}

HttpValidators PageMemory::validatorsFor(const QUrl& address) const
{
    const std::optional<KeptDownload> kept = find(address);
    if (!kept || !QFile::exists(pagePath(address)))
        return {};
    return kept->validators;
}

std::optional<QByteArray> PageMemory::keptPage(const QUrl& address) const
{
    QFile file(pagePath(address));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray compressed = file.readAll();
    if (compressed.isEmpty())
        return std::nullopt;
    QByteArray page = qUncompress(compressed);
    // qUncompress gives nothing for damaged data, and a kept chart page is never empty.
    if (page.isEmpty())
        return std::nullopt;
    return page;
}

QString PageMemory::remember(const QUrl& address, const QByteArray& page, const KeptDownload& download)
{
    if (!QDir().mkpath(m_filesFolder + QString::fromLatin1(PagesFolderName)))
        return fileErrorText(FileAccess::Write, m_filesFolder + QString::fromLatin1(PagesFolderName),
                             Texts::tr("папку не удалось создать"));
    const QString path = validatorsPath();
    QLockFile lock(path + u".lock"_s);
    // A lock left by a program that was killed is taken over once it is this old; a remember
    // takes milliseconds.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(int(m_lockPatience.count())))
        return Texts::tr("Файл %1 занят другой программой Veltro").arg(QDir::toNativeSeparators(path));

    // Read again under the lock: what another program wrote since stays.
    QJsonObject entries = readEntries(path);
    const QString key = keyOf(address);
    // The old entry goes before its page does, so that no failure below leaves it standing for
    // the new page.
    if (entries.contains(key)) {
        entries.remove(key);
        if (const QString error = writeWholeFile(path, QJsonDocument(entries).toJson()); !error.isEmpty())
            return error;
    }
    if (const QString error = writeWholeFile(pagePath(address), qCompress(page)); !error.isEmpty())
        return error;
    entries.insert(key, jsonOf(download));
    return writeWholeFile(path, QJsonDocument(entries).toJson());
}

} // namespace veltro
