#pragma once

#include "main/statements/DuplicateCheck.h"
#include "main/statements/ImportWriter.h"
#include "main/statements/StatementRow.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/main/statements/StatementMaker.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

// A fresh book (the starter database in a temporary installation) open on a connection of its
// own, with what the import tests do: the whole import as the window runs it (check, then write
// what stands ticked), entries typed by hand, and the journal read back as one line per entry.
class ImportBook : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setDatabasePath(install.databasePath());
        ASSERT_TRUE(connection.open().isOk());
    }

    // The reasons the check gave, one per row ("" for a row that stands ticked).
    QStringList check(cw::import::Statement& s, int page = 11) {
        EXPECT_TRUE(cw::import::markDuplicates(&connection, page, s).isOk());
        QStringList reasons;
        for (const cw::import::StatementRow& r : s.rows)
            reasons << r.skipReason;
        return reasons;
    }

    // Checks the statement and writes the rows left ticked, as 导入 does.
    cw::import::ImportResult importTicked(cw::import::Statement s, int page = 11, const QString& bank = {}) {
        check(s, page);
        std::vector<std::size_t> ticked;
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            if (s.rows[i].skipReason.isEmpty())
                ticked.push_back(i);
        }
        cw::import::ImportResult result;
        const cw::Status written = cw::import::writeImport(&connection, page, bank, s, ticked,
                                                           QStringLiteral("账单.csv"), {}, &result);
        EXPECT_TRUE(written.isOk()) << written.message().toStdString();
        return result;
    }

    void typeByHand(int page, const char* day, const char* jf, const char* df, const char* summary) {
        ASSERT_TRUE(
            connection
                .execute(QStringLiteral("insert into jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                                        "values (?, ?, ?, ?, 0, 0, ?)"),
                         {page, QString::fromUtf8(day), QVariant::fromValue(cw::test::money(jf)),
                          QVariant::fromValue(cw::test::money(df)), QString::fromUtf8(summary)})
                .isOk());
    }

    // Every entry as "iType|WriteDate|jf|df|jfother|dfother|zy|Memo|yh", in ID order.
    QStringList journal() {
        cw::data::Query q(&connection);
        q.setSql(QStringLiteral(
            "select iType, WriteDate, jf, df, jfother, dfother, zy, Memo, yh from jz order by ID"));
        QStringList lines;
        if (!q.open())
            return {QStringLiteral("(no journal)")};
        for (cw::Status moved = cw::Status::ok(); moved && !q.eof(); moved = q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i)->asString();
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }

    qint64 count(const char* table) {
        cw::data::Query q(&connection);
        q.setSql(QStringLiteral("select count(*) as n from ") + QLatin1String(table));
        return q.open() ? q.fieldByName(QStringLiteral("n")).asInteger() : -1;
    }

    cw::test::TempInstall install;
    cw::data::Connection connection;
};
