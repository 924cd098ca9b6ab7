// Working in a data grid with the keyboard: editing, value lists, moving on, adding and deleting
// rows, finding, leaving the grid, and the refusals the grid reports to its owner.
#include "platform/datawidgets/DataGridModel.h"
#include "tests/platform/datawidgets/GridFixture.h"
#include "tests/support/Gui.h"

#include <QComboBox>
#include <QSignalSpy>

namespace {

using cw::MessageBox;
using cw::data::DataSetState;
using cw::test::u;

class DataGridEdit : public cw::test::GridFixture {
protected:
    // The focus is put on the grid so that the key clicks that follow go to it and not to some
    // other widget.
    void goTo(int row, int column) {
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->setFocus();
    }
    QModelIndex current() const { return grid->currentIndex(); }
    // qobject_cast gives null when the focused widget is not a T, so one check tells both that an
    // editor is open and what kind of editor it is.
    template <typename T> T* editor() const { return qobject_cast<T*>(focused()); }
};

// Tab moves to the next cell of the same row. This leaves the query in Edit, with the new text
// only in the field. The row is written when the grid goes to another row, after which the query
// is back in Browse on record 1.
TEST_F(DataGridEdit, TypingEditsInPlaceAndLeavingTheRowPostsIt) {
    useColumns({u("zy"), u("Memo")});
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* line = editor<QLineEdit>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    cw::test::commitText(line, u("奖金"));
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_EQ(query.state(), DataSetState::Edit);
    EXPECT_EQ(stored(1, "zy"), u("工资")) << "not yet posted";

    QTest::keyClick(focused(), Qt::Key_Escape);
    goTo(1, 0);
    EXPECT_EQ(query.state(), DataSetState::Browse);
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(stored(1, "zy"), u("奖金"));
}

TEST_F(DataGridEdit, ARowThatCannotBePostedKeepsTheGridOnItAndSaysWhy) {
    useColumns({u("zy"), u("Memo")});
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(editor<QLineEdit>(), nullptr);
    editor<QLineEdit>()->setText(u("奖金"));
    // Return stores the text in the field and Escape closes the editor. This leaves the row in
    // Edit with a change that has not yet been written.
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Escape);
    install.exec(u("DELETE FROM jz WHERE ID=1")); // gone behind the grid's back

    // Moving to another row makes the grid post first. The post fails, so instead of moving, the
    // grid emits refused once, with the Status as its first argument.
    QSignalSpy refused(grid, &cw::DataGrid::refused);
    goTo(2, 0);
    ASSERT_EQ(refused.size(), 1);
    // The data set refuses by the kind; the owner words it.
    EXPECT_TRUE(refused.first().first().value<cw::Status>().is(cw::Status::Kind::RowGone));
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << "the owner tells the person";
    EXPECT_EQ(query.state(), DataSetState::Edit);
    EXPECT_EQ(query.recNo(), 0);
    EXPECT_EQ(current().row(), 0) << "the grid stays on the row that was not posted";
}

// Focusing a grid without rows must not start a new row: only the person's keys append.
TEST_F(DataGridEdit, TakingTheFocusOnAnEmptyListAppendsNothing) {
    // The focus is put elsewhere first so that the grid's setFocus is a real change of focus, and
    // processEvents delivers that change before the state is checked. iType 99 selects no rows.
    other->setFocus();
    query.setSql(u("select ID,WriteDate,jf,df,zy,Memo,yh from jz where iType=99"));
    ASSERT_TRUE(query.open().isOk());
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(query.state(), cw::data::DataSetState::Browse);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query.state(), cw::data::DataSetState::Insert);
    // cancel drops the new row so that it does not stay pending.
    query.cancel();
}

TEST_F(DataGridEdit, TheGridsRowIsTheQuerysRowBothWays) {
    // This checks both directions: moving the grid sets the query's record, and moving the query
    // with first puts the grid on row 0 while keeping the column.
    goTo(2, 1);
    EXPECT_EQ(query.recNo(), 2);
    ASSERT_TRUE(query.first().isOk());
    EXPECT_EQ(current().row(), 0);
    EXPECT_EQ(current().column(), 1);
}

