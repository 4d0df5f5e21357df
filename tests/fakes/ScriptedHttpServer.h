#pragma once

#include "fakes/ScriptedResponse.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace veltro::test {

// A bare HTTP/1.1 server on 127.0.0.1 and an ephemeral port that answers each request with
// the response scripted for its target ("/charts?position=13"), one request per connection.
// Raw sockets rather than QHttpServer, so it can also misbehave: cut a body short, stall, or
// never answer. It stops, closing every connection, when destroyed.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedHttpServer(QObject* parent = nullptr);
    ~ScriptedHttpServer() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // pathAndQuery starts with "/".
    QUrl url(const QString& pathAndQuery) const;

    void setResponse(const QByteArray& target, ScriptedResponse response);
    // For targets without a response of their own; a plain 404 unless set.
    void setDefaultResponse(ScriptedResponse response);

    // Request targets in the order they arrived.
    QList<QByteArray> requests() const { return m_requests; }

Q_SIGNALS:
    void requestReceived(const QByteArray& target);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void reply(QTcpSocket* socket, const ScriptedResponse& response);
    void sendNextPiece(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, ScriptedResponse> m_responses;
    ScriptedResponse m_defaultResponse;
    QHash<QTcpSocket*, QByteArray> m_pending; // request bytes read so far, until the header ends
    QList<QByteArray> m_requests;

    struct Outgoing
    {
        QByteArray data;
        qsizetype sent = 0;
        qsizetype pieceSize = 0;
        bool closeAfter = true;
    };
    QHash<QTcpSocket*, Outgoing> m_outgoing; // replies sent piece by piece
};

} // namespace veltro::test
