#pragma once

#include <QString>
#include <QTemporaryDir>

namespace cw::bench {

// A database file with a realistic journal: `rows` entries of one account kind (cash, code 11)
// spread over the twenty years up to today, a few a day, with summaries and some remarks.
// Made once per process from the starter database and shared by the benchmarks.
class JournalFixture final {
public:
    static const JournalFixture& instance();

    QString databasePath() const;
    int rows() const { return m_rows; }
    int accountCode() const { return 11; }

private:
    JournalFixture();
    QTemporaryDir m_dir;
    int m_rows = 100000;
};

} // namespace cw::bench
