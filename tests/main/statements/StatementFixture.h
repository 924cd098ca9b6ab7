#pragma once

#include "main/statements/StatementReader.h"
#include "platform/core/DateText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A sheet as the sheet reader gives it: one line of text per file line, cells separated by '|'
// and trimmed; an empty line stands for a blank line of the file, which the reader leaves out but
// which still counts for the line numbers.
inline cw::sheet::Sheet sheetOf(std::initializer_list<const char*> lines) {
    cw::sheet::Sheet sheet;
    sheet.format = QStringLiteral("csv");
    int line = 0;
    for (const char* text : lines) {
        ++line;
        if (*text == '\0')
            continue;
        cw::sheet::SheetRow row;
        row.line = line;
        for (const QString& cell : QString::fromUtf8(text).split(QLatin1Char('|')))
            row.cells.append(cell.trimmed());
        sheet.rows.push_back(row);
    }
    return sheet;
}

// Each row as "Out 27.00", "In 0.01", "Out 100.00 转账" or "Neutral 99.34 [不计收支]": flow, amount
// to the cent, whether it is a move between own accounts, and the reason it is not written, if any.
inline QStringList flows(const cw::import::Statement& statement) {
    QStringList list;
    for (const cw::import::StatementRow& row : statement.rows) {
        const char* flow = row.flow == cw::import::Flow::In    ? "In"
                           : row.flow == cw::import::Flow::Out ? "Out"
                                                               : "Neutral";
        QString text = QStringLiteral("%1 %2").arg(QLatin1String(flow), row.amount.toFixedString(2, false));
        if (row.ownTransfer)
            text += QStringLiteral(" 转账");
        if (!row.skipReason.isEmpty())
            text += QStringLiteral(" [%1]").arg(row.skipReason);
        list.append(text);
    }
    return list;
}

// Reads `sheet` without a mapping and expects it to succeed.
inline cw::import::Statement readKnown(const cw::sheet::Sheet& sheet) {
    cw::import::Statement statement;
    const cw::Status status = cw::import::readStatement(sheet, nullptr, statement);
    EXPECT_TRUE(status.isOk()) << status.message().toStdString();
    return statement;
}

// A list of texts written as UTF-8 literals.
inline QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}
