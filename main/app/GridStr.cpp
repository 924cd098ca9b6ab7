/*
 * Turns a grid configuration string into a DataGrid's options and columns. ApplyGridStr clears the
 * columns and drops one trailing ';'. It then detaches the data source and cuts off the optional
 * options section at ')#'. Finally it hands each column item to applyColumnKeys, with the column
 * defaults appended. Keywords match without regard to case. A key's value is looked up in its
 * whole list, so a repeated key takes its first value.
 */
#include "main/app/GridStr.h"

#include "main/app/GridStrParser.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"

namespace {

using namespace GridStrParser;

bool is(const QString& key, const char* keyword) {
    return key.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The grid's alignment codes are 0 left, 1 right, 2 centre; codes outside them align left.
Qt::Alignment horizontalFromCode(int code) {
    switch (code) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// The written values do not match the codes: "1" means centre and "2" right.
int alignmentCode(const QString& value) {
    // For example, "1" becomes 2, which horizontalFromCode turns into centre. Any other text goes
    // to integerOr with default 1, and that code means right.
    if (value == QLatin1String("1"))
        return 2;
    if (value == QLatin1String("2"))
        return 1;
    return integerOr(value, 1);
}

// Layouts outside 0 to 2 keep the centre, the layout of an unset column.
Qt::Alignment verticalFromCode(int code) {
    switch (code) {
    case 0:
        return Qt::AlignTop;
    case 2:
        return Qt::AlignBottom;
    default:
        return Qt::AlignVCenter;
    }
}

// Applies the grid options; returns the column-defaults text.
QString applyGridOptions(cw::DataGrid* grid, const QString& section) {
    QString columnDefaults;
    // mid(1) drops the opening frame character. The closing ')' was already cut off at the ')#'
    // split. For example, "(rh=20" becomes "rh=20".
    const QStringList options = splitList(section.mid(1), QLatin1Char(';'));
    for (const QString& option : options) {
        const QString key = keyOf(option);
        // The lookup runs over the full options list, so a repeated option takes the value of its
        // first occurrence, whichever copy this pass is on.
        const QString value = valueOf(options, key);
        if (is(key, "ro"))
            grid->setReadOnly(booleanOr(value, false));
        else if (is(key, "rh"))
            grid->setDefaultRowHeight(integerOr(value, 19));
        else if (is(key, "rsa"))
            grid->setRowSizingAllowed(booleanOr(value, true));
        else if (is(key, "umt"))
            grid->setMultiLevelTitles(booleanOr(value, true));
        else if (is(key, "fc"))
            grid->setFrozenColumnCount(integerOr(value, 0));
        else if (is(key, "cdv"))
            columnDefaults = withoutFrame(value);
    }
    return columnDefaults;
}

void applyColumnKeys(cw::DataGridColumn* column, const QStringList& elements) {
    // Element 0 is always the field name, which is why the key loop starts at 1.
    column->setFieldName(elements.value(0));
    for (qsizetype i = 1; i < elements.size(); ++i) {
        const QString key = keyOf(elements.at(i));
        const QString value = valueOf(elements, key);
        if (is(key, "tc")) {
            column->setTitle(value);
        } else if (is(key, "wh")) {
            column->setWidth(integerOr(value, 10));
        } else if (is(key, "rc")) {
            column->setReadOnly(booleanOr(value, false));
        } else if (is(key, "at")) {
            column->setHorizontalAlignment(horizontalFromCode(alignmentCode(value)));
        } else if (is(key, "lt")) {
            // An unreadable value falls back to 1, which is the centre.
            column->setVerticalAlignment(verticalFromCode(integerOr(value, 1)));
        } else if (is(key, "im")) {
            // Only the first character decides. Any other start leaves the column's input method
            // as it was.
            if (value.startsWith(QLatin1Char('0')))
                column->setInputMethod(cw::InputMethodState::Off);
            else if (value.startsWith(QLatin1Char('1')))
                column->setInputMethod(cw::InputMethodState::On);
        } else if (is(key, "kl")) {
            column->setKeyList(splitList(value, QLatin1Char('/')));
        } else if (is(key, "pl")) {
            column->setPickList(splitList(value, QLatin1Char('/')));
        } else if (is(key, "df")) {
            column->setDisplayFormat(value);
        }
        // cr and fcr are accepted keywords without effect, like every unknown key.
    }
}

} // namespace

void ApplyGridStr(cw::DataGrid* grid, const QString& input) {
    // The columns go first, even for blank input, so a blank string leaves the grid with no
    // columns.
    if (grid->columnCount() > 0)
        grid->clearColumns();
    if (trimBlanks(input).isEmpty())
        return;
    QString text = input;
    // Only one trailing ';' is removed; empty items left by other semicolons are skipped in the
    // loop below.
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);

    // Detached, adding columns and setting options lays out no rows.
    cw::data::DataSource* source = grid->dataSource();
    grid->setDataSource(nullptr);

    QString columnDefaults;
    QString columnSection = text;
    // Without ')#', the whole text is column items and no defaults apply. Take
    // "(rh=20)#[ID,wh=5]": split is 6, so the options are "(rh=20" and the columns are
    // "[ID,wh=5]".
    if (const qsizetype split = text.indexOf(QLatin1String(")#")); split >= 0) {
        columnDefaults = applyGridOptions(grid, text.left(split));
        columnSection = text.mid(split + 2);
    }
    for (const QString& item : splitList(columnSection, QLatin1Char(';'))) {
        if (trimBlanks(item).isEmpty())
            continue;
        // The defaults come after the column's own keys, so the column's key wins. For example,
        // "[ID,wh=5]" with defaults "wh=8" gives ID,wh=5,wh=8 and a width of 5.
        const QString keys = withoutFrame(item) + QLatin1Char(',') + columnDefaults;
        applyColumnKeys(grid->addColumn(), splitList(keys, QLatin1Char(',')));
    }

    // The grid is reattached to whatever it held before, including null.
    grid->setDataSource(source);
}
