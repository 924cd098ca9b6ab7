#include "platform/core/AppPaths.h"
#include "platform/web/PlainWebPane.h"
#include "platform/web/WebEnginePane.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both panes announce each load and report what they show, for local pages and the empty page,
// and both refuse what lies outside the program's folder (`dir`) or is no web page.
class WebPaneTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        write(dir.filePath(QStringLiteral("pages/a.html")),
              "<html><body><p>first</p><p id=\"end\">end</p></body></html>");
        write(elsewhere.filePath(QStringLiteral("secret.html")), "<html><body>secret</body></html>");
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret.html")),
                                dir.filePath(QStringLiteral("pages/out.html"))));
        cw::AppPaths::setAppFolderOverride(dir.path());
        if (QByteArray(GetParam()) == "engine")
            pane = std::make_unique<cw::WebEnginePane>();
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

TEST_P(WebPaneTest, LocalPageIsAnnouncedAndShownUnderItsLoadedAddress) {
    const QString address = loaded(QStringLiteral("pages/a.html"));
    EXPECT_EQ(navigate(stored(QStringLiteral("pages/a.html"))),
              (QStringList{QStringLiteral("before ") + address, QStringLiteral("complete ") + address}));
    EXPECT_EQ(pane->currentAddress(), address);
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

INSTANTIATE_TEST_SUITE_P(Panes, WebPaneTest, ::testing::Values("plain", "engine"));

} // namespace
