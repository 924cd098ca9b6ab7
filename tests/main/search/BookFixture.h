#pragma once

#include "main/app/uDm.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/Query.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

// A book of the starter database with "today" pinned to 15 May 2026, for the pages that read the
// whole book (search, report). Entries and categories are written straight into the file.
class BookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cw::Clock::pin(cw::DateText::make(QDate(2026, 5, 15), QTime(10, 30)));
        cw::MessageBox::clearShown();
        openBook();
    }

    void TearDown() override {
        delete fmdm;
        fmdm = nullptr;
        cw::MessageBox::clearShown();
    }

    void openBook() {
        delete fmdm;
        fmdm = new Tfmdm;
        ASSERT_TRUE(fmdm->openStatus()) << fmdm->openStatus().message().toStdString();
    }

    // A category of `kind` (1 收入, 2 支出, 3 转账), under `parent` when given; its ID.
    qint64 addCategory(const QString& name, int kind, qint64 parent = 0) {
        install.exec(QStringLiteral(
                         "INSERT INTO Category (Name, Kind, ParentID, SortOrder) VALUES ('%1', %2, %3, 900)")
                         .arg(name)
                         .arg(kind)
                         .arg(parent ? QString::number(parent) : QStringLiteral("NULL")));
        return lastId(QStringLiteral("Category"));
    }

    qint64 categoryId(const QString& name) const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(QStringLiteral("select ID from Category where Name='%1' order by ID").arg(name));
        return q.open() && !q.eof() ? q.field(0)->asInteger() : 0;
    }

    // Texts as UTF-8 literals; amounts in plain decimals.
    struct Row {
        int code = 11;
        const char* date = "";
        const char* jf = "0";
        const char* df = "0";
        const char* zy = "";
        qint64 category = 0;
        const char* memo = "";
        const char* yh = "";
        const char* jfother = "0";
        const char* dfother = "0";
    };
    // An entry; its ID.
    qint64 add(const Row& r) {
        const auto u = [](const char* text) { return QString::fromUtf8(text); };
        install.exec(
            QStringLiteral(
                "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, Memo, yh, CategoryID) "
                "VALUES (%1, '%2', %3, %4, %5, %6, '%7', '%8', '%9', %10)")
                .arg(r.code)
                .arg(u(r.date), u(r.jf), u(r.df), u(r.jfother), u(r.dfother), u(r.zy), u(r.memo), u(r.yh))
                .arg(r.category ? QString::number(r.category) : QStringLiteral("NULL")));
        return lastId(QStringLiteral("jz"));
    }

    qint64 lastId(const QString& table) const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(QStringLiteral("select max(ID) from %1").arg(table));
        return q.open() && !q.eof() ? q.field(0)->asInteger() : 0;
    }

    cw::test::TempInstall install;
};
