// The deposit dialog's bank: the list from table yh, and the row's bank name following every
// change the person makes in the combo, and no other.
#include "main/journal/uck.h"
#include "tests/main/journal/EntryDialogFixture.h"
#include "tests/support/Gui.h"
#include "tests/support/QtPrinters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class DepositDialogTest : public ::testing::Test, protected cw::test::EntryDialogFixture {
protected:
    QStringList offered(const Tfmck* d) const {
        QStringList names;
        for (int i = 0; i < d->cbb1->count(); ++i)
            names << d->cbb1->itemText(i);
        return names;
    }
};

const QStringList kStarterBanks = {QStringLiteral("中国工商银行"),    QStringLiteral("中国农业银行"),
                                   QStringLiteral("中国银行"),        QStringLiteral("中国建设银行"),
                                   QStringLiteral("交通银行"),        QStringLiteral("招商银行"),
                                   QStringLiteral("中国邮政储蓄银行")};

TEST_F(DepositDialogTest, OffersTheBanksInTableOrderAndShowsTheRowsBankWithoutWritingIt) {
    install.exec(QStringLiteral("INSERT INTO yh (yh) VALUES ('O''Brien Savings')"));
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, yh) "
                                "VALUES (13, '2026-03-01', 10, 0, 0, 0, '交通银行')"));
    list(13);
    editRow(0);
    Tfmck* d = open<Tfmck>();
    EXPECT_EQ(d->lbl8->text(), QStringLiteral("请选择银行:"));
    EXPECT_EQ(d->lbl8->buddy(), d->cbb1);
    EXPECT_EQ(d->cbb1->width(), 121);
    EXPECT_TRUE(d->cbb1->isEditable());
    EXPECT_FALSE(d->yh->isVisible());
    // The date and the bank stand side by side above the amounts.
    EXPECT_EQ(d->cbb1->geometry().center().y(), d->dtp1->geometry().center().y());
    EXPECT_LT(d->cbb1->geometry().bottom(), d->grp1->geometry().top());
    EXPECT_LE(d->cbb1->geometry().right(), d->grp1->geometry().right());

    EXPECT_EQ(offered(d), kStarterBanks + QStringList{QStringLiteral("O'Brien Savings")});
    EXPECT_EQ(d->cbb1->currentText(), QStringLiteral("交通银行"));
    EXPECT_FALSE(journal->isModified());
    // The arrow keys walk on from the row's bank.
    d->cbb1->setFocus();
    QTest::keyClick(d->cbb1, Qt::Key_Down);
    EXPECT_EQ(field("yh").asString(), QStringLiteral("招商银行"));
}

TEST_F(DepositDialogTest, ANewRowStartsWithoutABankEvenThoughTheListHasOne) {
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) "
                                "VALUES (13, '2026-03-01', 10, 0, 0, 0)"));
    list(13);
    appendRow();
    Tfmck* d = open<Tfmck>();
    EXPECT_EQ(d->cbb1->count(), kStarterBanks.size());
    EXPECT_EQ(d->cbb1->currentText(), QString());
    EXPECT_TRUE(field("yh").isNull());
}

// The next deposit most often goes to the bank of the last one: a new entry starts with it, in
// the box and in the row alike; an entry being changed keeps its own.
TEST_F(DepositDialogTest, ANewEntryStartsWithTheBankOfTheLastEntry) {
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, yh) VALUES "
                                "(13, '2026-03-05', 10, 0, 0, 0, '招商银行'), "
                                "(13, '2026-03-01', 10, 0, 0, 0, '交通银行'), "
                                "(13, '2026-03-02', 10, 0, 0, 0, ''), "
                                "(11, '2026-03-03', 10, 0, 0, 0, '现金银行')"));
    list(13);
    appendRow();
    Tfmck* d = open<Tfmck>();
    EXPECT_EQ(d->cbb1->currentText(), QStringLiteral("交通银行"));
    EXPECT_EQ(field("yh").asString(), QStringLiteral("交通银行"));
    d->reject();
    journal->cancel();

    editRow(0);
    d = open<Tfmck>();
    EXPECT_EQ(d->cbb1->currentText(), field("yh").asString());
    EXPECT_FALSE(journal->isModified());
}

// 确定 without a bank says why and keeps the dialog, the focus in the bank box.
TEST_F(DepositDialogTest, AnEntryWithoutABankIsRefused) {
    list(13);
    appendRow();
    Tfmck* d = open<Tfmck>();
    cw::MessageBox::clearShown();
    d->jf->setFocus();
    QTest::keyClicks(d->jf, QStringLiteral("100"));
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        d->cbb1->setEditText(blank);
        d->btn1->click();
        ASSERT_EQ(cw::MessageBox::shown().size(), 1);
        EXPECT_EQ(cw::MessageBox::shown().first().text, QStringLiteral("请选择或输入银行：每笔存款都要记明是哪家银行的"));
        EXPECT_EQ(cw::MessageBox::shown().first().owner, d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->cbb1->isAncestorOf(focused()) || focused() == d->cbb1);
        cw::MessageBox::clearShown();
    }
    d->cbb1->lineEdit()->clear();
    cw::test::commitText(d->cbb1->lineEdit(), QStringLiteral("中国银行"));
    d->btn1->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(field("yh").asString(), QStringLiteral("中国银行"));
}

