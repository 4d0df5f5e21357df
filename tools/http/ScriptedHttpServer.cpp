/*
 * Serves prepared HTTP responses on the loopback address, including broken ones: cut short,
 * stalled, sent in pieces or reset. A socket sits in m_pending while its request head is gathered,
 * then reply() builds the whole answer and puts it into m_outgoing. From there bytesWritten drives
 * sendNextPiece() until the data is out and the connection ends as the response asks. Everything
 * runs on signals and timers, so the thread needs a running event loop.
 */
#include "tools/http/ScriptedHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

#include <utility>

namespace veltro::http {

namespace {

// Used when a response has no reason of its own; an unlisted status such as 418 goes out as "418
// Status".
QByteArray usualReason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Sizes are in hexadecimal: "hello" in steps of 2 becomes chunks of 2, 2 and 1, and a chunk of 26
// bytes is headed "1a". A chunkSize of 0 or less sends one chunk. Without `complete` the closing
// zero chunk is left out, which tells the client that the body was cut.
QByteArray chunkedPayload(const QByteArray& sent, qsizetype chunkSize, bool complete)
{
    QByteArray out;
    const qsizetype step = chunkSize > 0 ? chunkSize : qMax<qsizetype>(sent.size(), 1);
    for (qsizetype at = 0; at < sent.size(); at += step) {
        const QByteArray chunk = sent.mid(at, step);
        out += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    if (complete)
        out += "0\r\n\r\n";
    return out;
}

} // namespace

ScriptedHttpServer::ScriptedHttpServer(QObject* parent) : QObject(parent)
{
    m_defaultResponse = ScriptedResponse::withStatus(404, "not here");
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
    listen();
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    m_server.close();
    // The sockets are the QTcpServer's children; end them while this object's members still
    // exist, since closing a socket signals back into it.
    const QList<QTcpSocket*> sockets = m_server.findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        // The lambdas were connected with this object as context, so this cuts them too. Otherwise
        // abort() would run the disconnected handler on a socket about to be deleted here.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool ScriptedHttpServer::listen(quint16 port)
{
    // A QTcpServer that is already listening refuses to listen again, so the old port is given up
    // first.
    m_server.close();
    return m_server.listen(QHostAddress::LocalHost, port);
}

// The path follows the port directly and so has to begin with "/". The URL holds for the current
// port only.
QUrl ScriptedHttpServer::url(const QString& pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(port()), pathAndQuery));
}

// The target is compared byte for byte with the one on the request line, query included: "/a" and
// "/a?x=1" are two entries.
void ScriptedHttpServer::setResponse(const QByteArray& target, ScriptedResponse response)
{
    m_responses.insert(target, std::move(response));
}

void ScriptedHttpServer::setDefaultResponse(ScriptedResponse response)
{
    m_defaultResponse = std::move(response);
}

void ScriptedHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The entry, though empty, marks the socket as not yet answered; onReadyRead() relies on
        // it.
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            m_outgoing.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::onReadyRead(QTcpSocket* socket)
{
    auto pending = m_pending.find(socket);
    if (pending == m_pending.end()) {
        socket->readAll(); // already answered; one request per connection
        return;
    }
    pending->append(socket->readAll());
    const qsizetype headerEnd = pending->indexOf("\r\n\r\n");
    // The head may arrive in several reads; what has come so far stays in m_pending until the
    // blank line.
    if (headerEnd < 0)
        return;

    const QByteArray requestLine = pending->left(pending->indexOf("\r\n"));
    // For "GET /a HTTP/1.1" this skips the 15 characters and their CR LF and stops before the
    // blank line. One head and one target are appended per request, so both lists share an index.
    m_requestHeads.append(pending->mid(requestLine.size() + 2, headerEnd - requestLine.size() - 2));
    // Erased only after the last use of the iterator. Any body bytes already read go with it.
    m_pending.erase(pending);
    const QList<QByteArray> parts = requestLine.split(' ');
    const QByteArray target = parts.size() >= 2 ? parts.at(1) : QByteArray();
    m_requests.append(target);
    // Emitted before the response is looked up, so a directly connected slot can still set the
    // answer to this very request.
    Q_EMIT requestReceived(target);
    reply(socket, m_responses.value(target, m_defaultResponse));
}

// The first header of that name wins, in any case. Trimming also removes the CR that splitting at
// LF leaves. An unknown index or name gives an empty result.
QByteArray ScriptedHttpServer::requestHeader(qsizetype index, const QByteArray& name) const
{
    const QList<QByteArray> lines = m_requestHeads.value(index).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void ScriptedHttpServer::reply(QTcpSocket* socket, const ScriptedResponse& response)
{
    // With neither an answer nor a reset, the connection stays open in silence until the client
    // leaves.
    if (!response.answer) {
        if (response.resetConnection)
            reset(socket);
        return;
    }

    const QByteArray& body = response.body;
    const qsizetype sentSize = response.bodyBytesSent < 0 ? body.size() : qMin(response.bodyBytesSent, body.size());
    const QByteArray sent = body.left(sentSize);
    const bool complete = sentSize == body.size();

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      (response.reason.isEmpty() ? usualReason(response.status) : response.reason) + "\r\n";
    // The length announced by default is that of the full body, even if less is sent: 4 of 10
    // bytes still announce 10, so the client can see the loss.
    if (response.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (response.status != 304)
        head += "Content-Length: " +
                QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";

    Outgoing outgoing;
    outgoing.data = head + (response.chunked ? chunkedPayload(sent, response.chunkSize, complete) : sent);
    // Pieces are cut from head and body together, so a small size splits the headers as well.
    outgoing.pieceSize = response.pieceSize > 0 ? response.pieceSize : outgoing.data.size();
    outgoing.closeAfter = !response.stallAfterSending;
    outgoing.resetAfter = response.resetConnection;
    m_outgoing.insert(socket, outgoing);
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        // The signal may come for part of a write; only an emptied buffer moves things on.
        if (socket->bytesToWrite() != 0)
            return;
        const auto outgoing = m_outgoing.constFind(socket);
        if (outgoing == m_outgoing.cend() || outgoing->sent == outgoing->data.size()) {
            sendNextPiece(socket);
            return;
        }
        // More pieces follow: the client, on the same event loop, reads each before the next is
        // sent. Windows would otherwise hand it many pieces at once.
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this, socket = QPointer<QTcpSocket>(socket)] {
            if (socket)
                sendNextPiece(socket);
        });
    });
    sendNextPiece(socket);
}

