#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace cw::import {

// A column row, looked up by title. Titles are compared without blanks and with full-width
// brackets taken as plain ones, since exports write "金额（元）" and "金额(元)" for one column.
class ColumnTitles {
public:
    explicit ColumnTitles(const QStringList& cells);

    // The index of the first of `titles` that the row holds, -1 when it holds none.
    int find(std::initializer_list<const char*> titles) const;
    bool has(std::initializer_list<const char*> titles) const { return find(titles) >= 0; }

private:
    static QString normalised(QString title);
    QStringList m_titles;
};

} // namespace cw::import
