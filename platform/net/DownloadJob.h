#pragma once

#include "platform/net/HttpValidators.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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
    // Sent as "User-Agent"; empty: Qt's own.
    QByteArray userAgent;
    // Sent as "If-None-Match" and "If-Modified-Since": the page is then asked for only when it
    // has changed since, and "304 Not Modified" ends the download with notModified.
    HttpValidators validators;
};

struct DownloadResult
{
    bool succeeded = false;
    QString errorText;     // readable reason when it failed
    bool tooLarge = false; // failed because the body is larger than DownloadOptions::maxBytes
    // Not succeeded, but no failure either: the server has nothing newer than the validators
    // sent. Nothing was written.
    bool notModified = false;
    int httpStatus = 0; // the last status the server answered with; 0: none
    // What the server said about the page it sent (succeeded only).
    HttpValidators validators;
    // How long the server asked to wait before asking again, with a 429 or a 503.
    std::optional<std::chrono::seconds> retryAfter;
};

using DownloadDone = std::function<void(const DownloadResult&)>;

// One HTTP download into a file. It succeeds exactly when the whole body arrived with a 2xx
// status and was written; otherwise the file is left as it was before (no partial file). A
// "304 Not Modified" is taken as the answer only to a request that sent validators.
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
    void readAnswer(DownloadResult& result) const;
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
    bool m_notModified = false;
};

// Starts downloading url into fileName and returns at once; done runs exactly once, on the
// calling thread, after the observer's downloadStopped, and never before DownloadURL has returned
// (a target that cannot be opened is reported from the event loop too, without observer calls).
DownloadJob* DownloadURL(QNetworkAccessManager& network, const QUrl& url, const QString& fileName,
                         const DownloadOptions& options, DownloadObserver* observer, DownloadDone done);

} // namespace veltro
