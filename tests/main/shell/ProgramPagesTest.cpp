// The program's own pages in the program's panes: each shows with its stylesheet and pictures in
// the text view, the status bar tells the connection, and none of it starts the browser engine.
#include "platform/web/LocalPageView.h"
#include "tests/main/shell/MainWindowFixture.h"

#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

class ProgramPagesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        cw::WebPane::setFactory({});
    }

    // The pictures of the page the pane shows in its text view, each read and drawable, after
    // checking that the page is `address` with the pages' stylesheet applied (its background).
    static int picturesShown(cw::WebPane* pane, const QString& address) {
        auto* view = pane->findChild<cw::LocalPageView*>();
        EXPECT_TRUE(view && view->isVisible());
        EXPECT_EQ(pane->currentAddress(), address);
        if (!view)
            return 0;
        QTextDocument* page = view->document();
        EXPECT_TRUE(page->rootFrame()->frameFormat().background().style() != Qt::NoBrush) << "no stylesheet";
        int pictures = 0;
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
            for (auto part = block.begin(); !part.atEnd(); ++part) {
                const QTextImageFormat picture = part.fragment().charFormat().toImageFormat();
                if (!picture.isValid())
                    continue;
                ++pictures;
                const QByteArray data =
                    view->loadResource(QTextDocument::ImageResource, QUrl(picture.name())).toByteArray();
                EXPECT_FALSE(QImage::fromData(data).isNull()) << picture.name().toStdString();
            }
        }
        return pictures;
    }

    // Whether the browser engine's library is mapped into this process.
    static bool engineLoaded() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
    }
};

TEST_F(ProgramPagesTest, BannerHomeHelpAndTipsShowWithTheirLookWithoutTheBrowserEngine) {
    TfmMain_TY& w = showWindow();
    EXPECT_GE(picturesShown(w.wbTopWeb, pageAddress(QStringLiteral("pages/banner.html"))), 2);
    EXPECT_GE(picturesShown(w.wbClientWeb, pageAddress(QStringLiteral("pages/home.html"))), 4);
    struct Case {
        int code;
        QString caption;
        QString page;
        int pictures; // at least
    };
    const Case cases[] = {
        {73, QStringLiteral("操作帮助"), QStringLiteral("pages/help.html"), 1},
        {72, QStringLiteral("快速入门"), QStringLiteral("pages/help.html#start"), 1},
        {21, QStringLiteral("理财常识"), QStringLiteral("pages/tips.html"), 0},
        {1, QStringLiteral("日常记账"), QStringLiteral("pages/home.html"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        w.RunCommand(c.code, c.caption);
        const QString address = pageAddress(c.page);
        EXPECT_GE(picturesShown(w.wbClientWeb, address), c.pictures);
        EXPECT_EQ(w.StatusText(1), QStringLiteral("目前已连接到:") + address);
        EXPECT_EQ(w.StatusText(2), QString());
        // An anchor is a place in the page: the view goes down to it.
        auto* view = w.wbClientWeb->findChild<cw::LocalPageView*>();
        EXPECT_EQ(view->verticalScrollBar()->value() > 0, c.page.contains(QLatin1Char('#')));
    }
    EXPECT_FALSE(engineLoaded());
}

} // namespace
