#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace veltro::http {

// What ScriptedHttpServer sends back for one request, including ways of misbehaving.
struct ScriptedResponse
{
    int status = 200;
    QByteArray reason;                            // empty: the usual phrase for the status
    QList<QPair<QByteArray, QByteArray>> headers; // beside Content-Length/Transfer-Encoding and Connection
    QByteArray body;
    bool chunked = false;           // Transfer-Encoding: chunked instead of Content-Length
    qsizetype chunkSize = 0;        // size of each chunk when chunked; 0: one chunk
    qsizetype bodyBytesSent = -1;   // bytes of body actually sent, -1: all; the headers still promise all
    qsizetype pieceSize = 0;        // write what follows the headers in pieces of this size, each once
                                    // the previous one has gone out, so the client sees it arrive bit by bit
    bool answer = true;             // false: read the request and never reply
    bool stallAfterSending = false; // keep the connection open and silent instead of closing it
    bool resetConnection = false;   // end with a reset (RST) instead of closing, once what is sent
                                    // has gone out; with answer false, as soon as the request is read
    qint64 announcedLength = -1;    // Content-Length to promise instead of the body's size, -1: the size

    static ScriptedResponse ok(QByteArray body, QByteArray contentType = "text/html; charset=utf-8");
    static ScriptedResponse withStatus(int status, QByteArray body = {});
    static ScriptedResponse redirect(int status, QByteArray location);
    static ScriptedResponse silence();
    static ScriptedResponse connectionReset();
};

} // namespace veltro::http
