// Words for whoever looks into a failure, carried inside a message for a person.
#include "platform/core/MessageDetails.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageDetails, MarkedWordsLeaveTheTextWhereverTheyStand) {
    const QString m = cw::kDetailsMark;
    const QString engine =
        cw::withDetails(QStringLiteral("磁盘已满。"), QStringLiteral("database or disk is full"));
    const struct {
        QString message;
        QString text;
        QString details;
    } cases[] = {
        {QStringLiteral("数据备份成功！"), QStringLiteral("数据备份成功！"), QString()},
        {QStringLiteral("数据恢复失败！\r") + engine, QStringLiteral("数据恢复失败！\r磁盘已满。"),
         QStringLiteral("database or disk is full")},
        // In the middle of a sentence, and twice.
        {QStringLiteral("第 3 行写入时出错（") + engine + QStringLiteral("），没有写入任何记录。\r") +
             cw::withDetails(QStringLiteral("已损坏。"), QStringLiteral("malformed")),
         QStringLiteral("第 3 行写入时出错（磁盘已满。），没有写入任何记录。\r已损坏。"),
         QStringLiteral("database or disk is full\nmalformed")},
        // A mark without its pair: the rest is details.
        {QStringLiteral("不是数据库文件。") + m + QStringLiteral("file is not a database"),
         QStringLiteral("不是数据库文件。"), QStringLiteral("file is not a database")},
    };
    for (const auto& c : cases) {
        const cw::SplitMessage split = cw::splitDetails(c.message);
        EXPECT_EQ(split.text, c.text) << c.message.toStdString();
        EXPECT_EQ(split.details, c.details) << c.message.toStdString();
    }
    EXPECT_EQ(cw::withDetails(QStringLiteral("磁盘已满。"), QString()), QStringLiteral("磁盘已满。"));
}

} // namespace
