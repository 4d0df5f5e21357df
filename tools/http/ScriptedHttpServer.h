#pragma once

#include "tools/http/ScriptedResponse.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace veltro::http {

// A bare HTTP/1.1 server on 127.0.0.1 that answers each request with the response scripted
// for its target ("/charts?position=13"), one request per connection. Raw sockets rather than
// QHttpServer, so it can also misbehave for the tests: cut a body short, stall, reset the
// connection, promise more than it sends, or never answer; the sample chart site serves its
// pages with it too. It listens on an ephemeral port from the start, so that tests never
// depend on a fixed one, and stops, closing every connection, when destroyed.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedHttpServer(QObject* parent = nullptr);
    ~ScriptedHttpServer() override;

    // Moves to `port` of 127.0.0.1 (0: any free port). False when it cannot listen there, the
    // port being taken say; then it listens nowhere and errorString() tells why.
    bool listen(quint16 port = 0);
    // Stops taking connections; those already open are still answered.
    void close() { m_server.close(); }
    bool isListening() const { return m_server.isListening(); }
    QString errorString() const { return m_server.errorString(); }
    quint16 port() const { return m_server.serverPort(); }
    // pathAndQuery starts with "/".
    QUrl url(const QString& pathAndQuery) const;

    void setResponse(const QByteArray& target, ScriptedResponse response);
    // For targets without a response of their own; a plain 404 unless set.
    void setDefaultResponse(ScriptedResponse response);

    // Request targets in the order they arrived.
    QList<QByteArray> requests() const { return m_requests; }
    // The value of a header of request `index` (in arrival order), as sent; empty when it
    // was not sent. Names match without regard to case.
    QByteArray requestHeader(qsizetype index, const QByteArray& name) const;

Q_SIGNALS:
    void requestReceived(const QByteArray& target);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void reply(QTcpSocket* socket, const ScriptedResponse& response);
    void sendNextPiece(QTcpSocket* socket);
    void reset(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, ScriptedResponse> m_responses;
    ScriptedResponse m_defaultResponse;
    QHash<QTcpSocket*, QByteArray> m_pending; // request bytes read so far, until the header ends
    QList<QByteArray> m_requests;
    QList<QByteArray> m_requestHeads; // each request's header lines, after its request line

    struct Outgoing
    {
        QByteArray data;
        qsizetype sent = 0;
        qsizetype pieceSize = 0;
        bool closeAfter = true;
        bool resetAfter = false;
    };
    QHash<QTcpSocket*, Outgoing> m_outgoing; // replies sent piece by piece
};

} // namespace veltro::http
