#include "platform/net/DownloadJob.h"

#include "platform/fs/FileErrorText.h"
#include "platform/fs/WriteAll.h"
#include "platform/net/DownloadObserver.h"
#include "platform/net/RetryAfter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

bool isHttp(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

} // namespace

DownloadJob::DownloadJob(QNetworkAccessManager& network, QUrl url, QString fileName, DownloadOptions options,
                         DownloadObserver* observer, QObject* parent)
    : QObject(parent), m_network(network), m_url(std::move(url)), m_fileName(std::move(fileName)), m_options(options),
      m_observer(observer)
{}

DownloadJob::~DownloadJob()
{
    // Destroyed while still running (its owner went away): drop the transfer without reporting;
    // the unique_ptr's QSaveFile removes its temporary file without touching the target.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply.data();
    }
}

void DownloadJob::start()
{
    if (m_started || m_done || m_file)
        return;

    // The target is opened before anything goes over the wire, so a folder we cannot write to
    // costs no request. QSaveFile writes beside the target and renames only on commit, so a
    // failed download never replaces or truncates an older file of that name.
    m_file = std::make_unique<QSaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString text = fileErrorText(FileAccess::Write, m_fileName, m_file->errorString());
        m_file.reset();
        // Reported from the event loop: whoever started us must get the result after start()
        // (and DownloadURL) returned, as on every other path.
        QMetaObject::invokeMethod(
            this, [this, text] { finish(false, text); }, Qt::QueuedConnection);
        return;
    }

    m_started = true;
    if (m_observer) {
        m_observer->downloadStarted();
        if (m_done) // aborted from inside the observer
            return;
        m_observer->downloadProgress(0);
        if (m_done)
            return;
    }

    QNetworkRequest request(m_url);
    request.setTransferTimeout(static_cast<int>(m_options.transferTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_options.maxRedirects);
    if (!m_options.userAgent.isEmpty())
        request.setRawHeader("User-Agent", m_options.userAgent);
    if (!m_options.validators.etag.isEmpty())
        request.setRawHeader("If-None-Match", m_options.validators.etag);
    if (!m_options.validators.lastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", m_options.validators.lastModified);

    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &DownloadJob::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadJob::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadJob::onFinished);
    // The manager deletes its replies when it is destroyed, without a finished signal.
    connect(m_reply, &QObject::destroyed, this, &DownloadJob::onReplyDestroyed);
}

void DownloadJob::abort()
{
    finish(false, tr("%1: загрузка прервана").arg(m_url.toDisplayString()));
}

// A body announced larger than the limit is refused before any of it is stored.
void DownloadJob::onMetaDataChanged()
{
    if (m_done || m_options.maxBytes == 0)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toULongLong() > m_options.maxBytes) {
        // Not from inside the reply's own signal, which aborting the reply would upset; nothing
        // of the body is stored meanwhile.
        m_tooLarge = true;
        QMetaObject::invokeMethod(this, &DownloadJob::refuseTooLarge, Qt::QueuedConnection);
    }
}

void DownloadJob::refuseTooLarge()
{
    m_tooLarge = true;
    finish(false, tooLargeText());
}

QString DownloadJob::tooLargeText() const
{
    return tr("%1: страница больше %2 МБ, больше любой таблицы каналов")
        .arg(m_url.toDisplayString(), QString::number(m_options.maxBytes / (1024 * 1024)));
}

void DownloadJob::onReadyRead()
{
    if (m_done || !writeAvailable())
        return;
    if (m_observer)
        m_observer->downloadProgress(m_received);
}

// Moves what the reply holds into the file, so the body never piles up in memory.
bool DownloadJob::writeAvailable()
{
    if (!m_reply->isReadable()) // closed by a cancel
        return true;
    if (m_tooLarge)
        return false;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return true;
    if (m_options.maxBytes != 0 && m_received + static_cast<quint64>(data.size()) > m_options.maxBytes) {
        refuseTooLarge();
        return false;
    }
    if (!writeAll(*m_file, data)) {
        finish(false, fileErrorText(FileAccess::Write, m_fileName, m_file->errorString()));
        return false;
    }
    m_received += static_cast<quint64>(data.size());
    return true;
}

void DownloadJob::onFinished()
{
    if (m_done)
        return;
    if (!writeAvailable())
        return;

    // The page we hold is still the page: there is nothing to write.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() == 304 && !m_options.validators.isEmpty() &&
        m_reply->error() == QNetworkReply::NoError) {
        m_notModified = true;
        finish(false, QString());
        return;
    }
    const QString failure = replyFailure();
    if (!failure.isEmpty()) {
        finish(false, failure);
        return;
    }
    if (!m_file->commit()) {
        finish(false, fileErrorText(FileAccess::Write, m_fileName, m_file->errorString()));
        return;
    }
    finish(true, QString());
}

