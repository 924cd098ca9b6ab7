#pragma once

#include "main/app/uDm.h"
#include "main/journal/uJz.h"
#include "main/journal/uck.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/Query.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NavBar.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TempInstall.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// A list of texts written as UTF-8 literals.
inline QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// A journal page in a panel of its own, over a fresh copy of the starter database, with "today"
// pinned to 15 May 2026. Tests add rows through `install` before they load the page.
class JournalPageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cw::Clock::pin(cw::DateText::make(QDate(2026, 5, 15), QTime(10, 30)));
        cw::MessageBox::clearShown();
        fmdm = new Tfmdm;
        panel = std::make_unique<QWidget>();
        panel->resize(1000, 600);
        page = new Tfmjz(panel.get());
        page->setGeometry(panel->rect());
    }

    void TearDown() override {
        panel.reset();
        delete fmdm;
        cw::MessageBox::clearShown();
    }

    // A journal row stored directly; amounts in plain decimals.
    void addRow(int code, const QString& date, const QString& jf, const QString& df = QStringLiteral("0"),
                const QString& jfother = QStringLiteral("0"), const QString& dfother = QStringLiteral("0"),
                const QString& zy = QString(), const QString& yh = QString()) {
        install.exec(
            QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, yh) VALUES "
                           "(%1, '%2', %3, %4, %5, %6, '%7', '%8')")
                .arg(code)
                .arg(date, jf, df, jfother, dfother, zy, yh));
    }

    // A deposit is at a bank: one the dialog does not offer is chosen, as a person would.
    static void giveBank(QWidget* dialog) {
        if (auto* ck = qobject_cast<Tfmck*>(dialog); ck && ck->cbb1->currentText().trimmed().isEmpty())
            ck->cbb1->setEditText(QStringLiteral("中国银行"));
    }

    void load(int code, int mode = jmAll, const QDateTime& date = QDateTime()) {
        page->LoadJournal(code, mode, date.isValid() ? date : cw::Clock::now());
    }

    // The captions of the analysis bar, header by header.
    QList<QStringList> bar() const {
        QList<QStringList> headers;
        for (cw::NavBarGroup* group : page->mpr1->headers()) {
            QStringList captions{group->caption()};
            for (cw::NavBarItem* item : group->items())
                captions.append(item->caption());
            headers.append(captions);
        }
        return headers;
    }

    // One value per listed row of a column, as stored text.
    QStringList column(const char* name) const {
        QStringList values;
        const int index = page->qry2->fieldIndex(QLatin1String(name));
        for (int row = 0; row < page->qry2->rowCount(); ++row)
            values.append(page->qry2->stringAt(row, index));
        return values;
    }

    // Stored values of one column of jz for a kind, in ID order.
    QStringList stored(int code, const char* name) const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(QStringLiteral("select %1 from jz where iType=%2 order by ID")
                     .arg(QLatin1String(name))
                     .arg(code));
        QStringList values;
        if (!q.open())
            return values;
        for (cw::Status moved = cw::Status::ok(); moved && !q.eof(); moved = q.next())
            values.append(q.field(0)->asString());
        return values;
    }

    static QStringList shownTexts() { return cw::test::shownTexts(); }

    cw::test::TempInstall install;
    std::unique_ptr<QWidget> panel;
    Tfmjz* page = nullptr;
};
