#include "receivers/FilesWrite.h"

#include "bases/FileError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

const QString NewSuffix = u".veltro-new"_s;
const QString OldSuffix = u".veltro-old"_s;

// Writes the content through a QSaveFile at `path`. A failure names `shown`: the file the user
// knows, not a temporary one beside it.
void writeAs(const QString& path, const QString& shown, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Action::Write, shown, file.errorString());
    writeWhole(file, content, shown);
    if (!file.commit())
        throw FileError(FileError::Action::Write, shown, file.errorString());
}

void removeAll(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

} // namespace

void writeFileWhole(const QString& path, const QByteArray& content)
{
    writeAs(path, path, content);
}

void writeFilesWhole(const QString& folder, const QList<ReceiverFile>& files)
{
    const QDir dir(folder);
    QStringList targets;
    QStringList written;
    for (const ReceiverFile& file : files) {
        const QString target = dir.filePath(file.name);
        targets.append(target);
        try {
            writeAs(target + NewSuffix, target, file.content);
        } catch (const FileError&) {
            removeAll(written);
            throw;
        }
        written.append(target + NewSuffix);
    }

    // Renames in one folder do not fail once the writing went well, short of the folder
    // changing under us; should one fail, the files replaced so far are put back.
    QStringList replaced;  // targets whose new content is in place
    QStringList keptAside; // old files moved aside, in the same order
    for (const QString& target : std::as_const(targets)) {
        const bool existed = QFile::exists(target);
        QFile::remove(target + OldSuffix);
        QFile old(target);
        QFile fresh(target + NewSuffix);
        const bool ok = (!existed || old.rename(target + OldSuffix)) && fresh.rename(target);
        if (!ok) {
            const QString reason = old.error() != QFileDevice::NoError ? old.errorString() : fresh.errorString();
            if (existed && QFile::exists(target + OldSuffix))
                QFile::rename(target + OldSuffix, target);
            for (qsizetype i = replaced.size() - 1; i >= 0; --i) {
                QFile::remove(replaced.at(i));
                if (!keptAside.at(i).isEmpty())
                    QFile::rename(keptAside.at(i), replaced.at(i));
            }
            removeAll(written);
            throw FileError(FileError::Action::Write, target, reason);
        }
        replaced.append(target);
        keptAside.append(existed ? target + OldSuffix : QString());
    }
    for (const QString& old : std::as_const(keptAside)) {
        if (!old.isEmpty())
            QFile::remove(old);
    }
}

} // namespace veltro