TEST_F(DataGridEdit, EnterMovesToTheNextCellAsTabDoes) {
    useColumns({u("WriteDate"), u("zy"), u("Memo")});
    goTo(0, 0);
    // Return and keypad Enter both act as Tab: from (0,0) to (0,1) to (0,2), then past the last
    // column to (1,0).
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(current(), grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(current(), grid->model()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(current(), grid->model()->index(1, 0)) << "the last cell of a row goes on to the next row";

    // In an editor, Enter stores the text and goes on editing the next cell.
    goTo(0, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* line = editor<QLineEdit>();
    ASSERT_NE(line, nullptr);
    line->setText(u("加班"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(current(), grid->model()->index(0, 2));
    EXPECT_NE(editor<QLineEdit>(), nullptr) << "editing goes on";
    EXPECT_EQ(query.fieldByName(u("zy")).asString(), u("加班"));
}

TEST_F(DataGridEdit, APickListIsEditedInADropDownThatStoresTheKey) {
    useColumns({u("zy"), u("yh")});
    // The two lists pair up by position. A stored B shows as the second pick text, and choosing
    // the third pick text stores C, which is written to the row when the grid moves to row 0.
    grid->column(1)->setKeyList({u("A"), u("B"), u("C")});
    grid->column(1)->setPickList({u("甲"), u("乙"), u("丙")});
    goTo(1, 1);
    EXPECT_EQ(cell(1, 1), u("乙"));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* combo = editor<QComboBox>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), u("丙"));
    EXPECT_EQ(combo->currentIndex(), 1) << "the drop-down starts at the stored key";
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), u("丙"));
    goTo(0, 0);
    EXPECT_EQ(stored(2, "yh"), u("C"));
}

TEST_F(DataGridEdit, FrozenCellsAreEditedToo) {
    useColumns({u("zy"), u("Memo")});
    grid->setFrozenColumnCount(1);
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* line = editor<QLineEdit>();
    ASSERT_NE(line, nullptr);
    // The editor sits in the viewport of the frozen view, a separate child table, which is why its
    // grandparent is the one checked by name.
    EXPECT_EQ(line->parentWidget()->parentWidget()->objectName(), u("frozenColumns"));
    line->setText(u("奖金"));
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_EQ(current(), grid->model()->index(0, 1)) << "Tab goes on in the grid";
    EXPECT_EQ(query.fieldByName(u("zy")).asString(), u("奖金"));
}

TEST_F(DataGridEdit, TheInputMethodFollowsTheColumn) {
    useColumns({u("zy"), u("yh"), u("Memo")});
    grid->column(0)->setInputMethod(cw::InputMethodState::Off);
    grid->column(1)->setInputMethod(cw::InputMethodState::On);
    // Column 2 has no input method set and expects it enabled, so a column left unset keeps the
    // editor's input method on.
    const bool expected[] = {false, true, true};
    for (int c = 0; c < 3; ++c) {
        goTo(0, c);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_NE(editor<QLineEdit>(), nullptr) << c;
        EXPECT_EQ(editor<QLineEdit>()->testAttribute(Qt::WA_InputMethodEnabled), expected[c]) << c;
        // Escape closes each editor before the next column is tried.
        QTest::keyClick(focused(), Qt::Key_Escape);
    }
}

TEST_F(DataGridEdit, ReadOnlyGridsAndColumnsOpenNoEditor) {
    useColumns({u("zy"), u("Memo")});
    grid->column(1)->setReadOnly(true);
    goTo(0, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    // The read-only column opens no editor, so the focus stays on the grid.
    EXPECT_EQ(focused(), grid);
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_NE(editor<QLineEdit>(), nullptr) << "the other column is editable";
    QTest::keyClick(focused(), Qt::Key_Escape);

    // With the whole grid read-only, neither F2 nor typing opens an editor, the model drops
    // ItemIsEditable, and Down on the last row appends nothing.
    grid->setReadOnly(true);
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(focused(), grid);
    EXPECT_FALSE(grid->model()->index(0, 0).flags() & Qt::ItemIsEditable);
    goTo(2, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query.state(), DataSetState::Browse) << "nor is a row appended";
}

TEST_F(DataGridEdit, AppendingAtTheEndOnlyWhereAllowed) {
    useColumns({u("zy"), u("Memo")});
    // With appending off, Down on the last row, row 2 of 3, does nothing.
    grid->setAllowAppend(false);
    goTo(2, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query.state(), DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // With appending on, the same key starts an Insert row, shown as a fourth model row with the
    // cursor on it.
    grid->setAllowAppend(true);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query.state(), DataSetState::Insert);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(current(), grid->model()->index(3, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->model()->rowCount(), 4) << "an untouched new row is not followed by another";

    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(query.state(), DataSetState::Browse) << "leaving the untouched row drops it";
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // Tab past the last cell appends too, and a typed row is posted when the next one starts.
    goTo(2, 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_EQ(query.state(), DataSetState::Insert);
    EXPECT_EQ(current(), grid->model()->index(3, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(editor<QLineEdit>(), nullptr);
    // Return stores the text and moves on, and Escape closes the next editor. Down then posts the
    // typed row before starting another, so the model shows 5 rows with the typed row at index 3.
    cw::test::commitText(editor<QLineEdit>(), u("新行"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(cell(3, 0), u("新行"));
    // A separate query on the same connection confirms that the row reached the table exactly
    // once.
    cw::data::Query check(&connection);
    check.setSql(u("select count(*) from jz where zy='新行'"));
    ASSERT_TRUE(check.open().isOk());
    EXPECT_EQ(check.field(0)->asInteger(), 1);
}

TEST_F(DataGridEdit, CtrlDeleteAsksTheOwnerOnlyWhereAllowedAndDeletesNothingItself) {
    // Ctrl+Delete only asks. With deletion allowed, the grid emits deleteRequested but leaves the
    // row, its value and the row count unchanged, and it shows no message.
    QSignalSpy requested(grid, &cw::DataGrid::deleteRequested);
    goTo(1, 0);
    grid->setAllowDelete(false);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(requested.size(), 0);

    grid->setAllowDelete(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(requested.size(), 1);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(stored(2, "zy"), u("午饭"));
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(DataGridEdit, TheInsertKeyAddsARowOnlyWhereAllowed) {
    // Insert starts a new row only when allowed, putting the query in Insert.
    grid->setAllowInsert(false);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(query.state(), DataSetState::Browse);
    grid->setAllowInsert(true);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(query.state(), DataSetState::Insert);
}

// jf holds numbers, so a text that is not a number is refused through refused, whose message
// includes the typed text. The cell keeps showing 1,234.50 in its display format while its edit
// text is 1234.5, and the stored value is unchanged.
TEST_F(DataGridEdit, ATextThatIsNoNumberIsRefusedWithAMessage) {
    useColumns({u("jf")});
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(editor<QLineEdit>(), nullptr);
    editor<QLineEdit>()->setText(u("十块"));
    QSignalSpy refused(grid, &cw::DataGrid::refused);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().first().value<cw::Status>().message().contains(u("十块")));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(cell(0, 0), u("1,234.50"));
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::EditRole).toString(), u("1234.5")) << "edited as typed";
    EXPECT_EQ(stored(1, "jf"), u("1234.5"));
}

TEST_F(DataGridEdit, LeavingTheGridIsSignalledOnceWithTheTypedTextStored) {
    QSignalSpy exited(grid, &cw::DataGrid::exited);
    QString seenOnExit;
    // The slot reads the field at the moment exited fires, so it shows whether the editor's text
    // was stored in the field before the signal.
    QObject::connect(grid, &cw::DataGrid::exited, grid,
                     [&] { seenOnExit = query.fieldByName(u("zy")).asString(); });
    useColumns({u("zy")});
    goTo(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(editor<QLineEdit>(), nullptr);
    editor<QLineEdit>()->setText(u("奖金"));
    // Only moving the focus to a widget outside the grid emits exited, and it does so just once.
    EXPECT_EQ(exited.count(), 0) << "its own editor is part of the grid";
    other->setFocus();
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(seenOnExit, u("奖金")) << "the page can post what was typed";
}

TEST_F(DataGridEdit, ADoubleClickIsSignalled) {
    QSignalSpy doubleClicked(grid, &cw::DataGrid::gridDoubleClicked);
    // The double click goes to the viewport, where the view takes mouse input, at the centre of
    // cell (1,1).
    const QRect cellRect = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(focused(), grid) << "a double click opens no editor";
}

TEST_F(DataGridEdit, CtrlFFindsCellTextsFromTheCurrentCellOn) {
    useColumns({u("zy"), u("Memo")});
    goTo(0, 0);
    // Ctrl+F shows the child named findBar and puts the focus on its line edit. The search starts
    // at the current cell, (0,0), so the first Return lands on (0,1), where the memo contains the
    // text.
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    auto* findBar = grid->findChild<QWidget*>(u("findBar"));
    ASSERT_NE(findBar, nullptr);
    EXPECT_TRUE(findBar->isVisible());
    auto* text = editor<QLineEdit>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->parentWidget(), findBar);

    cw::test::commitText(text, u("行"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(current(), grid->model()->index(0, 1)) << "第一行... in the memo";
    // A second Return finds no further cell: one message box names the text, and the current cell
    // stays where it is.
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_TRUE(MessageBox::shown().size() == 1) << "no second cell holds it";
    EXPECT_EQ(MessageBox::shown().first().text, u("未找到“行”"));
    EXPECT_EQ(current(), grid->model()->index(0, 1));

    // findNext can also be called directly. It returns whether a cell was found and moves both the
    // grid and the query's record to it, here row 2. Escape then hides the bar and gives the focus
    // back to the grid.
    EXPECT_TRUE(grid->findNext(u("房租")));
    EXPECT_EQ(current(), grid->model()->index(2, 0));
    EXPECT_EQ(query.recNo(), 2);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(findBar->isVisible());
    EXPECT_EQ(focused(), grid);
}

} // namespace
