#include "updater/HttpClient.h"

#include "platform/core/AtomicFile.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

QString serverOf(const QUrl& url) {
    return url.host() + QLatin1Char(':') + QString::number(url.port(url.scheme() == u"https" ? 443 : 80));
}

} // namespace

HttpClient::HttpClient(QObject* parent) : QObject(parent) {
    // The updater talks to its update server directly, as it always has.
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

cw::Status HttpClient::head(const QUrl& url, qint64* length) {
    *length = 0;
    QNetworkReply* reply = m_manager.head(QNetworkRequest(url));
    const cw::Status s = run(reply, nullptr);
    if (s) {
        const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
        *length = header.isValid() ? header.toLongLong() : 0;
    }
    reply->deleteLater();
    return s;
}

cw::Status HttpClient::download(const QUrl& url, const QString& path) {
    m_received = 0;
    // The body goes into a temporary file beside `path` that takes its name only when complete.
    cw::AtomicWriter body(path);
    if (cw::Status s = body.open(); !s)
        return s;
    QNetworkReply* reply = m_manager.get(QNetworkRequest(url));
    cw::Status s = run(reply, &body);
    reply->deleteLater();
    if (s)
        s = body.commit();
    return s;
}

void HttpClient::cancel() {
    if (m_reply) {
        m_cancelled = true;
        m_reply->abort();
    }
}

// Runs a nested event loop until the reply has finished: the caller sees one blocking call, the
// person a window that keeps working. A server that stays silent for the timeout is given up on;
// the timer restarts with every piece of data, so a slow but steady download is not cut off.
cw::Status HttpClient::run(QNetworkReply* reply, cw::AtomicWriter* body) {
    m_reply = reply;
    m_status = 0;
    m_timedOut = false;
    m_cancelled = false;
    cw::Status written = cw::Status::ok();

    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(m_timeoutMs);
    connect(&silence, &QTimer::timeout, this, [this, reply] {
        m_timedOut = true;
        reply->abort();
    });
    const QMetaObject::Connection reading = connect(reply, &QNetworkReply::readyRead, this, [&] {
        silence.start();
        const QByteArray chunk = reply->readAll();
        if (!body || !written)
            return;
        // An error page is not the program: only a successful response's body is kept.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300)
            return;
        m_received += chunk.size();
        written = body->write(chunk);
        if (!written)
            reply->abort();
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start();
    if (!reply->isFinished())
        loop.exec();
    // The loop also ends when the application quits; the request goes with it.
    if (!reply->isFinished()) {
        m_cancelled = true;
        reply->abort();
    }
    silence.stop();
    disconnect(reading);
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_reply = nullptr;
    return outcome(reply, written);
}

cw::Status HttpClient::outcome(QNetworkReply* reply, const cw::Status& written) const {
    if (!written)
        return written;
    if (m_status >= 400) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return cw::Status::error(
            QStringLiteral("服务器返回错误：HTTP %1 %2").arg(m_status).arg(reason).trimmed());
    }
    const QUrl url = reply->url();
    if (m_timedOut)
        return cw::Status::error(QStringLiteral("连接服务器 %1 超时").arg(serverOf(url)));
    if (m_cancelled)
        return cw::Status::error(QStringLiteral("下载已取消"));
    // A server that closes the connection early may still look like a finished response.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->operation() == QNetworkAccessManager::GetOperation && length.isValid() &&
        m_received < length.toLongLong())
        return cw::Status::error(QStringLiteral("下载的文件不完整：收到 %1 字节，应为 %2 字节")
                                     .arg(m_received)
                                     .arg(length.toLongLong()));
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return cw::Status::ok();
    case QNetworkReply::ConnectionRefusedError:
        return cw::Status::error(QStringLiteral("无法连接到服务器 %1：连接被拒绝").arg(serverOf(url)));
    case QNetworkReply::HostNotFoundError:
        return cw::Status::error(QStringLiteral("找不到服务器 %1").arg(url.host()));
    case QNetworkReply::TimeoutError:
        return cw::Status::error(QStringLiteral("连接服务器 %1 超时").arg(serverOf(url)));
    case QNetworkReply::RemoteHostClosedError:
        return cw::Status::error(QStringLiteral("服务器 %1 中断了连接").arg(serverOf(url)));
    default:
        return cw::Status::error(reply->errorString());
    }
}
