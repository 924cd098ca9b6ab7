// The event editor: its look and its binding to the caller's row (its tab order: DialogTabOrderTest).
#include "main/events/uNoteSetup.h"
#include "main/app/uDm.h"
#include "platform/data/DataSource.h"
#include "tests/support/Gui.h"
#include "tests/support/TempInstall.h"

#include <QAccessible>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a bare editor dialog over a temporary install and a data module, and checks its captions,
// size and accessible names, and that typing into its boxes writes into whatever row the caller
// binds. The constructor publishes the data module through the global fmdm before creating the
// editor. The destructor destroys the editor before clearing that pointer, so the editor never
// outlives the module it reads. Member order matters as well: install is declared before dm, so
// the temporary install already exists when the data module is built, and is destroyed after it.
class NoteSetUpTest : public ::testing::Test {
protected:
    // The windows reach the database through the data module's instance.
    NoteSetUpTest() {
        fmdm = &dm;
        editor = std::make_unique<TfmNoteSetUp>();
    }
    ~NoteSetUpTest() override {
        // The editor goes first, while fmdm still points at the live module.
        editor.reset();
        fmdm = nullptr;
    }

    cw::test::TempInstall install;
    Tfmdm dm;
    std::unique_ptr<TfmNoteSetUp> editor;
};

TEST_F(NoteSetUpTest, CaptionSizeAndLabels) {
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("事件设置"));
    EXPECT_EQ(editor->size(), QSize(408, 318));
    // Each label is paired with the box it captions, so the loop checks both the label's text and
    // that the box's accessible name comes from that label.
    const std::pair<QLabel*, QWidget*> captions[] = {{editor->lbl3, editor->dbedt1},
                                                     {editor->lbl4, editor->dbmmo1},
                                                     {editor->lbl1, editor->dtpWrite},
                                                     {editor->lbl2, editor->dtpnote}};
    const QStringList texts{QStringLiteral("事项名称："), QStringLiteral("事项内容："),
                            QStringLiteral("事项日期："), QStringLiteral("提醒日期：")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(captions[i].first->text(), texts[i]);
        // The label names its box for assistive technology.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(captions[i].second)->text(QAccessible::Name),
                  texts[i]);
    }
    EXPECT_EQ(editor->btn4->text(), QStringLiteral("确定"));
    EXPECT_EQ(editor->btn5->text(), QStringLiteral("取消"));
}

TEST_F(NoteSetUpTest, TypingChangesTheCallersRowDirectly) {
    cw::data::Query query(dm.SysConn);
    query.setSql(QStringLiteral("select ID,Caption,Memo,WriteDate,NoteDate,iType from jz"));
    ASSERT_TRUE(query.open());
    // append leaves the query on a new blank row in insert state, so the post below stores
    // whatever the bound editor wrote into it.
    ASSERT_TRUE(query.append());
    cw::data::DataSource source;
    source.setDataSet(&query);
    // After Bind the editor's boxes edit the source's current row, so committed text is already in
    // the query when post runs, with no save step in the dialog.
    editor->Bind(&source);
    editor->show();

    editor->dbedt1->setFocus();
    cw::test::commitText(editor->dbedt1, QStringLiteral("交水费"));
    cw::test::commitText(editor->dbmmo1, QStringLiteral("带上卡"));
    ASSERT_TRUE(query.post());
    EXPECT_EQ(query.fieldByName(QStringLiteral("Caption")).asString(), QStringLiteral("交水费"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("Memo")).asString(), QStringLiteral("带上卡"));
}

} // namespace