TEST_F(DepositDialogTest, EveryChangeThePersonMakesIsTheRowsBankAtOnce) {
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) "
                                "VALUES (13, '2026-03-01', 10, 0, 0, 0)"));
    list(13);
    appendRow();
    Tfmck* d = open<Tfmck>();
    d->cbb1->setFocus();

    // Picked from the list with the keyboard, then edited by typing.
    QTest::keyClick(d->cbb1, Qt::Key_Down);
    EXPECT_EQ(d->cbb1->currentText(), kStarterBanks.first());
    EXPECT_EQ(field("yh").asString(), kStarterBanks.first());
    QTest::keyClick(d->cbb1, Qt::Key_End);
    QTest::keyClick(d->cbb1, Qt::Key_Backspace);
    EXPECT_EQ(field("yh").asString(), QStringLiteral("中国工商银"));
    cw::test::commitText(d->cbb1->lineEdit(), QStringLiteral("行北京分行"));
    EXPECT_EQ(field("yh").asString(), QStringLiteral("中国工商银行北京分行"));

    // A name with a quote is written as typed; erasing everything leaves an empty name.
    d->cbb1->lineEdit()->selectAll();
    QTest::keyClicks(d->cbb1, QStringLiteral("Bob's  "));
    EXPECT_EQ(field("yh").asString(), QStringLiteral("Bob's  "));
    d->cbb1->lineEdit()->selectAll();
    QTest::keyClick(d->cbb1, Qt::Key_Delete);
    EXPECT_EQ(field("yh").asString(), QString());

    QTest::keyClicks(d->cbb1, QStringLiteral("ABC"));
    EXPECT_EQ(d->cbb1->count(), kStarterBanks.size());
    d->jf->setFocus();
    QTest::keyClicks(d->jf, QStringLiteral("1"));
    d->btn1->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->cbb1->count(), kStarterBanks.size()) << "the list is the table's";
    ASSERT_TRUE(journal->post());
    EXPECT_EQ(stored(QStringLiteral("select yh from jz where iType=13 and WriteDate=#2026-03-15#")),
              QStringLiteral("ABC"));
}

// The bank list is read as the dialog shows; a statement the book refuses is told once, in a box
// owned by the dialog, and the dialog still opens with an empty list.
TEST_F(DepositDialogTest, AFailingBankListIsReportedAndANameCanStillBeTyped) {
    install.exec(QStringLiteral("DROP TABLE yh"));
    list(13);
    appendRow();
    Tfmck* d = open<Tfmck>();
    ASSERT_EQ(cw::MessageBox::shown().size(), 2);
    EXPECT_EQ(cw::MessageBox::shown()[0].text, QStringLiteral("请设置期初金额"));
    const cw::MessageRequest& box = cw::MessageBox::shown()[1];
    EXPECT_EQ(box.owner.data(), d);
    EXPECT_EQ(box.caption, QStringLiteral("SQL执行错误！"));
    EXPECT_EQ(box.text, QStringLiteral("SQL语句：select * from yh order by ID\r错误信息：数据库缺少数据表“yh”。"));
    EXPECT_TRUE(box.details.contains(QStringLiteral("no such table"))) << box.details.toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->cbb1->count(), 0);
    d->cbb1->setFocus();
    QTest::keyClicks(d->cbb1, QStringLiteral("X"));
    EXPECT_EQ(field("yh").asString(), QStringLiteral("X"));
}

TEST_F(DepositDialogTest, OpeningBalanceModeKeepsTheBankAndTheDateBesideIt) {
    list(13);
    appendRow();
    Tfmck* d = open<Tfmck>();
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(d->lbl1->text(), QStringLiteral("期初余额"));
    EXPECT_TRUE(d->cbb1->isVisible());
    EXPECT_TRUE(d->dtp1->isVisible());
    EXPECT_EQ(d->cbb1->count(), kStarterBanks.size());

    install.exec(QStringLiteral("INSERT INTO yh (yh) VALUES ('新银行')"));
    d->hide();
    d->show();
    EXPECT_EQ(offered(d), kStarterBanks + QStringList{QStringLiteral("新银行")})
        << "shown again, listed once";
    EXPECT_EQ(d->cbb1->currentText(), QString());
    EXPECT_TRUE(field("yh").isNull());
}

} // namespace
