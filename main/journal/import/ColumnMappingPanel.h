#pragma once

#include "main/statements/ColumnMapping.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QSpinBox;

namespace cw::import {

// Where the person says, once per kind of file, which column of the column row holds the date,
// the time of day, the amount (one signed column, separate 收入 and 支出, or one column of sizes
// with a 收支方向 column), the summary, the counterparty, the remark, the transaction number, the
// balance and the currency. Each choice is a drop-down of the column row's titles after "（无）",
// each title followed by what the first row holds in that column ("金额（-12.30）"), so a person
// sees which column is which. Below them: whether a positive amount is income or spending (card
// statements), on which line of the file the titles stand ("标题在第 N 行"), the year of dates
// written without one, and for a direction column, what each of its values means. A line says
// what the fields are used for. Any change is told through mappingChanged; a new title line
// through titleLineChanged, for the owner to offer that row's titles.
class ColumnMappingPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ColumnMappingPanel(QWidget* parent = nullptr);

    // Offers `titles` (the column row, with `sample` the row below it) in every drop-down and shows
    // `mapping` in them; a column beyond the titles shows as none.
    void setColumns(const QStringList& titles, const QStringList& sample, const ColumnMapping& mapping);
    // The file's facts beside the columns: the line its titles stand on (of `lastLine`), and the
    // year its title or name gives dates without one (year 0: none).
    void setTitleLine(int line, int lastLine);
    void setYear(StatementYear year);
    // The values of the direction column, each offered as 收入, 支出 or 不明, starting from what
    // the mapping makes of it.
    void setDirectionValues(const QStringList& values);
    ColumnMapping mapping() const;
    // The drop-down of a role by its caption ("日期", "时间", "金额（正负）", "收入", "支出",
    // "摘要", "交易对方", "备注", "交易号", "余额", "币种", "收支方向", "正数为", or a direction
    // value's "“借 Dr”表示"); null for any other caption.
    QComboBox* choice(const QString& caption) const;
    QSpinBox* titleLineBox() const { return m_titleLine; }
    QSpinBox* yearBox() const { return m_year; }

signals:
    void mappingChanged();
    void titleLineChanged(int line);

private:
    struct Role {
        const char* caption;
        int ColumnMapping::*column;
        QComboBox* box;
    };
    void changed();

    std::vector<Role> m_roles;
    QComboBox* m_sign;
    QSpinBox* m_titleLine;
    QSpinBox* m_year;
    QWidget* m_directionValues;
    std::vector<std::pair<QString, QComboBox*>> m_values;
    StatementYear m_knownYear;
    // The mapping setColumns was given: what its direction values mean, until they have boxes.
    ColumnMapping m_given;
    bool m_filling = false;
};

} // namespace cw::import
