#pragma once

#include "main/app/uBase.h"
#include "platform/core/Status.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCloseEvent;
class QShowEvent;
class QHBoxLayout;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace cw {
class DataGrid;
namespace data {
class DataSource;
class Query;
} // namespace data
} // namespace cw

// What the list pages (journal, events) share: a borderless page filling its parent, with a
// tool bar over a data grid.
//
// Tool bar, left to right: 添加 (aAdd), 修改 (aAedit) | 保存 (aAPost), 取消 (aAcancel) | 删除 (aADel)
// | the 显示 button, which drops down the menu pm1 of display actions (AddDisplayAction). The
// page names the six buttons, the 显示 caption and the button width (ToolBarSpec).
//
// The five actions also answer Ctrl+N, Ctrl+E, Ctrl+S, Ctrl+Z and Ctrl+D anywhere on the page.
//
// Undo of the last change that can be undone, a delete or an import (Ctrl+Z): a row deleted
// through 删除 is remembered whole (every column of its table row, its ID included) and the page
// says kDeletedMessage through StatusMessage; a page that imports rows remembers how to take the
// whole import back (RememberUndo) with its own message. Ctrl+Z while the list is browsing then
// undoes it in one step, reloads the list as it was loaded (ReloadList) and, after a delete, puts
// the cursor on the row back under its ID; while a row is being edited or added, Ctrl+Z stays
// 取消. The next change forgets what was remembered and takes the message back: a row being
// edited or added, a post, another delete or import, the undo itself, or ForgetLastUndo.
//
// The grid DbGrd shows the result set of the page's list query through ds1 (SetListQuery).
// While the query is in browse state 添加 and 修改 are enabled and 保存 and 取消 are not; in any
// other state (edit, insert, closed) the reverse. 删除 and 显示 are never disabled, and the
// actions themselves always stay enabled, so a double-click in the grid runs 修改 in any state.
//
// Handlers wired here, each behind the error barrier (an exception ends the handler and is
// shown), all doing nothing while the list is closed:
// - 添加 appends a row (a row pending in the grid is posted first; a refusal is shown and nothing
//   is added) and shows the page's dialog over it (ShowRowDialog);
// - 修改 (and a double-click in the grid) puts the current row into edit state and shows the
//   dialog; a row pending in the grid keeps its state and the dialog shows what was typed; on an
//   empty list it starts a new row instead, as 添加 does. A confirmed dialog posts the row,
//   another answer cancels it;
// - 保存 posts and 取消 cancels a pending row (with none, its key undoes the last delete);
// - 删除 runs aADelExecute, which by default asks DeleteQuestion() and deletes the current row
//   on Yes (nothing on an empty list);
// - leaving the grid for another control of the page posts a pending row (DbGrdExit; a dialog or
//   box taking the focus is not leaving); showing the page puts the focus in the grid; asking the
//   page to close posts a pending row and always allows closing (FormCloseQuery).
// Whatever the grid refuses (a post on leaving a row, a typed cell) is shown in one box, as every
// refused step of these handlers is.
//
// Loading (LoadList): the list statement runs on the list query; a failing statement has been
// shown once and leaves the list closed, and nothing else is refreshed. Otherwise the page's own
// ListLoaded() runs, the grid is rebuilt from the page code's configuration and the cursor goes
// to the newest row. ReloadList() lists the rows again as they were last loaded.
class TfmListPage : public QWidget, public TfmBase {
    Q_OBJECT
public:
    struct ToolBarSpec {
        // Object names of the buttons: add, edit, post, cancel, delete, display.
        std::array<const char*, 6> buttonNames;
        QString displayCaption;
        int buttonWidth;
    };

    // What the page says after a delete that Ctrl+Z can undo.
    static const QString kDeletedMessage;

    ~TfmListPage() override;

    // True while a delete or an import is remembered for Ctrl+Z.
    bool CanUndo() const { return static_cast<bool>(m_lastUndo.undo); }
    // Undoes the remembered delete or import (see the class comment); a failure, such as a
    // deleted row's ID having been taken meanwhile, is shown and changes nothing. Nothing happens
    // when nothing is remembered.
    void UndoLast();
    // Forgets what was remembered (the page is opened anew) and takes its message back.
    void ForgetLastUndo();

    // Posts a row being inserted or edited; closing is always allowed.
    bool FormCloseQuery();

    // The code the page was opened with: the iType of the rows listed and written, and the ID of
    // the grid configuration.
    int PageCode = 0;

