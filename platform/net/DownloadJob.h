#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace veltro {

class DownloadObserver;

struct DownloadOptions
{
    // No data for this long ends the download as failed.
    std::chrono::milliseconds transferTimeout{std::chrono::seconds(30)};
    int maxRedirects = 10;
    // A body larger than this fails the download as soon as it is announced or exceeded;
    // 0: no limit.
    quint64 maxBytes = 0;
};

struct DownloadResult
{
    bool succeeded = false;
    QString errorText;     // readable reason when it failed
    bool tooLarge = false; // failed because the body is larger than DownloadOptions::maxBytes
};

using DownloadDone = std::function<void(const DownloadResult&)>;

// One HTTP download into a file. It succeeds exactly when the whole body arrived with a 2xx
// status and was written; otherwise the file is left as it was before (no partial file).
// Deletes itself after reporting.
class DownloadJob : public QObject
{
    Q_OBJECT

public:
    DownloadJob(QNetworkAccessManager& network, QUrl url, QString fileName, DownloadOptions options,
                DownloadObserver* observer, QObject* parent = nullptr);
    ~DownloadJob() override;

    void start();
    // Ends a running download as failed.
    void abort();

Q_SIGNALS:
    void finished(const veltro::DownloadResult& result);

private:
    void onMetaDataChanged();
    void onReadyRead();
    QString tooLargeText() const;
    void onFinished();
    void onReplyDestroyed();
    QString replyFailure() const;
    bool writeAvailable();
    void finish(bool succeeded, const QString& errorText);
    void refuseTooLarge();

    QNetworkAccessManager& m_network;
    QUrl m_url;
    QString m_fileName;
    DownloadOptions m_options;
    DownloadObserver* m_observer = nullptr;
    std::unique_ptr<QSaveFile> m_file;
    QPointer<QNetworkReply> m_reply;
    quint64 m_received = 0;
    bool m_started = false; // the observer has been told downloadStarted
    bool m_done = false;
    bool m_tooLarge = false;
};

// Starts downloading url into fileName and returns at once; done runs exactly once, on the
// calling thread, after the observer's downloadStopped, and never before DownloadURL has returned
// (a target that cannot be opened is reported from the event loop too, without observer calls).
DownloadJob* DownloadURL(QNetworkAccessManager& network, const QUrl& url, const QString& fileName,
                         const DownloadOptions& options, DownloadObserver* observer, DownloadDone done);

} // namespace veltro
