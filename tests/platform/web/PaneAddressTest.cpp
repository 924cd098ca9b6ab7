// Where a web pane may go: local pages inside the program's folder and web pages over http or
// https, judged after decoding and making the path plain, with symbolic links followed.
#include "platform/web/PaneAddress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Verdict = cw::PaneAddress::Verdict;

// <root>/app is the program's folder, with a page, a folder and links; <root>/outside holds
// what a book would like to show.
class PaneAddressTest : public ::testing::Test {
protected:
    // Creates links that lead out of the folder (to a file and to a folder), one that stays
    // inside, and a second name for the whole folder, so tests can check that links are followed
    // before a path is judged.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath(QStringLiteral("app/pages/sub")));
        ASSERT_TRUE(dir.mkpath(QStringLiteral("outside")));
        write(QStringLiteral("app/pages/a.html"));
        write(QStringLiteral("outside/secret.html"));
        link(QStringLiteral("outside/secret.html"), QStringLiteral("app/pages/out.html"));
        link(QStringLiteral("outside"), QStringLiteral("app/pages/outdir"));
        link(QStringLiteral("app/pages/a.html"), QStringLiteral("app/pages/in.html"));
        link(QStringLiteral("app"), QStringLiteral("linked-app"));
    }

    // Creates a small page at a root-relative path; its parent folders must already exist.
    void write(const QString& relative) const {
        QFile file(root.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>");
    }
    // Makes name a symbolic link to target, both relative to the root.
    void link(const QString& target, const QString& name) const {
        ASSERT_TRUE(QFile::link(root.filePath(target), root.filePath(name)));
    }

    // The program's folder with no trailing slash, so each relative path passed to under begins
    // with "/".
    QString app() const { return root.filePath(QStringLiteral("app")); }
    // A file address under the program's folder, as stored with loc set: the folder's address
    // followed by the stored relative path.
    QString under(const QString& relative) const { return QStringLiteral("file://") + app() + relative; }

    // Judges an address against the program's folder.
    cw::PaneAddress resolve(const QString& address) const { return cw::resolvePaneAddress(address, app()); }

    // Removed with all its files and links when the fixture ends.
    QTemporaryDir root;
};

TEST_F(PaneAddressTest, PagesInsideTheFolderAndWebPagesAreShownAsPlainAddresses) {
    struct Case {
        QString address;
        QString loaded; // empty: the empty page
    };
    // The one page inside the folder that most cases here resolve to.
    const QString page = QStringLiteral("file://") + app() + QStringLiteral("/pages/a.html");
    const Case cases[] = {
        {under(QStringLiteral("/pages\\a.html#start")), page + QStringLiteral("#start")},
        {QStringLiteral("  FILE://") + app() + QStringLiteral("/pages/./a.html?x=1 "),
         page + QStringLiteral("?x=1")},
        {under(QStringLiteral("//pages//a.html")), page},
        {under(QStringLiteral("/pages/sub/../a.html")), page},
        {under(QStringLiteral("/pages/%61.html")), page},
        {under(QStringLiteral("/pages/in.html")),
         QStringLiteral("file://") + app() + QStringLiteral("/pages/in.html")},
        {QStringLiteral("http://example.com/a\\b"), QStringLiteral("http://example.com/a%5Cb")},
        {QStringLiteral("HTTPS://example.com/x?q=1#y"), QStringLiteral("https://example.com/x?q=1#y")},
        {QStringLiteral("www.example.com"), QStringLiteral("http://www.example.com")},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const cw::PaneAddress result = resolve(c.address);
        EXPECT_EQ(result.verdict, Verdict::Shown);
        EXPECT_EQ(result.url.toString(), c.loaded);
        EXPECT_TRUE(result.reason.isEmpty());
    }
}

TEST_F(PaneAddressTest, EverythingElseIsRefused) {
    const QString outside = QStringLiteral("file://") + root.filePath(QStringLiteral("outside/secret.html"));
    // Refused: climbing out of the folder by backslashes, encoded dots or encoded slashes; outside
    // files given directly or through a link; the folder itself; a NUL in the path; a file address
    // with a host or a relative path; every other scheme in any case; http or https with no host;
    // and a bare relative path.
    const QString refused[] = {
        under(QStringLiteral("/pages\\..\\..\\outside\\secret.html")),
        under(QStringLiteral("/../outside/secret.html")),
        under(QStringLiteral("/pages/%2E%2E/%2E%2E/outside/secret.html")),
        under(QStringLiteral("/pages%2F..%2F..%2Foutside%2Fsecret.html")),
        under(QStringLiteral("/pages/../../../../../../../../etc/passwd")),
        outside,
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("file:pages/a.html"),
        under(QStringLiteral("/pages/out.html")),
        under(QStringLiteral("/pages/outdir/secret.html")),
        under(QString()),
        under(QStringLiteral("/")),
        under(QStringLiteral("/pages/a.html%00.txt")),
        QStringLiteral("file://server/share/page.html"),
        QStringLiteral("javascript:fetch('file:///etc/passwd')"),
        QStringLiteral("JavaScript:alert(1)"),
        QStringLiteral("data:text/html,<script>alert(1)</script>"),
        QStringLiteral("ftp://example.com/page.html"),
        QStringLiteral("about:blank"),
        QStringLiteral("qrc:/pages/a.html"),
        QStringLiteral("cwpage://program/pages/a.html"),
        QStringLiteral("mailto:someone@example.com"),
        QStringLiteral("http://"),
        QStringLiteral("https:///etc/passwd"),
        QStringLiteral("../../etc/passwd"),
    };
    // A refusal gives no URL to load, but a reason to show.
    for (const QString& address : refused) {
        SCOPED_TRACE(address.toStdString());
        const cw::PaneAddress result = resolve(address);
        EXPECT_EQ(result.verdict, Verdict::Refused);
        EXPECT_TRUE(result.url.isEmpty());
        EXPECT_FALSE(result.reason.isEmpty());
    }
}

