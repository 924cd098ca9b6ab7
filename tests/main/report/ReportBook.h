/*
 * Builds the book shared by the report tests on top of BookFixture. SetUp adds the categories 餐饮
 * with its sub-category 午餐, 交通, 工资 and a transfer category, then entries on accounts 11, 13 and 15
 * from January to March 2026. It links one transfer pair through TransferID, adds one entry a day
 * before and one a day after the period, and adds an event row. Tests compare the report built
 * over this book with journalSum, a direct SQL sum over jz. The base SetUp must run first, because
 * every insert goes into the book that it opens.
 */
#pragma once

#include "tests/main/search/BookFixture.h"

// A list of texts written as UTF-8 literals.
inline QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// The report's book: January to March 2026 with every kind of entry, April empty, and entries
// just outside the period.
class ReportBook : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        food = addCategory(QStringLiteral("餐饮"), 2);
        lunch = addCategory(QStringLiteral("午餐"), 2, food);
        travel = addCategory(QStringLiteral("交通"), 2);
        salary = addCategory(QStringLiteral("工资"), 1);
        transfer = addCategory(QStringLiteral("账户互转"), 3);
        add({11, "2026-01-05", "0", "12.3", "午饭", lunch});
        add({11, "2026-01-06", "0", "0.1", "早饭", food});
        add({11, "2026-01-07 12:00:00", "0", "0.2", "零食", food});
        add({11, "2026-02-01", "5", "0", "退款", food});
        add({11, "2026-03-03", "0", "30", "地铁", travel});
        add({13, "2026-01-01", "1000", "0", "期初余额"});
        add({13, "2026-01-10", "8000.25", "0", "代发工资", salary});
        // An interest posting with jfother 0.33 and dfother 1.5 and no category, so a single entry
        // carries both an income and a fee.
        add({13, "2026-01-31", "0", "0", "结息", 0, "", "", "0.33", "1.5"});
        add({13, "2026-02-15", "0", "100", "取现"});
        add({15, "2026-02-20", "200", "0", "借入"});
        // Both halves are added before they are linked, so each ID is known when the next
        // statement points each row at the other through TransferID.
        const qint64 out = add({13, "2026-03-01", "0", "500", "转到现金", transfer});
        const qint64 in = add({11, "2026-03-01", "500", "0", "从银行转入", transfer});
        install.exec(
            QStringLiteral("UPDATE jz SET TransferID=%1 WHERE ID=%2; UPDATE jz SET TransferID=%2 WHERE ID=%1")
                .arg(out)
                .arg(in));
        // One day before and one day after the period, to show that the report's bounds leave them
        // out.
        add({11, "2025-12-31", "0", "999", "去年"});
        add({11, "2026-05-01", "0", "888", "以后"});
        // An event row (iType 51) inside the period, with no amounts.
        install.exec(
            QStringLiteral("INSERT INTO jz (iType, WriteDate, Caption) VALUES (51, '2026-02-02', '事件')"));
    }

    // What the journals' own sum statement gives for the accounts (all when empty) in [from, to),
    // opening balances left out.
    cw::Money journalSum(const QList<int>& accounts, const QDate& from, const QDate& to) const {
        QStringList codes;
        // An empty account list stands for codes 11 through 15.
        for (const int code : accounts.isEmpty() ? QList<int>{11, 12, 13, 14, 15} : accounts)
            codes << QString::number(code);
        cw::data::Query q(fmdm->SysConn);
        // jf + jfother less df + dfother is each entry's balance change, and rows with the summary
        // 期初余额 are left out. WriteDate is compared as text, so 2026-01-07 12:00:00 is still before
        // 2026-02-01.
        q.setSql(
            QStringLiteral(
                "select sum(jf+jfother-df-dfother) from jz where iType in (%1) and WriteDate >= '%2' "
                "and WriteDate < '%3' and zy <> '期初余额'")
                .arg(codes.join(QLatin1Char(',')), from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
        EXPECT_TRUE(q.open());
        return q.field(0)->asMoney();
    }

    // Category IDs set in SetUp; they stay 0 until SetUp runs.
    qint64 food = 0, lunch = 0, travel = 0, salary = 0, transfer = 0;
};