// Each call either writes one piece or, with nothing left, ends the exchange: 10 bytes in pieces
// of 4 take three writes and a fourth call to finish.
void ScriptedHttpServer::sendNextPiece(QTcpSocket* socket)
{
    auto outgoing = m_outgoing.find(socket);
    if (outgoing == m_outgoing.end())
        return;
    if (outgoing->sent < outgoing->data.size()) {
        const QByteArray piece = outgoing->data.mid(outgoing->sent, outgoing->pieceSize);
        outgoing->sent += piece.size();
        socket->write(piece);
        return;
    }
    const bool closeAfter = outgoing->closeAfter;
    const bool resetAfter = outgoing->resetAfter;
    // The flags are copied and the entry erased first, because reset() can run the disconnected
    // handler, which removes this socket's entry itself. A reset takes precedence over stalling; a
    // stalled connection is left open.
    m_outgoing.erase(outgoing);
    if (resetAfter)
        reset(socket);
    else if (closeAfter)
        socket->disconnectFromHost();
}

// A linger time of zero makes closing the socket send a reset rather than the orderly end, so
// that the client sees "connection reset by peer", as when a server or a proxy drops it.
void ScriptedHttpServer::reset(QTcpSocket* socket)
{
#ifdef Q_OS_UNIX
    const linger abortive{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
#endif
    // The linger option has to be set before this, while the descriptor is still open.
    socket->abort();
}

} // namespace veltro::http
