#include "platform/core/AppPaths.h"
#include "platform/web/LocalPageView.h"
#include "platform/web/PlainWebPane.h"
#include "platform/web/ProgramWebPane.h"
#include "tests/support/PageServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A pane over a program folder (`dir`) with one page, and a folder elsewhere that a link inside
// the program's folder leads to.
class PaneFixture : public ::testing::Test {
protected:
    void makePane(const QByteArray& kind) {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        write(dir.filePath(QStringLiteral("pages/a.html")),
              "<html><body><p>first</p><p id=\"end\">end</p></body></html>");
        write(elsewhere.filePath(QStringLiteral("secret.html")), "<html><body>secret</body></html>");
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret.html")),
                                dir.filePath(QStringLiteral("pages/out.html"))));
        cw::AppPaths::setAppFolderOverride(dir.path());
        if (kind == "program")
            pane = std::make_unique<cw::ProgramWebPane>();
        else
            pane = std::make_unique<cw::PlainWebPane>();
        pane->resize(400, 300);
        pane->show();
    }

    void TearDown() override {
        pane.reset();
        cw::AppPaths::setAppFolderOverride(QString());
    }

    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The address as stored in the database: the folder, then a relative path with backslashes.
    QString stored(const QString& relative) const {
        return QStringLiteral("file://") + dir.path() + QLatin1Char('/') +
               QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    QString loaded(const QString& relative) const {
        return QStringLiteral("file://") + dir.path() + QLatin1Char('/') + relative;
    }

    // Records the pane's announcements and refusals, in order.
    struct Recorder {
        explicit Recorder(cw::WebPane* pane) {
            connections = {
                QObject::connect(pane, &cw::WebPane::beforeNavigate,
                                 [this](const QString& a) { seen.append(QStringLiteral("before ") + a); }),
                QObject::connect(pane, &cw::WebPane::documentComplete,
                                 [this](const QString& a) { seen.append(QStringLiteral("complete ") + a); }),
                QObject::connect(pane, &cw::WebPane::refused,
                                 [this](const QString& r) { seen.append(QStringLiteral("refused ") + r); }),
            };
        }
        ~Recorder() {
            for (const QMetaObject::Connection& c : connections)
                QObject::disconnect(c);
        }
        QStringList seen;
        QList<QMetaObject::Connection> connections;
    };

    // Navigates and waits for the load to end; returns the announcements, in order.
    QStringList navigate(const QString& address) {
        Recorder recorder(pane.get());
        pane->navigate(address);
        EXPECT_TRUE(QTest::qWaitFor(
            [&recorder] {
                return !recorder.seen.isEmpty() && recorder.seen.last().startsWith(QLatin1String("complete"));
            },
            60000));
        return recorder.seen;
    }

    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    std::unique_ptr<cw::WebPane> pane;
};

// Both panes announce each load and report what they show, for local pages and the empty page,
// and both refuse what lies outside the program's folder (`dir`) or is no web page.
class WebPaneTest : public PaneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { makePane(GetParam()); }
};

TEST_P(WebPaneTest, LocalPageIsAnnouncedAndShownUnderItsLoadedAddress) {
    const QString address = loaded(QStringLiteral("pages/a.html"));
    EXPECT_EQ(navigate(stored(QStringLiteral("pages/a.html"))),
              (QStringList{QStringLiteral("before ") + address, QStringLiteral("complete ") + address}));
    EXPECT_EQ(pane->currentAddress(), address);
    EXPECT_EQ(pane->findChild<QWebEngineView*>(), nullptr) << "a local page started the browser engine";
}

TEST_P(WebPaneTest, AnchorOfThePageShownIsAnnouncedToo) {
    navigate(stored(QStringLiteral("pages/a.html")));
    const QString address = loaded(QStringLiteral("pages/a.html#end"));
    EXPECT_EQ(navigate(stored(QStringLiteral("pages/a.html#end"))),
              (QStringList{QStringLiteral("before ") + address, QStringLiteral("complete ") + address}));
    EXPECT_EQ(pane->currentAddress(), address);
}

