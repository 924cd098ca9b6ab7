#pragma once

#include "main/statements/StatementRow.h"
#include "platform/core/DateText.h"
#include "platform/core/Money.h"

#include <optional>
#include <vector>

// Statement rows made from short texts, as a layout would hand them over.
namespace cw::test {

inline cw::Money money(const char* text) {
    return *cw::Money::parse(QString::fromUtf8(text));
}

// A row at `moment` ("yyyy-MM-dd HH:mm:ss", or a bare day for a file without times).
inline cw::import::StatementRow row(const char* moment, cw::import::Flow flow, const char* amount,
                                    const char* counterparty, const char* item, const char* number = "",
                                    std::optional<const char*> balance = std::nullopt) {
    cw::import::StatementRow r;
    const QString text = QString::fromUtf8(moment);
    r.hasTimeOfDay = text.size() > 10;
    r.time = *cw::DateText::parse(text);
    r.flow = flow;
    r.amount = money(amount);
    r.counterparty = QString::fromUtf8(counterparty);
    r.item = QString::fromUtf8(item);
    r.transactionNo = QString::fromUtf8(number);
    if (balance)
        r.balance = money(*balance);
    return r;
}

// A statement of `layout` holding `rows`, numbered as lines 2, 3, … of its file.
inline cw::import::Statement statement(const char* layout, std::vector<cw::import::StatementRow> rows) {
    cw::import::Statement s;
    s.layoutId = QString::fromUtf8(layout);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].line = int(i) + 2;
    s.rows = std::move(rows);
    return s;
}

} // namespace cw::test
