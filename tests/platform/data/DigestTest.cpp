// The 64-bit digest of a text, computed by the program and by the engine: both must give the same
// value for every text, or a key written by one would never be found by the other.
#include "platform/core/Digest64.h"
#include "platform/data/Statement.h"
#include "tests/platform/data/JournalFixture.h"

#include <sqlite3.h>

namespace {

using cw::test::JournalDb;

class Digest : public JournalDb {
protected:
    // What the engine answers for `select digest64(?)`; nothing for NULL.
    std::optional<qint64> engineDigest(const QVariant& value) {
        cw::data::Statement statement;
        EXPECT_TRUE(connection.prepare(QStringLiteral("select digest64(?)"), &statement).isOk());
        EXPECT_TRUE(statement.bind({value}).isOk());
        bool hasRow = false;
        EXPECT_TRUE(statement.step(&hasRow).isOk());
        EXPECT_TRUE(hasRow);
        if (sqlite3_column_type(statement.handle(), 0) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_int64(statement.handle(), 0);
    }
};

TEST_F(Digest, IsTheFirstEightBytesOfTheSha256ReadBigEndian) {
    // SHA-256("abc") begins ba7816bf 8f01cfea.
    EXPECT_EQ(cw::digest64(QStringLiteral("abc")), qint64(0xba7816bf8f01cfeaULL));
    EXPECT_NE(cw::digest64(QStringLiteral("abc")), cw::digest64(QStringLiteral("abd")));
}

TEST_F(Digest, TheEngineAndTheProgramAgreeOnEveryText) {
    const QString texts[] = {
        QStringLiteral("x"),
        QStringLiteral("支付宝账单\x1f"
                       "2023012722001400001\x1f"
                       "O\x1f"
                       "12.5"),
        QStringLiteral("工商银行\x1f"
                       "2023-01-27 12:30:05\x1f"
                       "午餐\x1f\x1f"
                       "I\x1f"
                       "0.01#2"),
        QStringLiteral("😀 emoji and ASCII"),
        QString(300, QChar(0x4E2D)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_EQ(engineDigest(text), cw::digest64(text));
    }
    EXPECT_EQ(engineDigest(QVariant()), std::nullopt);
}

} // namespace
