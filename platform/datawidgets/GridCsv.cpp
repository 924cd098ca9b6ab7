#include "platform/datawidgets/GridCsv.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/CsvText.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/datawidgets/DataGridModel.h"

#include <vector>

namespace cw::GridCsv {
namespace {

// Rows converted and written at a time: large enough that writing costs little per row, small
// enough that the progress moves and the memory held stays small.
constexpr int kRowsPerChunk = 2048;

const DataGridModel* modelOf(const DataGrid& grid) {
    return qobject_cast<const DataGridModel*>(grid.model());
}

std::vector<int> shownColumns(const DataGrid& grid) {
    std::vector<int> columns;
    const DataGridModel* model = modelOf(grid);
    for (int i = 0; model && i < model->columnCount(); ++i) {
        if (!grid.isColumnHidden(i))
            columns.push_back(i);
    }
    return columns;
}

// What a column's cells need, found once per export rather than once per cell.
struct ColumnRule {
    const DataGridModel* model = nullptr;
    int column = -1;
    const data::Field* field = nullptr;
    const DataGridColumn* config = nullptr;
    bool plainValue = false; // money or a date: the stored value's plain text

    ColumnRule(const DataGridModel* m, int c) : model(m), column(c) {
        field = model ? model->fieldOf(column) : nullptr;
        config = model ? model->configuredColumn(column) : nullptr;
        plainValue =
            field && (field->type() == data::FieldType::Money || field->type() == data::FieldType::DateTime);
    }

    // A stored number no amount can hold: the grid shows it empty, an export refuses it.
    bool outOfRange(int row) const {
        return plainValue && field->type() == data::FieldType::Money &&
               field->query()->amountOutOfRange(row, field->index());
    }

    QString text(int row) const {
        if (!field)
            return QString();
        if (!plainValue)
            return model->displayText(row, column);
        const data::Query* query = field->query();
        const int index = field->index();
        // What the grid leaves empty (an empty value, a zero its display handler blanks) stays
        // empty; without a handler the display text is already the plain text.
        const QString shown = query->displayTextAt(row, index);
        if (shown.isEmpty())
            return shown;
        const QString plain = field->hasDisplayHandler() ? query->stringAt(row, index) : shown;
        if (const auto pick = config ? config->pickTextFor(plain) : std::nullopt)
            return *pick;
        return plain;
    }
};

// Names the row by what it shows (its date and summary among them), since an empty cell in the
// file would pass for an amount of nothing.
Status outOfRangeError(const std::vector<ColumnRule>& columns, int row) {
    QStringList shown;
    for (const ColumnRule& column : columns) {
        if (!column.plainValue || column.field->type() != data::FieldType::Money) {
            if (const QString cell = column.text(row); !cell.trimmed().isEmpty())
                shown << cell;
        }
    }
    return Status::error(QStringLiteral("第 %1 行（%2）的金额超出可记录的范围（约正负 922 万亿），无法导出。")
                             .arg(row + 1)
                             .arg(shown.join(QStringLiteral("，"))));
}

} // namespace

QStringList titles(const DataGrid& grid) {
    QStringList out;
    const DataGridModel* model = modelOf(grid);
    // The levels of a multi-level title joined by a blank, as assistive technology reads them.
    for (const int column : shownColumns(grid))
        out << model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return out;
}

QString cellText(const DataGrid& grid, int row, int column) {
    return ColumnRule(modelOf(grid), column).text(row);
}

Status write(const DataGrid& grid, const QString& path, const Progress& progress, bool* stopped) {
    if (stopped)
        *stopped = false;
    const DataGridModel* model = modelOf(grid);
    const data::Query* query = grid.query();
    const int total = query && query->isOpen() && model ? query->rowCount() : 0;
    std::vector<ColumnRule> columns;
    for (const int column : shownColumns(grid))
        columns.emplace_back(model, column);

    AtomicWriter writer(path);
    if (Status s = writer.open(); !s)
        return s;
    if (Status s = writer.write(CsvText::utf8ByteOrderMark() + CsvText::record(titles(grid)).toUtf8()); !s)
        return s;
    QString text;
    for (int row = 0; row < total; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].outOfRange(row))
                return outOfRangeError(columns, row);
            CsvText::appendField(&text, columns[i].text(row), i == 0);
        }
        text.append(QLatin1String(CsvText::kRecordEnd));
        const int written = row + 1;
        if (written % kRowsPerChunk != 0 && written != total)
            continue;
        if (Status s = writer.write(text.toUtf8()); !s)
            return s;
        text.clear();
        if (progress && !progress(written, total)) {
            if (stopped)
                *stopped = true;
            return Status::error(QStringLiteral("导出已取消"));
        }
    }
    return writer.commit();
}

} // namespace cw::GridCsv
