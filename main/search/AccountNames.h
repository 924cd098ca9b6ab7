#pragma once

#include <QMap>
#include <QString>

namespace cw::data {
class Connection;
}

// The accounts (and event pages) of the book by page code, named as the navigation names them.
// A code without a navigation row is named by its number.
class AccountNames final {
public:
    // The journals' codes, in the order the pages offer them.
    static const QList<int>& accountCodes();

    AccountNames() = default;
    explicit AccountNames(cw::data::Connection* connection);
    QString name(int code) const;

private:
    QMap<int, QString> m_names;
};
