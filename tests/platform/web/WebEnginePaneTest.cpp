// What a page of the program's folder may do inside the browser engine: load its own stylesheet
// and pictures, but read no other file and reach no other address, by script or otherwise.
#include "platform/web/WebEnginePane.h"
#include "platform/core/AppPaths.h"
#include "tests/support/PageScript.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WebEnginePaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        QObject::connect(&listener, &QTcpServer::newConnection, [this] {
            ++connections;
            QTcpSocket* socket = listener.nextPendingConnection();
            socket->abort();
            socket->deleteLater();
        });
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        write(elsewhere.filePath(QStringLiteral("secret.txt")), "SECRET");
        write(elsewhere.filePath(QStringLiteral("secret.html")), "<html><body>secret</body></html>");
        write(elsewhere.filePath(QStringLiteral("dot.svg")), picture());
        write(dir.filePath(QStringLiteral("pages/dot.svg")), picture());
        write(dir.filePath(QStringLiteral("pages/probe.css")), "body { background-color: rgb(1, 2, 3); }");
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("dot.svg")),
                                dir.filePath(QStringLiteral("pages/out.svg"))));
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret.html")),
                                dir.filePath(QStringLiteral("pages/out.html"))));
        write(dir.filePath(QStringLiteral("pages/probe.html")), probePage());
        cw::AppPaths::setAppFolderOverride(dir.path());
        pane = std::make_unique<cw::WebEnginePane>();
        pane->resize(400, 300);
        pane->show();
        view = pane->findChild<QWebEngineView*>();
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override {
        pane.reset();
        cw::AppPaths::setAppFolderOverride(QString());
    }

    static QByteArray picture() {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"17\" height=\"13\"><rect width=\"17\" "
               "height=\"13\"/></svg>";
    }

    // Its stylesheet and one picture are its own; a picture behind a link leads out of the folder,
    // another is on the web, and its script reaches for a file elsewhere and for the web.
    QByteArray probePage() const {
        const QString secret = QStringLiteral("file://") + elsewhere.filePath(QStringLiteral("secret.txt"));
        const QString web = QStringLiteral("http://127.0.0.1:%1/").arg(listener.serverPort());
        return QStringLiteral(
                   "<html><head><link rel=\"stylesheet\" href=\"probe.css\"></head><body>"
                   "<img id=\"own\" src=\"dot.svg\"><img id=\"out\" src=\"out.svg\"><img src=\"%2dot.svg\">"
                   "<script>"
                   "window.results = {};"
                   "function settle(name, text) {"
                   "  text.then(t => results[name] = 'read ' + t, () => results[name] = 'refused'); }"
                   "settle('file', fetch('%1').then(r => r.text()));"
                   "settle('web', fetch('%2data', {mode: 'no-cors'}).then(r => r.text()));"
                   "try { const x = new XMLHttpRequest(); x.open('GET', '%1', false); x.send();"
                   "  results.xhr = 'read ' + x.responseText; } catch (e) { results.xhr = 'refused'; }"
                   "</script></body></html>")
            .arg(secret, web)
            .toUtf8();
    }

    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QVariant evaluate(const QString& script) { return cw::test::evaluate(view, script); }

    void showProbe() {
        QSignalSpy complete(pane.get(), &cw::WebPane::documentComplete);
        pane->navigate(QStringLiteral("file://") + dir.filePath(QStringLiteral("pages/probe.html")));
        ASSERT_TRUE(complete.wait(60000));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return evaluate(QStringLiteral("document.readyState == 'complete' && 'file' in results && "
                                               "'web' in results"))
                    .toBool();
            },
            30000));
    }

    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QTcpServer listener;
    int connections = 0;
    std::unique_ptr<cw::WebPane> pane;
    QWebEngineView* view = nullptr;
};

TEST_F(WebEnginePaneTest, LocalPagesMayReadNeitherOtherFilesNorRemoteAddresses) {
    for (QWebEngineSettings* settings : {view->settings(), QWebEngineProfile::defaultProfile()->settings()}) {
        EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    }
}

TEST_F(WebEnginePaneTest, AProgramPageLoadsItsOwnPartsButNothingElsewhere) {
    showProbe();
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(1, 2, 3)"));
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('own').naturalWidth")).toInt(), 17);
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('out').naturalWidth")).toInt(), 0);
    EXPECT_EQ(evaluate(QStringLiteral("results.file")).toString(), QStringLiteral("refused"));
    EXPECT_EQ(evaluate(QStringLiteral("results.xhr")).toString(), QStringLiteral("refused"));
    EXPECT_EQ(evaluate(QStringLiteral("results.web")).toString(), QStringLiteral("refused"));
    EXPECT_EQ(connections, 0) << "the page reached the listening address";
}

TEST_F(WebEnginePaneTest, APageGoingOutOfTheFolderByItselfIsRefusedAndStays) {
    showProbe();
    const QString shown = pane->currentAddress();
    QSignalSpy refused(pane.get(), &cw::WebPane::refused);
    QSignalSpy announced(pane.get(), &cw::WebPane::beforeNavigate);
    evaluate(QStringLiteral("location.href = 'out.html'; true"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }, 30000));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused.at(0).at(0).toString().contains(QStringLiteral("本地页面只能来自本程序的文件夹")));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(pane->currentAddress(), shown);
    EXPECT_TRUE(evaluate(QStringLiteral("document.getElementById('own') !== null")).toBool());
}

} // namespace
