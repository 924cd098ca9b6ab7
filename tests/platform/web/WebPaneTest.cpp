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

TEST(WebPaneAddress, LocalAddressesLoseTheirBackslashesAndWebAddressesKeepThem) {
    struct Case {
        QString stored;
        QString loaded;
    };
    const Case cases[] = {
        {QStringLiteral("file:///opt/cashwren/pages\\help.html#start"),
         QStringLiteral("file:///opt/cashwren/pages/help.html#start")},
        {QStringLiteral("  FILE:///opt/x\\y.html "), QStringLiteral("FILE:///opt/x/y.html")},
        {QStringLiteral("http://example.com/a\\b"), QStringLiteral("http://example.com/a\\b")},
        {QStringLiteral("   "), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(cw::WebPane::normalized(c.stored), c.loaded);
    }
    EXPECT_TRUE(cw::WebPane::toUrl(QString()).isEmpty());
    EXPECT_EQ(cw::WebPane::toUrl(QStringLiteral("file:///opt/cashwren/pages\\help.html#start")).toLocalFile(),
              QStringLiteral("/opt/cashwren/pages/help.html"));
    EXPECT_EQ(cw::WebPane::toUrl(QStringLiteral("www.example.com")).scheme(), QStringLiteral("http"));
}

// Both panes announce each load and report what they show, for local pages and the empty page.
class WebPaneTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        QFile page(dir.filePath(QStringLiteral("pages/a.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>first</p><p id=\"end\">end</p></body></html>");
        page.close();
        if (QByteArray(GetParam()) == "engine")
            pane = std::make_unique<cw::WebEnginePane>();
        else
            pane = std::make_unique<cw::PlainWebPane>();
        pane->resize(400, 300);
        pane->show();
    }

    // The address as stored in the database: the folder, then a relative path with backslashes.
    QString stored(const QString& relative) const {
        return QStringLiteral("file://") + dir.path() + QLatin1Char('/') +
               QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    QString loaded(const QString& relative) const {
        return QStringLiteral("file://") + dir.path() + QLatin1Char('/') + relative;
    }

    // Navigates and waits for the load to end; returns the announcements, in order.
    QStringList navigate(const QString& address) {
        QStringList seen;
        auto before = QObject::connect(pane.get(), &cw::WebPane::beforeNavigate, [&seen](const QString& a) {
            seen.append(QStringLiteral("before ") + a);
        });
        auto complete =
            QObject::connect(pane.get(), &cw::WebPane::documentComplete,
                             [&seen](const QString& a) { seen.append(QStringLiteral("complete ") + a); });
        pane->navigate(address);
        EXPECT_TRUE(QTest::qWaitFor(
            [&seen] { return !seen.isEmpty() && seen.last().startsWith(QLatin1String("complete")); }, 60000));
        QObject::disconnect(before);
        QObject::disconnect(complete);
        return seen;
    }

    QTemporaryDir dir;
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

INSTANTIATE_TEST_SUITE_P(Panes, WebPaneTest, ::testing::Values("plain", "engine"));

} // namespace
