// Both sides of one payment and moves between the person's own accounts, against a real book: the
// twin of a payment made through a payment service found on any page, and a transfer linked to its
// other side as it is written, and unlinked when the import is taken back.
#include "main/statements/ImportUndo.h"
#include "tests/main/statements/ImportBook.h"

namespace {

using cw::import::Flow;
using cw::import::PaymentSide;
using cw::import::StatementRow;
using cw::test::row;
using cw::test::statement;

constexpr int kCash = 11;
constexpr int kDeposit = 13;

StatementRow sided(StatementRow r, PaymentSide side) {
    r.paymentSide = side;
    return r;
}

StatementRow transfer(StatementRow r) {
    r.ownTransfer = true;
    return r;
}

QStringList lines(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

class OwnAccountsImport : public ImportBook {
protected:
    // Each entry as "iType|WriteDate|zy|CategoryID|partner's zy", in ID order.
    QStringList links() {
        cw::data::Query q(&connection);
        q.setSql(QStringLiteral("select j.iType, j.WriteDate, j.zy, j.CategoryID, p.zy from jz j "
                                "left join jz p on p.ID = j.TransferID order by j.ID"));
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
};

TEST_F(OwnAccountsImport, APaymentsOtherSideOnAnotherPageLeavesTheRowUntickedNamingWhereItIs) {
    // The service's statement, on the cash page: a burger paid with a bank card, a day before the
    // bank books it.
    importTicked(
        statement("支付宝账单", {sided(row("2023-05-04 12:00:00", Flow::Out, "26.00", "麦当劳", "汉堡", "A1"),
                                       PaymentSide::Service)}),
        kCash);
    typeByHand(kCash, "2023-05-05", "0", "35.00", "支付宝 打车");
    typeByHand(kCash, "2023-05-05", "0", "12.00", "午饭");

    cw::import::Statement bank = statement(
        "工商银行",
        {
            sided(row("2023-05-05", Flow::Out, "26.00", "支付宝-金拱门", "消费"), PaymentSide::Bank),
            // One entry answers for one row.
            sided(row("2023-05-05", Flow::Out, "26.00", "支付宝-金拱门", "消费"), PaymentSide::Bank),
            // Typed by hand naming the service counts; typed without, not.
            sided(row("2023-05-05", Flow::Out, "35.00", "支付宝-滴滴", "消费"), PaymentSide::Bank),
            sided(row("2023-05-05", Flow::Out, "12.00", "财付通-餐馆", "消费"), PaymentSide::Bank),
            // Two days after the service's row, or not through a service: no twin.
            sided(row("2023-05-06", Flow::Out, "26.00", "支付宝-金拱门", "消费"), PaymentSide::Bank),
            row("2023-05-05", Flow::Out, "26.00", "便利店", "消费"),
        });
    EXPECT_EQ(check(bank, kDeposit),
              (QStringList{QStringLiteral("可能重复：现金帐户 2023-05-04 的“麦当劳 汉堡”"), QString(),
                           QStringLiteral("可能重复：现金帐户 2023-05-05 的“支付宝 打车”"), QString(),
                           QString(), QString()}));
}

TEST_F(OwnAccountsImport, AServiceRowPaidByCardFindsTheBanksRowOnTheDepositPage) {
    importTicked(statement("工商银行", {sided(row("2023-05-05", Flow::Out, "18.00", "财付通-拼多多", "消费"),
                                              PaymentSide::Bank),
                                        row("2023-05-05", Flow::Out, "9.00", "便利店", "消费")}),
                 kDeposit, QStringLiteral("工商银行"));
    cw::import::Statement wechat = statement(
        "微信支付账单",
        {
            sided(row("2023-05-04 20:00:00", Flow::Out, "18.00", "拼多多", "纸巾", "W1"),
                  PaymentSide::Service),
            // The bank never books a payment before the service makes it.
            sided(row("2023-05-06 20:00:00", Flow::Out, "18.00", "拼多多", "纸巾", "W2"),
                  PaymentSide::Service),
            // The bank's entry must name the service.
            sided(row("2023-05-05 20:00:00", Flow::Out, "9.00", "便利店", "水", "W3"), PaymentSide::Service),
        });
    EXPECT_EQ(check(wechat, kCash),
              (QStringList{QStringLiteral("可能重复：银行存款（工商银行） 2023-05-05 的“财付通-拼多多 消费”"),
                           QString(), QString()}));
}

TEST_F(OwnAccountsImport, AnImportedTransferIsLinkedToItsOtherSideAndAnUndoUnlinksIt) {
    // The debit card's repayment, imported first: a transfer, with the book's 转账 category (80).
    importTicked(
        statement("工商银行", {transfer(row("2023-04-25", Flow::Out, "1234.56", "银行卡中心", "自动还款"))}),
        kDeposit, QStringLiteral("工商银行"));
    ASSERT_TRUE(connection.execute(QStringLiteral("update jz set CategoryID = 80")).isOk());
    // Typed by hand on the cash page, no category: a withdrawal's other side.
    typeByHand(kCash, "2023-04-26", "300.00", "0", "提现到钱包");
    // A purchase the same day, of another kind: never a transfer's other side.
    typeByHand(kCash, "2023-04-25", "0", "500.00", "买菜");
    ASSERT_TRUE(connection.execute(QStringLiteral("update jz set CategoryID = 1 where zy = '买菜'")).isOk());

    cw::import::Statement card =
        statement("招商银行信用卡", {
                                        transfer(row("2023-04-26", Flow::In, "1234.56", "", "还款")),
                                        transfer(row("2023-04-25", Flow::Out, "300.00", "", "转出到钱包")),
                                        transfer(row("2023-04-25", Flow::In, "500.00", "", "还款")),
                                        transfer(row("2023-04-28", Flow::In, "1234.56", "", "还款")),
                                    });
    const cw::import::ImportResult result = importTicked(card, kDeposit, QStringLiteral("招商银行"));
    ASSERT_EQ(result.entryIds.size(), 4u);
    EXPECT_EQ(links(), lines({
                           "13|2023-04-25|银行卡中心 自动还款|80|还款",
                           "11|2023-04-26|提现到钱包|80|转出到钱包",
                           "11|2023-04-25|买菜|1|",
                           "13|2023-04-25|转出到钱包|80|提现到钱包",
                           "13|2023-04-25|还款||",
                           "13|2023-04-26|还款|80|银行卡中心 自动还款",
                           "13|2023-04-28|还款||",
                       }))
        << "in the order of their moments; a link gives an entry without a category the book's 转账";

    int removed = 0;
    const cw::Status undone = cw::import::undoImport(&connection, result.written, &removed);
    ASSERT_TRUE(undone.isOk()) << undone.message().toStdString();
    EXPECT_EQ(removed, 4);
    // The entries that were there stay, unlinked, and the one the link gave a category has none again.
    EXPECT_EQ(links(), lines({"13|2023-04-25|银行卡中心 自动还款|80|", "11|2023-04-26|提现到钱包||",
                              "11|2023-04-25|买菜|1|"}));
    EXPECT_EQ(count("ImportBatch"), 1);
}

} // namespace
