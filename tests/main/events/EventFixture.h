#pragma once

#include "main/events/uNoteTX.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/Query.h"
#include "tests/main/shell/MainWindowFixture.h"

// The program as it starts (data module, main window, hidden reminder window, first showing),
// with the clock pinned to 1 May 2026, 09:30, and the starter database's events removed.
class EventFixture : public MainWindowFixture {
protected:
    static constexpr char kToday[] = "2026-05-01";

    void SetUp() override {
        MainWindowFixture::SetUp();
        cw::Clock::pin(cw::DateText::make(QDate(2026, 5, 1), QTime(9, 30)));
        install.exec(QStringLiteral("DELETE FROM jz WHERE iType BETWEEN 51 AND 59"));
    }

    void addEvent(int code, const QString& caption, const QString& memo, const QString& writeDate,
                  const QString& noteDate) {
        install.exec(QStringLiteral("INSERT INTO jz (iType, Caption, Memo, WriteDate, NoteDate) "
                                    "VALUES (%1, '%2', '%3', '%4', '%5')")
                         .arg(code)
                         .arg(caption, memo, writeDate, noteDate));
    }

    // Starts the program: the reminder window comes up from the main window's first showing.
    TfmMain_TY& start() {
        makeWindow();
        fmNoteTx = new TfmNoteTx(window.get());
        return showWindow();
    }

    // Ends the program and starts it again on the same database.
    TfmMain_TY& restart() {
        window.reset();
        delete fmdm;
        return start();
    }

    // "Caption WriteDate NoteDate iType" of every event (and of every row without a code, which
    // no page would list), in row order, as stored.
    QStringList storedEvents() const {
        cw::data::Query query(fmdm->SysConn);
        query.setSql(QStringLiteral("select Caption, WriteDate, NoteDate, iType from jz "
                                    "where iType between 51 and 59 or iType is null order by ID"));
        EXPECT_TRUE(query.open());
        QStringList rows;
        for (cw::Status moved = cw::Status::ok(); moved && !query.eof(); moved = query.next())
            rows << QStringList{query.field(0)->asString(), query.field(1)->asString(),
                                query.field(2)->asString(), query.field(3)->asString()}
                        .join(QLatin1Char(' '));
        return rows;
    }
};
