#pragma once

#include "main/app/SqlRunner.h"
#include "main/app/uBase.h"
#include "main/app/uDm.h"
#include "main/journal/uEntryDialog.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace cw::test {

// An entry dialog over a journal list as the journal page keeps it: the page's list statement on
// a real database, its amount fields showing 0 as empty, and a row appended with the page's
// defaults or put into edit state.
class EntryDialogFixture {
public:
    EntryDialogFixture() {
        cw::Clock::pin(cw::DateText::make(QDate(2026, 3, 15), QTime(9, 30)));
        dm = std::make_unique<Tfmdm>();
        fmdm = dm.get();
        journal = std::make_unique<cw::data::Query>(fmdm->SysConn);
        ds1 = std::make_unique<cw::data::DataSource>();
        ds1->setDataSet(journal.get());
        cw::MessageBox::clearShown();
    }
    ~EntryDialogFixture() {
        dialog.reset();
        ds1.reset();
        journal.reset();
        dm.reset();
    }

    // A deposit entry is at a bank.
    void storeRow(int code, const QString& date, const QString& jf = QStringLiteral("0"),
                  const QString& zy = QString()) {
        install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, yh) "
                                    "VALUES (%1, '%2', %3, 0, 0, 0, '%4', %5)")
                         .arg(code)
                         .arg(date, jf, zy, code == 13 ? QStringLiteral("'中国银行'") : QStringLiteral("NULL")));
    }
    // Lists the account's rows, all of them or those of one date.
    void list(int code, const QString& date = QString()) {
        const QString sql =
            date.isEmpty()
                ? QStringLiteral("Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh,CategoryID,"
                                 "ifnull((select Name from Category where Category.ID=Jz.CategoryID),'') as "
                                 "CategoryName from Jz where iType=%1 order by WriteDate,ID")
                      .arg(code)
                : QStringLiteral("Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh,CategoryID,"
                                 "ifnull((select Name from Category where Category.ID=Jz.CategoryID),'') as "
                                 "CategoryName from Jz where iType=%1 and WriteDate=#%2# order by WriteDate,ID")
                      .arg(code)
                      .arg(date);
        ASSERT_TRUE(ExecSql(journal.get(), sql));
        for (const char* amount : {"jf", "jfother", "df", "dfother"})
            TfmBase::BlankZeroField(journal.get(), QString::fromLatin1(amount));
        code_ = code;
    }
    // The row the page's 添加 starts: today, the account's code, zero amounts.
    void appendRow() {
        ASSERT_TRUE(journal->append());
        ASSERT_TRUE(field("WriteDate").setAsString(cw::DateText::format(cw::Clock::today().date())));
        ASSERT_TRUE(field("iType").setValue(code_));
        for (const char* amount : {"jf", "jfother", "df", "dfother"})
            ASSERT_TRUE(field(amount).setValue(0));
    }
    void editRow(int row) {
        ASSERT_TRUE(journal->moveTo(row).isOk());
        ASSERT_TRUE(journal->edit());
    }

    template <class Dialog> Dialog* open() {
        auto made = std::make_unique<Dialog>();
        Dialog* d = made.get();
        dialog = std::move(made);
        d->BindEntry(ds1.get());
        d->show();
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }

    cw::data::Field& field(const char* name) const { return journal->fieldByName(QString::fromLatin1(name)); }
    // One value read back from the database file.
    QString stored(const QString& sql) const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(sql);
        EXPECT_TRUE(q.open());
        return q.isEmpty() ? QStringLiteral("<no row>") : q.field(0)->asString();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    cw::test::TempInstall install;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<cw::data::Query> journal;
    std::unique_ptr<cw::data::DataSource> ds1;
    std::unique_ptr<TfmEntryDialog> dialog;
    int code_ = 0;
};

} // namespace cw::test
