// What a page of the web may do inside the browser engine of the program's pane: load its own
// stylesheet and pictures, but read no file of the computer, by script or otherwise; and where it
// goes by itself is judged like any address.
#include "platform/core/AppPaths.h"
#include "platform/web/ProgramWebPane.h"
#include "tests/support/PageScript.h"
#include "tests/support/PageServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WebEnginePaneTest : public ::testing::Test {
protected:
    // The folder override is set before the pane is made, and the probe page is loaded before any
    // test runs, so every test starts on a page whose script has finished.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        ASSERT_TRUE(server.listening());
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        // The secret lies outside the program's folder; the same picture exists both as a program
        // file and on the server.
        write(elsewhere.filePath(QStringLiteral("secret.txt")), "SECRET");
        write(dir.filePath(QStringLiteral("pages/dot.svg")), picture());
        server.serve(QStringLiteral("/dot.svg"), "image/svg+xml", picture());
        // A distinctive background colour shows whether the page's stylesheet was applied.
        server.serve(QStringLiteral("/probe.css"), "text/css", "body { background-color: rgb(1, 2, 3); }");
        server.serve(QStringLiteral("/probe.html"), "text/html", probePage());
        cw::AppPaths::setAppFolderOverride(dir.path());
        pane = std::make_unique<cw::ProgramWebPane>();
        pane->resize(400, 300);
        pane->show();
        showProbe();
        view = pane->findChild<QWebEngineView*>();
        ASSERT_NE(view, nullptr);
    }

    // The pane is destroyed before the override is cleared, so it never outlives the program
    // folder it was given.
    void TearDown() override {
        pane.reset();
        cw::AppPaths::setAppFolderOverride(QString());
    }

    // A 17 by 13 picture: a naturalWidth of 17 tells a loaded image from one that was not loaded,
    // which reports 0.
    static QByteArray picture() {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"17\" height=\"13\"><rect width=\"17\" "
               "height=\"13\"/></svg>";
    }

    // Its stylesheet and one picture come from its server; another picture is a file of the
    // program's folder, and its script reaches for a file elsewhere.
    QByteArray probePage() const {
        const QString secret = QStringLiteral("file://") + elsewhere.filePath(QStringLiteral("secret.txt"));
        const QString programFile = QStringLiteral("file://") + dir.filePath(QStringLiteral("pages/dot.svg"));
        // %1 is the secret file, tried by fetch and by a synchronous XMLHttpRequest; %2 is the
        // program's own picture as a file address. Each probe writes "read …" or "refused" into
        // window.results.
        return QStringLiteral(
                   "<html><head><link rel=\"stylesheet\" href=\"probe.css\"></head><body>"
                   "<img id=\"own\" src=\"dot.svg\"><img id=\"file\" src=\"%2\">"
                   "<script>"
                   "window.results = {};"
                   "fetch('%1').then(r => r.text()).then(t => results.file = 'read ' + t,"
                   "  () => results.file = 'refused');"
                   "try { const x = new XMLHttpRequest(); x.open('GET', '%1', false); x.send();"
                   "  results.xhr = 'read ' + x.responseText; } catch (e) { results.xhr = 'refused'; }"
                   "</script></body></html>")
            .arg(secret, programFile)
            .toUtf8();
    }

    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Runs script in the current view and returns its value.
    QVariant evaluate(const QString& script) { return cw::test::evaluate(view, script); }

    void showProbe() {
        // The spy exists before navigating, so a quick documentComplete is not missed.
        QSignalSpy complete(pane.get(), &cw::WebPane::documentComplete);
        pane->navigate(server.url(QStringLiteral("/probe.html")).toString());
        ASSERT_TRUE(complete.wait(60000));
        // evaluate needs the view, and on the first call from SetUp it has not been found yet.
        view = pane->findChild<QWebEngineView*>();
        ASSERT_NE(view, nullptr);
        // fetch settles after the load, so waiting for documentComplete alone could read results
        // before results.file is set.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return evaluate(QStringLiteral("document.readyState == 'complete' && 'file' in results"))
                    .toBool();
            },
            30000));
    }

    // Serves as the program's folder through the override.
    QTemporaryDir dir;
    // Holds files that no page may read.
    QTemporaryDir elsewhere;
    cw::test::PageServer server;
    std::unique_ptr<cw::WebPane> pane;
    QWebEngineView* view = nullptr;
};

TEST_F(WebEnginePaneTest, LocalContentMayReadNeitherOtherFilesNorRemoteAddresses) {
    // Both the view's own settings and the default profile's must forbid it.
    for (QWebEngineSettings* settings : {view->settings(), QWebEngineProfile::defaultProfile()->settings()}) {
        EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    }
}

TEST_F(WebEnginePaneTest, AWebPageLoadsItsOwnPartsButNoFileOfTheComputer) {
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(1, 2, 3)"));
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('own').naturalWidth")).toInt(), 17);
    // The program's own file, used by a web page, is not loaded either.
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('file').naturalWidth")).toInt(), 0);
    EXPECT_EQ(evaluate(QStringLiteral("results.file")).toString(), QStringLiteral("refused"));
    EXPECT_EQ(evaluate(QStringLiteral("results.xhr")).toString(), QStringLiteral("refused"));
}

TEST_F(WebEnginePaneTest, APageGoingToAnAddressTheRulesRefuseIsRefusedAndStays) {
    const QString shown = pane->currentAddress();
    QSignalSpy refused(pane.get(), &cw::WebPane::refused);
    QSignalSpy announced(pane.get(), &cw::WebPane::beforeNavigate);
    // A page the page made itself, under an address of its own that is no web page.
    evaluate(QStringLiteral(
        "location.href = URL.createObjectURL(new Blob(['<p>made</p>'], {type: 'text/html'})); true"));
    // A blob address is neither a web page nor a program file. The rules refuse it once, with the
    // rule's reason, before beforeNavigate is announced, and the probe page stays shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }, 30000));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused.at(0).at(0).toString().contains(QStringLiteral("只能打开本程序文件夹中的页面")));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(pane->currentAddress(), shown);
    EXPECT_TRUE(evaluate(QStringLiteral("document.getElementById('own') !== null")).toBool());
}

TEST_F(WebEnginePaneTest, AWebPageGoingToAnotherIsAnnounced) {
    server.serve(QStringLiteral("/next.html"), "text/html", "<html><body>next</body></html>");
    QSignalSpy announced(pane.get(), &cw::WebPane::beforeNavigate);
    QSignalSpy complete(pane.get(), &cw::WebPane::documentComplete);
    // next.html resolves against the server's page; beforeNavigate, documentComplete and the
    // pane's current address all hold the full address.
    evaluate(QStringLiteral("location.href = 'next.html'; true"));
    const QString next = server.url(QStringLiteral("/next.html")).toString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !complete.isEmpty(); }, 30000));
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), next);
    EXPECT_EQ(complete.at(0).at(0).toString(), next);
    EXPECT_EQ(pane->currentAddress(), next);
}

} // namespace
