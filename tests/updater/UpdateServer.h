#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the updater's tests, running on the test's own event loop
// (which the updater keeps running while it waits). Each path answers as its Reply says; other
// paths answer 404.
class UpdateServer final : public QObject {
    Q_OBJECT
public:
    struct Reply {
        QByteArray body;
        int status = 200;
        bool contentLength = true; // without it the end of the body is the end of the connection
        qint64 cutAfter = -1;      // close the connection after this many body bytes
        int trickleMs = 0;         // send the body in ten pieces, one every this many milliseconds
        bool silent = false;       // never answer
    };

    UpdateServer();
    ~UpdateServer() override;

    bool start();
    void stop();
    QUrl url(const QString& path) const;
    void setReply(const QString& path, const Reply& reply);
    void remove(const QString& path);

    // "HEAD /tallyo.exe", "GET /tallyo.exe.sig", ... in the order they came.
    QStringList requests() const { return m_requests; }
    int count(const QString& request) const { return int(m_requests.count(request)); }
    // Called as each request arrives, with its line as in requests().
    std::function<void(const QString&)> onRequest;

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& method, const QString& path);
    void trickle(QTcpSocket* socket, QByteArray body, int pieceSize, int intervalMs);

    QTcpServer m_server;
    QHash<QString, Reply> m_replies;
    QStringList m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