    QAction* aAdd;
    QAction* aAedit;
    QAction* aAPost;
    QAction* aAcancel;
    QAction* aADel;
    QToolBar* tlb1;
    QToolButton* btnAdd;
    QToolButton* btnEdit;
    QToolButton* btnPost;
    QToolButton* btnCancel;
    QToolButton* btnDel;
    QToolButton* btnShow;
    QMenu* pm1;
    cw::DataGrid* DbGrd;
    cw::data::DataSource* ds1;

signals:
    // A message for the main window's status bar; empty text takes the page's message back.
    void StatusMessage(const QString& text);

protected:
    TfmListPage(QWidget* parent, const ToolBarSpec& toolBar);

    // The query the page lists, shown in the grid; the tool buttons follow its state.
    void SetListQuery(cw::data::Query* query);
    cw::data::Query* ListQuery() const { return m_query; }
    bool IsBrowsing() const;
    // True while the list query is open and holds a row being inserted or edited.
    bool IsPending() const;
    // Posts or cancels a pending row; a refusal is shown and answers false.
    bool PostPending();
    void CancelPending();
    // Shows a failure of the list query (a refused post or delete).
    void ReportFailure(const cw::Status& status);
    // Remembers `undo` as the last change Ctrl+Z takes back, in place of whatever was remembered,
    // and says `message` through StatusMessage. After the undo the list is reloaded; when
    // `rowToShow` is not -1 the cursor goes to the row of that ID; `undoneMessage`, when given,
    // is then said through StatusMessage.
    void RememberUndo(const QString& message, std::function<cw::Status()> undo, qint64 rowToShow = -1,
                      const QString& undoneMessage = QString());
    // Adds an entry of the 显示 menu whose trigger runs `handler` behind the error barrier.
    QAction* AddDisplayAction(const char* name, const QString& caption, int picture,
                              std::function<void()> handler);
    // Lists the rows of the statement `statement` makes (see the class comment). The statement
    // is made anew at every reload, so that a list of today is of the day of the reload; an empty
    // statement keeps the rows listed and refreshes the rest.
    void LoadList(std::function<QString()> statement);
    // Lists the rows again as the page last loaded them; nothing before the first load.
    void ReloadList();
    // Asks for a day in the date chooser; nothing when the person cancels.
    std::optional<QDateTime> ChooseDate();

    // The page's column beside which a page may add panels (above or under the tool bar and
    // grid), and the row holding that column (for panels at the right).
    QVBoxLayout* ListColumn() const { return m_column; }
    QHBoxLayout* PageRow() const { return m_row; }

    // Shows the page's dialog over the pending row (`adding` when it is a new row) and tells
    // whether the person confirmed it; the page then has written what the dialog holds into the
    // row. A failure to write is returned and shown, and the row stays pending.
    virtual cw::Status ShowRowDialog(bool adding, bool* confirmed) = 0;
    // What the page refreshes after each successful load, before the grid is rebuilt.
    virtual void ListLoaded() {}
    virtual void aAPostExecute();
    virtual void aAcancelExecute();
    virtual void aADelExecute();
    virtual void DbGrdExit();
    // The question asked before deleting the current row.
    virtual QString DeleteQuestion() const = 0;
    // Follows the list query's state with the tool buttons.
    virtual void ds1StateChange();

    void closeEvent(QCloseEvent* event) override;
    // A page shown starts with the keyboard in its list, its current row in sight.
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* AddToolButton(QAction* action, const char* name, int width);
    void Connect(QAction* action, void (TfmListPage::*handler)());
    void aAddExecute();
    void aAeditExecute();
    // Starts a row (append or edit) and shows the dialog over it, then posts or cancels it.
    void EditInDialog(cw::Status (cw::data::Query::*start)());
    // Puts the cursor on the last row of the list just loaded and scrolls the grid down to it:
    // a person opens a list to see what is newest. Nothing on a closed or empty list.
    void ShowNewestRows();
    // Ctrl+Z and 取消: cancels a pending row, or else undoes the last delete or import.
    void CancelOrUndo();

    cw::data::Query* m_query = nullptr;
    std::function<QString()> m_listStatement;
    struct LastUndo {
        std::function<cw::Status()> undo;
        qint64 rowToShow = -1;
        QString undoneMessage;
    };
    LastUndo m_lastUndo;
    QVBoxLayout* m_column;
    QHBoxLayout* m_row;
};
