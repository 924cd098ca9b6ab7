/*
 * Exercises the navigation bar's groups and entries. A group starts closed; only a header click
 * that opens it emits headerActivated, and only link entries, not text lines, emit itemClicked.
 * The tests also check clearing, the accessibility tree and its press actions, and the scroll bar
 * that appears once open groups outgrow the bar. Each test builds a fresh bar of two groups in
 * SetUp.
 */
#include "platform/widgets/NavBar.h"
#include "platform/widgets/NavBarHeader.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A bar of two groups: one of links, one with a text line and a link, shown at a size where
// everything fits.
class NavBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        money = bar.addHeader(QStringLiteral("日常记账"), 1);
        cash = money->addItem(QStringLiteral("现金帐户"), 11);
        bank = money->addItem(QStringLiteral("银行存款"), 13);
        analysis = bar.addHeader(QStringLiteral("分  析"), 0);
        // With the Text kind the entry is a plain line: clicks on it raise nothing, and it gets
        // neither the hand cursor nor a press action.
        line = analysis->addItem(QStringLiteral("累计到上月共收入：12.5"), 0, cw::NavBarItem::Kind::Text);
        chart = analysis->addItem(QStringLiteral("走势图"), 400);
        bar.resize(210, 500);
        bar.show();
    }

    // Opens a group and lays it out, as the event loop would.
    static void open(cw::NavBarGroup* group) {
        group->setExpanded(true);
        QCoreApplication::processEvents();
    }

    static void click(QWidget* widget) {
        // The click lands at the widget's centre, so it hits the header or entry itself and not
        // its edge.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    cw::NavBar bar;
    cw::NavBarGroup* money = nullptr;
    cw::NavBarItem* cash = nullptr;
    cw::NavBarItem* bank = nullptr;
    cw::NavBarGroup* analysis = nullptr;
    cw::NavBarItem* line = nullptr;
    cw::NavBarItem* chart = nullptr;
};

TEST_F(NavBarTest, GroupsStartClosedAndAHeaderClickThatOpensRaisesTheChange) {
    QSignalSpy activated(&bar, &cw::NavBar::headerActivated);
    EXPECT_FALSE(money->isExpanded());
    EXPECT_FALSE(cash->isVisible());

    click(money->header());
    // Exactly one signal: the click that opened the group.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<cw::NavBarGroup*>(), money);
    EXPECT_TRUE(money->isExpanded());
    EXPECT_TRUE(cash->isVisible());
    EXPECT_EQ(bar.activeHeader(), money);

    // Closing is not a change of the active header.
    click(money->header());
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(cash->isVisible());

    // Opening by program does not count as the person's choice either.
    money->setExpanded(true);
    EXPECT_EQ(activated.count(), 1);
    bar.collapseAll();
    EXPECT_FALSE(money->isExpanded());
}

TEST_F(NavBarTest, LinksAreClickedWithTheirTagAndTextLinesAreNot) {
    open(money);
    open(analysis);
    QSignalSpy clicked(&bar, &cw::NavBar::itemClicked);

    click(bank);
    click(line);
    click(chart);
    // Two, not three: the click on the text line between them raised nothing.
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).value<cw::NavBarItem*>()->tag(), 13);
    EXPECT_EQ(clicked.at(1).at(0).value<cw::NavBarItem*>()->caption(), QStringLiteral("走势图"));

    EXPECT_EQ(cash->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(line->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(NavBarTest, ClearRemovesGroupsAndEntries) {
    analysis->clear();
    EXPECT_TRUE(analysis->items().isEmpty());
    // Clearing a group must also remove its entry widgets, not only the list that items() returns.
    EXPECT_TRUE(analysis->findChildren<cw::NavBarItem*>().isEmpty());
    bar.clear();
    EXPECT_TRUE(bar.headers().isEmpty());
    // Likewise, clearing the bar must leave no group widgets behind.
    EXPECT_TRUE(bar.findChildren<cw::NavBarGroup*>().isEmpty());
}

TEST_F(NavBarTest, AssistiveTechnologySeesNamedButtonsItCanPress) {
    open(money);
    open(analysis);
    // The spies start after the programmatic opens above, so those opens are not counted.
    QSignalSpy headers(&bar, &cw::NavBar::headerActivated);
    QSignalSpy items(&bar, &cw::NavBar::itemClicked);

    struct Case {
        QWidget* widget;
        QString name;
        QAccessible::Role role;
        bool pressable;
    };
    const Case cases[] = {
        {money->header(), QStringLiteral("日常记账"), QAccessible::PushButton, true},
        {bank, QStringLiteral("银行存款"), QAccessible::PushButton, true},
        {line, QStringLiteral("累计到上月共收入：12.5"), QAccessible::StaticText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
        EXPECT_EQ(iface->role(), c.role);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_EQ(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                  c.pressable);
        // Reachable from the bar: the bar's accessible tree leads to it.
        QAccessibleInterface* up = iface;
        // Climbs the accessible parents until it reaches the bar's own interface; if it reaches
        // null first, the widget cannot be reached from the bar.
        while (up && up->object() != &bar)
            up = up->parent();
        EXPECT_NE(up, nullptr);
    }

    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(money->header());
    // The group is expanded because open(money) ran at the start of the test.
    EXPECT_TRUE(header->state().expanded);
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(money->isExpanded());
    EXPECT_TRUE(header->state().collapsed);
    // The first press closed the group, and closing does not count; this second press opens it
    // again and is the one activation counted.
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(headers.count(), 1);

    QAccessible::queryAccessibleInterface(bank)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.at(0).at(0).value<cw::NavBarItem*>(), bank);
}

TEST_F(NavBarTest, ScrollsWhenTheOpenGroupsDoNotFit) {
    for (int i = 0; i < 30; ++i)
        money->addItem(QStringLiteral("项目%1").arg(i), 100 + i);
    // Thirty extra entries cannot fit in 200 pixels of height, so once the group opens the scroll
    // range must grow above zero.
    bar.resize(134, 200);
    open(money);
    // A further pass lets the layout that is still pending after the resize and open finish before
    // the scroll range is read.
    QCoreApplication::processEvents();
    EXPECT_GT(bar.verticalScrollBar()->maximum(), 0);
}

} // namespace
