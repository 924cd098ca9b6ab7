// The program's own pages in the browser engine, confined to the program's folder: each still
// loads with its stylesheet and pictures, and the status bar tells the connection.
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/support/PageScript.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using cw::test::evaluate;

class ProgramPagesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        cw::WebPane::setFactory({});
    }

    // Waits until the pane shows `address` with every stylesheet holding rules and every picture
    // drawn; false when that does not come.
    static bool loadedWhole(cw::WebPane* pane, const QString& address) {
        auto* view = pane->findChild<QWebEngineView*>();
        return view &&
               QTest::qWaitFor(
                   [&] {
                       return pane->currentAddress() == address &&
                              evaluate(view,
                                       QStringLiteral(
                                           "document.readyState == 'complete' && "
                                           "document.styleSheets.length > 0 && "
                                           "Array.from(document.styleSheets).every(s => "
                                           "s.cssRules.length > 0) && "
                                           "Array.from(document.images).every(i => i.naturalWidth > 0)"))
                                  .toBool();
                   },
                   60000);
    }
};

TEST_F(ProgramPagesTest, BannerHomeHelpAndTipsLoadWithTheirLook) {
    TfmMain_TY& w = showWindow();
    EXPECT_TRUE(loadedWhole(w.wbTopWeb, pageAddress(QStringLiteral("pages/banner.html"))));
    EXPECT_TRUE(loadedWhole(w.wbClientWeb, pageAddress(QStringLiteral("pages/home.html"))));
    struct Case {
        int code;
        QString caption;
        QString page;
    };
    const Case cases[] = {
        {73, QStringLiteral("操作帮助"), QStringLiteral("pages/help.html")},
        {21, QStringLiteral("理财常识"), QStringLiteral("pages/tips.html")},
        {1, QStringLiteral("日常记账"), QStringLiteral("pages/home.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        w.RunCommand(c.code, c.caption);
        const QString address = pageAddress(c.page);
        EXPECT_TRUE(loadedWhole(w.wbClientWeb, address));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w.StatusText(1) == QStringLiteral("目前已连接到:") + address; }, 30000))
            << w.StatusText(1).toStdString();
        EXPECT_EQ(w.StatusText(2), QString());
    }
}

} // namespace
