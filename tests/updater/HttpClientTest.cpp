/*
 * Tests HttpClient against the fixture's UpdateServer, which each test sets up with replies per
 * path. SetUp writes "old" into the target file first. Each download test can then check that the
 * file holds the whole body on success, or is unchanged on failure. It also checks that no other
 * file, hidden ones included, is left in the folder.
 */
#include "updater/HttpClient.h"

#include "tests/updater/UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.start());
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString target() const { return dir.filePath(QStringLiteral("file")); }
    QByteArray targetBytes() const {
        QFile file(target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot is
    // also caught.
    QStringList filesLeft() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    UpdateServer server;
    HttpClient client;
};

// Byte i is i*7 truncated to char, e.g. 0, 7, 14 and then 259 wrapping to 3 at i=37, so the bytes
// vary along the body.
QByteArray bytes(int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7);
    return b;
}

TEST_F(HttpClientTest, SizeIsTheContentLengthOrZeroWithoutOne) {
    server.setReply(QStringLiteral("/with"), {bytes(12345)});
    UpdateServer::Reply without{bytes(500)};
    without.contentLength = false;
    server.setReply(QStringLiteral("/without"), without);

    // Starting at -1 shows that head() wrote the length. A reply without Content-Length yields 0,
    // and each request is recorded as its method plus path.
    qint64 length = -1;
    ASSERT_TRUE(client.head(server.url(QStringLiteral("/with")), &length));
    EXPECT_EQ(length, 12345);
    ASSERT_TRUE(client.head(server.url(QStringLiteral("/without")), &length));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(server.requests(),
              (QStringList{QStringLiteral("HEAD /with"), QStringLiteral("HEAD /without")}));
}

TEST_F(HttpClientTest, DownloadReplacesTheFileWithTheWholeBody) {
    const QByteArray body = bytes(300000);
    server.setReply(QStringLiteral("/f"), {body});
    ASSERT_TRUE(client.download(server.url(QStringLiteral("/f")), target()));
    EXPECT_EQ(targetBytes(), body);
    EXPECT_EQ(client.bytesReceived(), body.size());
    EXPECT_EQ(client.lastStatus(), 200);
    // Only the target remains, so the download left no temporary file beside it.
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("file")});
}

// Every failure says what went wrong and leaves the file as it was, with no temporary file.
TEST_F(HttpClientTest, FailuresAreReadableAndLeaveTheFileAsItWas) {
    // Listening and closing at once yields a local port with no listener behind it, for the
    // refused-connection case.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();

    UpdateServer::Reply missing{"gone", 404};
    UpdateServer::Reply failing{"oops", 500};
    UpdateServer::Reply silent;
    silent.silent = true;
    UpdateServer::Reply truncated{bytes(100000)};
    // The server stops after 40000 of 100000 bytes, which gives the incomplete-download message
    // with both counts.
    truncated.cutAfter = 40000;
    server.setReply(QStringLiteral("/missing"), missing);
    server.setReply(QStringLiteral("/failing"), failing);
    server.setReply(QStringLiteral("/silent"), silent);
    server.setReply(QStringLiteral("/truncated"), truncated);
    // A 500 ms timeout ends the silent case after half a second.
    client.setTimeout(500);

    const struct {
        QUrl url;
        QString message;
    } cases[] = {
        {QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(closedPort)),
         QStringLiteral("无法连接到服务器 127.0.0.1:%1：连接被拒绝").arg(closedPort)},
        {server.url(QStringLiteral("/missing")), QStringLiteral("服务器返回错误：HTTP 404 Not Found")},
        {server.url(QStringLiteral("/failing")),
         QStringLiteral("服务器返回错误：HTTP 500 Internal Server Error")},
        {server.url(QStringLiteral("/silent")),
         QStringLiteral("连接服务器 127.0.0.1:%1 超时").arg(server.url(QString()).port())},
        {server.url(QStringLiteral("/truncated")),
         QStringLiteral("下载的文件不完整：收到 40000 字节，应为 100000 字节")},
    };
    // Each case pairs a URL with the exact message download() must return. After every case the
    // file still reads "old", no other file is left, and the client is no longer busy.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        const cw::Status s = client.download(c.url, target());
        EXPECT_FALSE(s);
        EXPECT_EQ(s.message(), c.message);
        EXPECT_EQ(targetBytes(), QByteArray("old"));
        EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("file")});
        EXPECT_FALSE(client.isBusy());
    }
    // The last case, the truncated body, arrived with status 200, so lastStatus keeps that status
    // even though the download failed.
    EXPECT_EQ(client.lastStatus(), 200);

    qint64 length = -1;
    // head() on a 404 returns the same message as download() and sets the length to 0.
    const cw::Status s = client.head(server.url(QStringLiteral("/missing")), &length);
    EXPECT_EQ(s.message(), QStringLiteral("服务器返回错误：HTTP 404 Not Found"));
    EXPECT_EQ(length, 0);
}

} // namespace
