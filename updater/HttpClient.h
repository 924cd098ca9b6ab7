#pragma once

#include "platform/core/Status.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace cw {
class AtomicWriter;
}

// The updater's HTTP client: a size request and a download that return when they are done while
// the event loop keeps running meanwhile, so timers fire and the window repaints and answers.
// Errors come back as readable messages: a refused connection, an HTTP status of 400 or more, a
// server that stops answering for longer than the timeout, a body shorter than its
// Content-Length. One request at a time.
class HttpClient final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit HttpClient(QObject* parent = nullptr);

    // Sends a HEAD request. `length` receives the response's Content-Length, or 0 without one.
    cw::Status head(const QUrl& url, qint64* length);
    // Sends a GET request and stores the body at `path`. The file is replaced only by a whole
    // body of a successful response; on any failure the file at `path` stays as it was.
    cw::Status download(const QUrl& url, const QString& path);

    // Ends the running request; its call returns an error.
    void cancel();
    bool isBusy() const { return !m_reply.isNull(); }
    // Body bytes received so far by the running or the last download.
    qint64 bytesReceived() const { return m_received; }
    // The HTTP status of the last response, or 0 when none arrived.
    int lastStatus() const { return m_status; }
    // How long the server may stay silent before a request gives up.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    cw::Status run(QNetworkReply* reply, cw::AtomicWriter* body);
    cw::Status outcome(QNetworkReply* reply, const cw::Status& written) const;

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    qint64 m_received = 0;
    int m_status = 0;
    int m_timeoutMs = kDefaultTimeoutMs;
    bool m_timedOut = false;
    bool m_cancelled = false;
};