TEST_F(PaneAddressTest, AMissingPageInsideTheFolderIsNotFound) {
    // A missing file and an existing folder both lie inside the program's folder, so they are not
    // found rather than refused.
    for (const QString& relative : {QStringLiteral("/pages/missing.html"), QStringLiteral("/pages/sub")}) {
        SCOPED_TRACE(relative.toStdString());
        const cw::PaneAddress result = resolve(under(relative));
        EXPECT_EQ(result.verdict, Verdict::NotFound);
        // The URL keeps the resolved address, while the reason quotes the address exactly as it
        // was given.
        EXPECT_EQ(result.url.toString(), QStringLiteral("file://") + app() + relative);
        EXPECT_EQ(result.reason, QStringLiteral("找不到页面“%1”。").arg(under(relative)));
    }
}

TEST_F(PaneAddressTest, TheReasonSaysWhatIsWrongAndNamesTheAddress) {
    struct Case {
        QString address;
        QString reason;
    };
    // The reason quotes the trimmed address, then names the rule that failed: a local file outside
    // the folder, a scheme that is not allowed, or a web address with no host.
    const Case cases[] = {
        {QStringLiteral("file:///etc/passwd"),
         QStringLiteral("已拒绝打开“file:///etc/passwd”：本地页面只能来自本程序的文件夹。")},
        {QStringLiteral(" javascript:alert(1) "),
         QStringLiteral(
             "已拒绝打开“javascript:alert(1)”：只能打开本程序文件夹中的页面或 http、https 网页。")},
        {QStringLiteral("http://"), QStringLiteral("已拒绝打开“http://”：这不是有效的网页地址。")},
        // Control characters would break the status bar's line.
        {QStringLiteral("data:text/html,a\nb\tc"),
         QStringLiteral(
             "已拒绝打开“data:text/html,a b c”：只能打开本程序文件夹中的页面或 http、https 网页。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(resolve(c.address).reason, c.reason);
    }
}

TEST_F(PaneAddressTest, ALongAddressIsCutBetweenWholeCharacters) {
    // 78 letters, then characters outside the basic plane, which take two UTF-16 units each.
    const QString face = QString::fromUcs4(U"\U0001F600");
    const QString address =
        QStringLiteral("javascript:") + QString(67, QLatin1Char('x')) + face.repeated(200);
    const QString reason = resolve(address).reason;
    // The kept name is 78 letters and one face, 80 UTF-16 units, then U+2026; the cut falls after
    // a whole face and never between its two halves.
    const QString name = QStringLiteral("javascript:") + QString(67, QLatin1Char('x')) + face + QChar(0x2026);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("已拒绝打开“") + name + QStringLiteral("”：")))
        << reason.toStdString();
}

TEST_F(PaneAddressTest, AFolderReachedThroughALinkHoldsItsPages) {
    // linked-app is a symbolic link to app, and the folder is passed with a trailing slash.
    const QString linked = root.filePath(QStringLiteral("linked-app"));
    const QString page = QStringLiteral("file://") + linked + QStringLiteral("/pages/a.html");
    // The page and the folder both go through the same link, so once links are followed the page
    // still lies inside the folder.
    const cw::PaneAddress result = cw::resolvePaneAddress(page, linked + QLatin1Char('/'));
    EXPECT_EQ(result.verdict, Verdict::Shown);
    EXPECT_EQ(result.url.toString(), page);
    EXPECT_EQ(cw::resolvePaneAddress(page, QString()).verdict, Verdict::Refused) << "no folder holds no page";
}

TEST_F(PaneAddressTest, AnAddressAPageAskedForIsJudgedTheSameWay) {
    // resolvePaneUrl takes a QUrl, as a page's own navigation supplies, and applies the same
    // rules: a linked file outside is refused, while an https page is shown.
    EXPECT_EQ(cw::resolvePaneUrl(QUrl::fromLocalFile(app() + QStringLiteral("/pages/a.html")), app()).verdict,
              Verdict::Shown);
    EXPECT_EQ(
        cw::resolvePaneUrl(QUrl::fromLocalFile(app() + QStringLiteral("/pages/out.html")), app()).verdict,
        Verdict::Refused);
    EXPECT_EQ(cw::resolvePaneUrl(QUrl(QStringLiteral("javascript:void(0)")), app()).verdict,
              Verdict::Refused);
    EXPECT_EQ(cw::resolvePaneUrl(QUrl(QStringLiteral("https://example.com/")), app()).verdict,
              Verdict::Shown);
}

} // namespace