TEST_P(WebPaneTest, EmptyAddressShowsTheEmptyPage) {
    navigate(stored(QStringLiteral("pages/a.html")));
    const QStringList seen = navigate(QString());
    EXPECT_EQ(seen.last(), QStringLiteral("complete "));
    EXPECT_TRUE(pane->currentAddress().isEmpty());
}

// The page shown goes, the empty page comes without being announced, and the reason is told
// once: the next load is announced right after it.
TEST_P(WebPaneTest, RefusedOrMissingAddressShowsTheEmptyPageAndSaysWhyOnce) {
    struct Case {
        QString address;
        QString reason;
    };
    const QString outside = QStringLiteral("file://") + elsewhere.filePath(QStringLiteral("secret.html"));
    const Case cases[] = {
        {stored(QStringLiteral("pages/../../secret.html")), QStringLiteral("本地页面只能来自本程序的文件夹")},
        {outside, QStringLiteral("本地页面只能来自本程序的文件夹")},
        {stored(QStringLiteral("pages/out.html")), QStringLiteral("本地页面只能来自本程序的文件夹")},
        {QStringLiteral("javascript:document.body.innerHTML='owned'"),
         QStringLiteral("只能打开本程序文件夹中的页面")},
        {QStringLiteral("data:text/html,<p>owned</p>"), QStringLiteral("只能打开本程序文件夹中的页面")},
        {stored(QStringLiteral("pages/missing.html")), QStringLiteral("找不到页面")},
    };
    const QString page = loaded(QStringLiteral("pages/a.html"));
    navigate(stored(QStringLiteral("pages/a.html")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        Recorder recorder(pane.get());
        pane->navigate(c.address);
        ASSERT_EQ(recorder.seen.size(), 1);
        EXPECT_TRUE(recorder.seen.first().startsWith(QStringLiteral("refused ")));
        EXPECT_TRUE(recorder.seen.first().contains(c.reason)) << recorder.seen.first().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([this] { return pane->currentAddress().isEmpty(); }, 60000));
        pane->navigate(stored(QStringLiteral("pages/a.html")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.seen.size() >= 3; }, 60000));
        EXPECT_EQ(recorder.seen.mid(1),
                  (QStringList{QStringLiteral("before ") + page, QStringLiteral("complete ") + page}));
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, WebPaneTest, ::testing::Values("plain", "program"));

// The text view of local pages reads what a page refers to under the same rules as the pages:
// its own stylesheet and pictures, nothing outside the folder however it is named. A link is
// judged like any address: one leading out is refused and leaves the page, one inside is shown.
class LocalPageTest : public PaneFixture {
protected:
    void SetUp() override {
        makePane("plain");
        write(elsewhere.filePath(QStringLiteral("dot.svg")), picture());
        write(dir.filePath(QStringLiteral("pages/dot.svg")), picture());
        write(dir.filePath(QStringLiteral("pages/probe.css")), "body { background-color: #010203; }");
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("dot.svg")),
                                dir.filePath(QStringLiteral("pages/out.svg"))));
        write(
            dir.filePath(QStringLiteral("pages/probe.html")),
            QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"probe.css\"></head>"
                           "<body><p><a href=\"out.html\">out</a> <a href=\"file://%1\">elsewhere</a> "
                           "<a href=\"a.html#end\">inside</a></p><img src=\"dot.svg\"></body></html>")
                .arg(elsewhere.filePath(QStringLiteral("secret.html")))
                .toUtf8());
        navigate(stored(QStringLiteral("pages/probe.html")));
        view = pane->findChild<cw::LocalPageView*>();
        ASSERT_NE(view, nullptr);
    }

    static QByteArray picture() {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"17\" height=\"13\"><rect width=\"17\" "
               "height=\"13\"/></svg>";
    }

    // Moves the keyboard to the `n`th link of the page (from 1) and presses Enter on it.
    void pressLink(int n) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < n; ++i)
            QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_Return);
    }

    cw::LocalPageView* view = nullptr;
};

