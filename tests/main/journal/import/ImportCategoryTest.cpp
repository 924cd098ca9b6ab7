// The preview's 分类 column: 支付宝's own 交易分类, the rules for files without one, the person's
// choice for one row or many with the rule it teaches, and the categories the import writes.
#include "main/categories/CategoryQuestion.h"
#include "main/journal/import/ImportGrid.h"
#include "tests/main/journal/import/ImportWindowFixture.h"

#include <QComboBox>
#include <QItemSelectionModel>

namespace {

using cw::MessageBox;
using cw::import::ImportRowsModel;

// Adds to the window fixture the steps a person takes on the preview's 分类 column, and a reading of
// the categories the import stored.
class ImportCategory : public ImportWindowFixture {
protected:
    // Selects `rows` of the preview's grid, as a person does with Ctrl held.
    static void select(TfmImport* preview, std::initializer_list<int> rows) {
        QItemSelectionModel* selection = preview->grdRows->selectionModel();
        // Clearing first keeps rows from an earlier call from staying selected; the Rows flag
        // widens each index to its whole row, so the column only serves to make an index.
        selection->clearSelection();
        for (const int row : rows)
            selection->select(preview->Rows()->index(row, ImportRowsModel::kSummary),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Presses 设置分类... and picks `name` in the question.
    static void chooseCategory(TfmImport* preview, const QString& name) {
        // The answer is registered before the click because the question opens modally and the
        // click returns only after it closes; an item is found when its text ends with `name`.
        cw::test::onNextModal([name](QWidget* w) {
            auto* ask = qobject_cast<cw::categories::CategoryQuestion*>(w);
            ASSERT_NE(ask, nullptr);
            const int at = ask->choiceBox->findText(name, Qt::MatchEndsWith);
            ASSERT_GE(at, 0) << name.toStdString();
            ask->choiceBox->setCurrentIndex(at);
            ask->okButton->click();
        });
        preview->btnCategory->click();
    }
    // Lists the page's entries in ID order as name/kind; an entry without a category reads 未分类/
    // because both sides fall back, and a query that fails to open gives an empty list.
    QStringList storedCategories(int page) const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(
            QStringLiteral("select ifnull(c.Name, '未分类') || '/' || ifnull(c.Kind, '') from jz left join "
                           "Category c on c.ID = jz.CategoryID where jz.iType=%1 order by jz.ID")
                .arg(page));
        QStringList names;
        if (q.open()) {
            for (int row = 0; row < q.rowCount(); ++row)
                names << q.stringAt(row, 0);
        }
        return names;
    }
};

// Row 1's 数字服务 is not yet a category, so it shows （新）; the third row's 交易分类 is '/' yet it shows
// 餐饮美食, and the fourth, '/' at 书店, stays 未分类.
TEST_F(ImportCategory, AlipaysOwnCategoryComesFirstAndANewOneIsAddedWithTheKindItsRowsShow) {
    load(11);
    const QString path = alipayFile(
        QStringLiteral("支付宝.csv"),
        {QStringLiteral("2026-04-03 12:30:05,餐饮美食,滴滴,/,快车,支出,20.00,花呗,交易成功,A1,,,"),
         QStringLiteral("2026-04-04 12:30:05,数字服务,某应用,/,会员退款,收入,15.00,余额,交易成功,A2,,,"),
         QStringLiteral("2026-04-05 12:30:05,/,美团,/,外卖订单,支出,30.00,花呗,交易成功,A3,,,"),
         QStringLiteral("2026-04-06 12:30:05,/,书店,/,买书,支出,40.00,花呗,交易成功,A4,,,")});
    importByMenu(path, [&](TfmImport* preview) {
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kCategory),
                  L({"餐饮美食", "数字服务（新）", "餐饮美食", "未分类"}));
        EXPECT_EQ(preview->Rows()->headerData(ImportRowsModel::kCategory, Qt::Horizontal, Qt::DisplayRole),
                  QStringLiteral("分类"));
        preview->btnImport->click();
    });
    // The new 数字服务 takes its kind from its only row, a 收入 row, and is stored as kind 1, while the
    // 支出 rows show kind 2; 未分类 has no kind.
    EXPECT_EQ(storedCategories(11), L({"餐饮美食/2", "数字服务/1", "餐饮美食/2", "未分类/"}));
}

TEST_F(ImportCategory, SeveralRowsChangedAtOnceTeachARuleThatMovesTheOthers) {
    load(11);
    const QString path =
        alipayFile(QStringLiteral("支付宝.csv"),
                   {QStringLiteral("2026-04-01 08:00:00,/,星巴克,/,拿铁,支出,30.00,花呗,交易成功,B1,,,"),
                    QStringLiteral("2026-04-02 08:00:00,/,星巴克,/,美式,支出,28.00,花呗,交易成功,B2,,,"),
                    QStringLiteral("2026-04-03 08:00:00,/,星巴克,/,月饼,支出,35.00,花呗,交易成功,B3,,,"),
                    QStringLiteral("2026-04-04 08:00:00,/,余额宝,/,收益发放,收入,1.20,余额,交易成功,B4,,,")});
    importByMenu(path, [&](TfmImport* preview) {
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kCategory),
                  L({"未分类", "未分类", "未分类", "投资收益"}));
        // Only row 2 is selected, so the choice and the question concern it alone.
        select(preview, {2});
        chooseCategory(preview, QStringLiteral("人情往来"));
        // 否: nothing learned, only the row chosen changes.
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().last().text, QStringLiteral("以后“星巴克”都记为“人情往来”？"));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kCategory),
                  L({"未分类", "未分类", "人情往来", "投资收益"}));

        // Answering 是 makes the pick a rule for the counterparty 星巴克 instead of a change to row 0
        // alone.
        MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
        select(preview, {0});
        chooseCategory(preview, QStringLiteral("餐饮美食"));
        EXPECT_EQ(MessageBox::shown().last().text, QStringLiteral("以后“星巴克”都记为“餐饮美食”？"));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kCategory),
                  L({"餐饮美食", "餐饮美食", "人情往来", "投资收益"}))
            << "the second row follows the rule just learned; the person's own choice stays";
        preview->btnImport->click();
    });
    EXPECT_EQ(storedCategories(11), L({"餐饮美食/2", "餐饮美食/2", "人情往来/2", "投资收益/1"}));
    // Field, MatchKind and Pattern are joined into one string, so the rule first by SortOrder is
    // checked in one comparison.
    cw::data::Query rule(fmdm->SysConn);
    rule.setSql(
        QStringLiteral("select Field || MatchKind || Pattern from CategoryRule order by SortOrder limit 1"));
    ASSERT_TRUE(rule.open());
    EXPECT_EQ(rule.stringAt(0, 0), QStringLiteral("22星巴克")) << "the learned rule stands first";
}

TEST_F(ImportCategory, ManyRowsChangedAtOnce) {
    load(11);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kCategory),
                  L({"餐饮美食", "未分类", "投资理财", "日用百货"}))
            << "a red packet received is not spending of 转账红包";
        // Rows 0, 1 and 3 change together; row 2, left out of the selection, keeps 投资理财.
        select(preview, {0, 1, 3});
        chooseCategory(preview, QStringLiteral("未分类"));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kCategory),
                  L({"未分类", "未分类", "投资理财", "未分类"}));
        EXPECT_TRUE(MessageBox::shown().isEmpty()) << "未分类 teaches nothing";
    });
}

} // namespace
