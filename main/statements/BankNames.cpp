/*
 * Adds a name to table yh unless a row whose trimmed yh equals the name without end blanks exists;
 * any failed step returns its status.
 */
#include "main/statements/BankNames.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

namespace {

// Blanks at both ends, as the database's trim() removes them.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only the space character is stripped; tabs and other whitespace stay.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

cw::Status RememberBankName(cw::data::Connection* connection, const QString& name) {
    cw::data::Statement lookup;
    if (cw::Status s = connection->prepare(QStringLiteral("SELECT 1 FROM yh WHERE trim(yh)=?"), &lookup); !s)
        return s;
    if (cw::Status s = lookup.bind({trimBlanks(name)}); !s)
        return s;
    bool known = false;
    if (cw::Status s = lookup.step(&known); !s)
        return s;
    if (known)
        return cw::Status::ok();
    return connection->execute(QStringLiteral("insert into yh (yh) values(?)"), {name});
}