TEST_F(LocalPageTest, APageReadsItsOwnPartsButNothingOutsideTheFolder) {
    EXPECT_EQ(view->document()->rootFrame()->frameFormat().background().color(), QColor(1, 2, 3));
    EXPECT_EQ(
        QImage::fromData(
            view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("dot.svg"))).toByteArray())
            .width(),
        17);
    const QUrl outside[] = {
        QUrl(QStringLiteral("out.svg")),
        QUrl(QStringLiteral("../../") + QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/dot.svg")),
        QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("dot.svg"))),
        QUrl(QStringLiteral("http://127.0.0.1:1/dot.svg")),
    };
    for (const QUrl& url : outside) {
        SCOPED_TRACE(url.toString().toStdString());
        EXPECT_FALSE(view->loadResource(QTextDocument::ImageResource, url).isValid());
    }
}

TEST_F(LocalPageTest, ALinkLeadingOutIsRefusedAndLeavesThePageOneInsideIsShown) {
    const QString shown = pane->currentAddress();
    for (int link : {1, 2}) {
        SCOPED_TRACE(link);
        Recorder recorder(pane.get());
        pressLink(link);
        ASSERT_EQ(recorder.seen.size(), 1);
        EXPECT_TRUE(recorder.seen.first().contains(QStringLiteral("本地页面只能来自本程序的文件夹")))
            << recorder.seen.first().toStdString();
        EXPECT_EQ(pane->currentAddress(), shown);
        EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("inside")));
    }
    Recorder recorder(pane.get());
    pressLink(3);
    const QString inside = loaded(QStringLiteral("pages/a.html#end"));
    EXPECT_EQ(recorder.seen,
              (QStringList{QStringLiteral("before ") + inside, QStringLiteral("complete ") + inside}));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("first")));
    // The view's own way back leads nowhere: it shows only pages the pane announced.
    QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(view->source().toString(), inside);
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("first")));
}

// Pages of the web go to the browser engine, which the program's pane loads for the first of
// them; they are announced and reported like local pages, and a local page after them comes back
// to the text view.
class ProgramPaneWebTest : public PaneFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        server.serve(
            QStringLiteral("/w.html"), "text/html",
            "<html><body><p>web</p><p style=\"margin-top: 3000px\" id=\"end\">end</p></body></html>");
        server.serve(QStringLiteral("/v.html"), "text/html", "<html><body><p>other</p></body></html>");
        makePane("program");
    }

    cw::test::PageServer server;
};

TEST_F(ProgramPaneWebTest, AWebPageIsShownByTheEngineAndAnnouncedLikeALocalPage) {
    navigate(stored(QStringLiteral("pages/a.html")));
    EXPECT_EQ(pane->findChild<QWebEngineView*>(), nullptr);
    for (const QString& path :
         {QStringLiteral("/w.html"), QStringLiteral("/w.html#end"), QStringLiteral("/v.html")}) {
        SCOPED_TRACE(path.toStdString());
        const QString address = server.url(path).toString();
        EXPECT_EQ(navigate(address),
                  (QStringList{QStringLiteral("before ") + address, QStringLiteral("complete ") + address}));
        EXPECT_EQ(pane->currentAddress(), address);
        auto* engine = pane->findChild<QWebEngineView*>();
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(engine->isVisible());
    }
    const QString local = loaded(QStringLiteral("pages/a.html"));
    EXPECT_EQ(navigate(stored(QStringLiteral("pages/a.html"))),
              (QStringList{QStringLiteral("before ") + local, QStringLiteral("complete ") + local}));
    EXPECT_EQ(pane->currentAddress(), local);
    EXPECT_FALSE(pane->findChild<QWebEngineView*>()->isVisible());
    EXPECT_TRUE(pane->findChild<cw::LocalPageView*>()->isVisible());
}

} // namespace
