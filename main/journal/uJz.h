#pragma once

#include "main/journal/AnalysisBar.h"
#include "main/lists/uListPage.h"
#include "platform/core/Status.h"

#include <QDate>
#include <QDateTime>
#include <memory>
#include <optional>

class TfmEntryDialog;
class TfmimgTab;

namespace cw {
class Money;
class NavBar;
class NavBarItem;
namespace data {
class Field;
}
} // namespace cw

// Which rows LoadJournal lists: all rows of the page code, today's rows, or one date's rows.
enum JournalMode : int { jmAll = 0, jmToday = 1, jmDate = 2 };

// The journal page of one account kind (fmjz): the list of its entries with the list pages' tool
// bar (TfmListPage), the 显示 menu of three display actions, and the analysis bar mpr1 at the
// right with the running totals of the kind and its four chart items.
//
// PageCode is at once the iType of the rows listed and written and the ID of the grid
// configuration. The kinds with an entry dialog are 11 cash and 12 other accounts (both with the
// cash dialog), 13 bank deposit, 14 investment and 15 loan; any other code gets a working list
// whose 添加 adds nothing.
//
// Amounts: the four amount fields show 0 as empty text; a text typed into them (in the grid or
// in a dialog) is stored exactly or refused with a message, never rounded; empty text stores 0.
class Tfmjz final : public TfmListPage {
    Q_OBJECT
public:
    explicit Tfmjz(QWidget* parent = nullptr);
    ~Tfmjz() override;

    // Sets PageCode and lists its rows by `mode` (for jmDate those of `date`'s day; jmToday
    // takes today from the clock at every load) as the list pages load (TfmListPage::LoadList);
    // after a load the analysis bar is rebuilt. An unknown mode
    // keeps the list as it is and refreshes the rest.
    void LoadJournal(int pageCode, int mode, const QDateTime& date);
    // Rebuilds the analysis bar from fresh sums over all rows of PageCode, whatever the list
    // shows. A failing sum statement has been shown; the bar keeps what was built before it.
    void BuildAnalysisBar();

    // Stores a typed amount: empty text stores 0; otherwise the text must be a decimal number
    // with at most four decimals that money holds exactly, or it is refused with a message and
    // the field keeps its value.
    static cw::Status AmountSetText(cw::data::Field& field, const QString& text);
    // The analysis bar's width (AnalysisBar::Width).
    static int AnalysisBarWidth() { return AnalysisBar::Width(); }

    cw::NavBar* mpr1;
    cw::data::Query* qry2;
    cw::data::Query* qry1;
    QAction* actshowall;
    QAction* actcurr;
    QAction* actshowchoose;
    // 导出到CSV文件...: the rows listed, with the grid's columns, into a file of the person's choice.
    QAction* actexportcsv;
    // 从账单导入...: a statement file of the person's choice previewed and written as entries of
    // PageCode; a local file dropped on the page does the same. After an import the page lists all
    // its rows, says how many were written, and Ctrl+Z takes the whole import back.
    QAction* actimport;
    // 重新分类: the page's entries still 未分类 get the category of the first rule that catches
    // them, in one step that Ctrl+Z takes back; the page says how many.
    QAction* actreclassify;

    // 转账...: the transfer dialog (TfmTransfer) from this page's account; its two entries are
    // written at once, the list shows them, and Ctrl+Z takes both back. Deleting one side of a
    // transfer deletes both after one question (Ctrl+Z brings both back); changing one side offers
    // to change the other the same way.
    QAction* acttransfer;
    void NewTransfer();

signals:
    // The grid's find bar asked to look for `text` in every account (在全部帐户中查找).
    void SearchEverywhere(const QString& text);

public:
    // Imports the statement file at `path` as 从账单导入... does after its file dialog.
    // The new entries are selected in the list, and Ctrl+Z says how many it took back.
    void ImportFile(const QString& path);
    // The categories changed elsewhere (renamed, merged, deleted): the rows are listed again.
    void CategoriesChanged();
    // The page's own chart page: hidden until a chart item is chosen, then covering the page
    // until its 关闭 hides it again.
    TfmimgTab* ChartForm;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The entry dialog of PageCode over the pending row; with none, the row is not confirmed.
    cw::Status ShowRowDialog(bool adding, bool* confirmed) override;
    void ListLoaded() override;
    QString DeleteQuestion() const override;
    void aADelExecute() override;

private:
    // Selects the listed rows of the entries `ids`, the cursor on the first of them.
    void SelectEntries(const std::vector<qint64>& ids);
    void qry2AfterInsert();
    void qry2AfterPost();
    // The amount and date fields of qry2, at each of its opens: their display, set-text handlers
    // and valid characters.
    void HookListFields();
    // The entry dialog of PageCode bound to the row being filled; none for kinds without one.
    std::unique_ptr<TfmEntryDialog> CreateEntryDialog();
    void RememberBank();
    void AnalysisButtonClick(cw::NavBarItem* item);
    void actshowchooseExecute();
    void actexportcsvExecute();
    void actimportExecute();
    void actreclassifyExecute();
    // After an edit of one side of a transfer: offers to change the other side the same way.
    void FollowTransfer();

    // The last load found amounts out of range and said so: failing sums are not told again.
    bool m_amountsOutOfRangeTold = false;
    // The one day the list shows, when it shows only one.
    std::optional<QDate> m_shownDay;
    // Where the last export went: the next one starts there.
    QString m_exportPath;
    // The folder of the last statement imported: the next file dialog starts there.
    QString m_importFolder;
};
