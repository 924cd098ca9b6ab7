#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Tabular files as rows of trimmed text cells (CSV, xls, xlsx).
namespace cw::sheet {

struct SheetRow {
    int line = 0;      // 1-based line/row in the file
    QStringList cells; // trimmed of blanks and TABs
};

struct Sheet {
    QString format; // "csv", "xls" or "xlsx"
    QString encoding;
    std::vector<SheetRow> rows; // blank lines left out
};

} // namespace cw::sheet
