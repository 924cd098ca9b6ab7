#pragma once

#include "main/categories/CategoryList.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace cw::test {

// A starter book, with its categories and rules, opened through the data layer.
class CategoryBook : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setDatabasePath(install.databasePath());
        ASSERT_TRUE(connection.open().isOk());
    }

    // The first column of every row of `sql`, as text.
    QStringList column(const QString& sql) {
        data::Query q(&connection);
        q.setSql(sql);
        const Status s = q.open();
        EXPECT_TRUE(s.isOk()) << qPrintable(sql) << ": " << qPrintable(s.message());
        QStringList values;
        for (int row = 0; row < q.rowCount(); ++row)
            values << q.stringAt(row, 0);
        return values;
    }
    qint64 idOf(const char* name) {
        categories::CategoryList list;
        EXPECT_TRUE(list.load(&connection).isOk());
        const categories::Category* c = list.byName(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c ? c->id : 0;
    }
    // An entry of page `page` with `summary`, `category` (0: 未分类) and an amount out.
    qint64 addEntry(int page, const char* summary, qint64 category = 0, const char* out = "10") {
        EXPECT_TRUE(
            connection
                .execute(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, "
                                        "CategoryID) VALUES (?, '2026-03-01', 0, ?, 0, 0, ?, ?)"),
                         {page, QString::fromLatin1(out), QString::fromUtf8(summary),
                          category == 0 ? QVariant() : QVariant(category)})
                .isOk());
        return connection.lastInsertRowId();
    }

    TempInstall install;
    data::Connection connection;
};

} // namespace cw::test
