#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace cw::test {

// A starter database with a few journal rows whose sums are easy to check by hand, opened
// through the data layer.
class JournalDb : public ::testing::Test {
protected:
    void SetUp() override {
        install.exec(QStringLiteral(
            "INSERT INTO jz (ID,iType,WriteDate,jf,df,jfother,dfother,zy,Memo,yh,Caption,NoteDate) VALUES "
            "(1,11,'2025-12-20',100,0,0,0,'期初余额',NULL,NULL,NULL,NULL),"
            "(2,11,'2026-01-05',0,30.5,0,0,'午餐',NULL,NULL,NULL,NULL),"
            "(3,11,'2026-01-05',12.25,0,0,0,'红包','压岁钱',NULL,NULL,NULL),"
            "(4,13,'2026-01-10',1000,0,2.5,0.5,'存款',NULL,'中国银行',NULL,NULL),"
            "(5,12,'2026-01-11',5,0,0,0,NULL,NULL,NULL,NULL,NULL),"
            "(6,51,'2026-01-05',NULL,NULL,NULL,NULL,NULL,'带上卡',NULL,'交水费','2026-01-05'),"
            "(7,52,'2026-01-06',NULL,NULL,NULL,NULL,NULL,'买花',NULL,'纪念日','2026-01-06');"));
        connection.setDatabasePath(install.databasePath());
        ASSERT_TRUE(connection.open().isOk());
    }

    // Each row as its fields' texts joined by tabs (empty for an empty value).
    QStringList rowsOf(const QString& sql) {
        data::Query q(&connection);
        q.setSql(sql);
        const Status s = q.open();
        EXPECT_TRUE(s.isOk()) << qPrintable(sql) << ": " << qPrintable(s.message());
        QStringList rows;
        for (cw::Status moved = q.first(); moved && !q.eof(); moved = q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i)->asString();
            rows << cells.join(QLatin1Char('\t'));
        }
        return rows;
    }

    TempInstall install;
    data::Connection connection;
};

} // namespace cw::test
