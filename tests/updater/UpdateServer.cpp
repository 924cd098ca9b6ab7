/*
 * Serves canned HTTP replies over loopback TCP for the tests. accept gives each new connection an
 * empty buffer in m_pending, read collects bytes until the header's blank line, and answer records
 * the request line, looks up the Reply for the path and writes the status, the head and the body
 * before closing. trickle spreads a body over timer ticks, and stop closes the listener and aborts
 * every connection still open.
 */
#include "tests/updater/UpdateServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Only three statuses have their own phrase; any other gets a generic word, and a client goes by
// the number.
QByteArray reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

UpdateServer::UpdateServer() {
    connect(&m_server, &QTcpServer::newConnection, this, &UpdateServer::accept);
}

UpdateServer::~UpdateServer() {
    stop();
}

bool UpdateServer::start() {
    // No port is given, so a free one is chosen; url() reads it back.
    return m_server.listen(QHostAddress::LocalHost);
}

void UpdateServer::stop() {
    m_server.close();
    // keys() hands back a copy, so the map can change while the sockets are aborted.
    for (QTcpSocket* socket : m_pending.keys())
        socket->abort();
}

QUrl UpdateServer::url(const QString& path) const {
    // The path is appended as given and should start with a slash; an empty path yields the bare
    // address whose port() the tests read.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void UpdateServer::setReply(const QString& path, const Reply& reply) {
    m_replies.insert(path, reply);
}

void UpdateServer::remove(const QString& path) {
    m_replies.remove(path);
}

void UpdateServer::accept() {
    // One newConnection signal can stand for several connections, so the queue is drained.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            // deleteLater because this runs inside the socket's own signal.
            socket->deleteLater();
        });
    }
}

void UpdateServer::read(QTcpSocket* socket) {
    // operator[] makes an empty buffer if the socket has none.
    QByteArray& request = m_pending[socket];
    request += socket->readAll();
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // From "GET /tallyo.exe HTTP/1.1" the first two words are the method and the path; the other
    // headers are discarded, and a line with fewer than two words gets no answer.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    request.clear();
    if (line.size() < 2)
        return;
    answer(socket, QString::fromLatin1(line[0]), QString::fromLatin1(line[1]));
}

void UpdateServer::answer(QTcpSocket* socket, const QString& method, const QString& path) {
    const QString request = method + QLatin1Char(' ') + path;
    m_requests << request;
    if (onRequest)
        onRequest(request);
    Reply reply = m_replies.value(path, Reply{"no such file", 404});
    // A silent path is still recorded, but the connection stays open until the client gives up or
    // stop aborts it.
    if (reply.silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    // The length is that of the full body even when cutAfter shortens what is sent: a 1000-byte
    // body cut after 500 announces 1000 and then closes after 500.
    if (reply.contentLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (method == u"HEAD") {
        socket->disconnectFromHost();
        return;
    }
    const QByteArray body = reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body;
    if (reply.trickleMs > 0) {
        // The piece size is a tenth plus one, so at most ten pieces: 95 bytes go as nine pieces of
        // 10 and one of 5.
        trickle(socket, body, int(body.size() / 10 + 1), reply.trickleMs);
        return;
    }
    socket->write(body);
    socket->disconnectFromHost();
}

void UpdateServer::trickle(QTcpSocket* socket, QByteArray body, int pieceSize, int intervalMs) {
    // The QPointer turns null once the socket is deleted after a disconnect, so a later tick does
    // not touch it.
    QPointer<QTcpSocket> alive(socket);
    socket->write(body.left(pieceSize));
    body.remove(0, pieceSize);
    if (body.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // The lambda carries the remaining bytes, and the timer's context is the server, so no tick
    // runs after the server is gone.
    QTimer::singleShot(intervalMs, this, [this, alive, body, pieceSize, intervalMs] {
        if (alive)
            trickle(alive, body, pieceSize, intervalMs);
    });
}