void DownloadJob::onReplyDestroyed()
{
    m_reply = nullptr; // half destroyed already: not to be touched again
    finish(false,
           tr("%1: загрузка оборвалась, потому что сетевая служба программы закрылась").arg(m_url.toDisplayString()));
}

// Empty when the reply delivered the whole resource.
QString DownloadJob::replyFailure() const
{
    const QString where = m_url.toDisplayString();
    const QVariant statusAttribute = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.toInt();
    // The status line as the server sent it: its reason phrase is the server's own words.
    const QString statusText = tr("%1: сервер ответил: %2 %3")
                                   .arg(where, QString::number(status),
                                        m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                   .trimmed();

    // An error status explains the failure better than the network error Qt derives from it.
    if (statusAttribute.isValid() && status >= 400)
        return statusText;

    const QNetworkReply::NetworkError error = m_reply->error();
    if (error == QNetworkReply::OperationCanceledError) {
        // Our own abort() disconnects before cancelling, so a cancel that reaches us is the
        // request's transfer timeout.
        return tr("%1: время ожидания истекло, данные не приходили %2 мс")
            .arg(where, QString::number(m_options.transferTimeout.count()));
    }
    if (error == QNetworkReply::RemoteHostClosedError) {
        return tr("%1: соединение закрылось раньше, чем пришла вся страница; получено байт: %2")
            .arg(where, QString::number(m_received));
    }
    if (error != QNetworkReply::NoError) {
        // Qt's own words, in Russian once its translations are loaded; never an empty reason.
        const QString reason = m_reply->errorString();
        if (reason.isEmpty())
            return tr("%1: ошибка сети %2").arg(where, QString::number(int(error)));
        return u"%1: %2"_s.arg(where, reason);
    }

    if (isHttp(m_url)) {
        // A 3xx that was not followed (304, or a redirect without a target) is not the page.
        if (!statusAttribute.isValid())
            return tr("%1: сервер не прислал код ответа HTTP").arg(where);
        if (status < 200 || status > 299)
            return statusText;
    }

    // Qt reports a body cut short as an error; this guards the length it was promised in case a
    // connection ends cleanly but early. A compressed body is counted after decompression, so its
    // length cannot be compared.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && !m_reply->hasRawHeader("Content-Encoding") && length.toULongLong() != m_received) {
        return tr("%1: страница пришла не целиком, получено байт: %2 из %3")
            .arg(where, QString::number(m_received), QString::number(length.toULongLong()));
    }
    return QString();
}

void DownloadJob::finish(bool succeeded, const QString& errorText)
{
    if (m_done)
        return;
    m_done = true;

    DownloadResult result;
    result.succeeded = succeeded;
    result.errorText = errorText;
    result.tooLarge = m_tooLarge;
    result.notModified = m_notModified;
    if (QNetworkReply* reply = m_reply.data()) {
        readAnswer(result);
        reply->disconnect(this);
        m_reply = nullptr;
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    if (m_file && !succeeded)
        m_file->cancelWriting();
    // Closing the QSaveFile now removes its temporary file before anyone looks at the folder.
    m_file.reset();

    if (m_observer && m_started)
        m_observer->downloadStopped(succeeded || m_notModified);
    Q_EMIT finished(result);
    deleteLater();
}

// What the headers said, for whoever asks again later: the page's validators, or how long to wait.
void DownloadJob::readAnswer(DownloadResult& result) const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    result.httpStatus = status.toInt();
    if (result.succeeded) {
        result.validators.etag = m_reply->rawHeader("ETag");
        result.validators.lastModified = m_reply->rawHeader("Last-Modified");
    }
    if ((result.httpStatus == 429 || result.httpStatus == 503) && m_reply->hasRawHeader("Retry-After"))
        result.retryAfter = retryAfterDelay(m_reply->rawHeader("Retry-After"), QDateTime::currentDateTimeUtc());
}

DownloadJob* DownloadURL(QNetworkAccessManager& network, const QUrl& url, const QString& fileName,
                         const DownloadOptions& options, DownloadObserver* observer, DownloadDone done)
{
    auto* job = new DownloadJob(network, url, fileName, options, observer);
    QObject::connect(job, &DownloadJob::finished, job, [done = std::move(done)](const DownloadResult& result) {
        if (done)
            done(result);
    });
    job->start();
    return job;
}

} // namespace veltro
