/*
 * A QTcpServer on localhost whose newConnection handler wires each socket to answer(). answer()
 * buffers bytes per socket until a blank line ends the headers. It then records the path, writes a
 * 200 or 404 reply with a Content-Length, and closes the connection. serve() fills the path table,
 * url() builds addresses from the port the listener got, and requested() lists paths in arrival
 * order.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace cw::test {

// A web server on the loopback address for the pages of one test: it answers GET requests for
// the paths it was given (404 for others) and counts every request, over HTTP/1.0.
class PageServer {
public:
    PageServer() {
        // No port is given, so the listener takes a free one, and url() reads it back through
        // serverPort().
        m_listener.listen(QHostAddress::LocalHost);
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                // A socket is deleted once it disconnects, which also removes its readyRead
                // connection, since the socket is that connection's context.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return m_listener.isListening(); }
    void serve(const QString& path, const QByteArray& type, const QByteArray& body) {
        m_pages.insert(path, {type, body});
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_listener.serverPort()).arg(path));
    }
    QStringList requested() const { return m_requested; }

private:
    struct Page {
        QByteArray type;
        QByteArray body;
    };

    void answer(QTcpSocket* socket) {
        m_pending[socket] += socket->readAll();
        const QByteArray& request = m_pending[socket];
        if (!request.contains("\r\n\r\n"))
            return;
        // Example: "GET /a.html?x=1 HTTP/1.0" splits on spaces to "/a.html?x=1", and the query is
        // cut off at '?', giving "/a.html".
        const QString path = QString::fromLatin1(request.split(' ').value(1)).section(QLatin1Char('?'), 0, 0);
        m_pending.remove(socket);
        m_requested.append(path);
        const auto page = m_pages.constFind(path);
        if (page == m_pages.constEnd())
            socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        else
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: " + page->type + "\r\nContent-Length: " +
                          QByteArray::number(page->body.size()) + "\r\n\r\n" + page->body);
        socket->disconnectFromHost();
    }

    QTcpServer m_listener;
    QHash<QString, Page> m_pages;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QStringList m_requested;
};

} // namespace cw::test
