#pragma once

#include "main/statements/ColumnMapping.h"

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace cw::import {

// Where the person says, once per kind of file, which column of the column row holds the date,
// the time of day, the amount (one signed column, or separate 收入 and 支出), the summary, the
// counterparty, the remark, the transaction number, the balance and the currency. Each choice is a drop-down
// of the column row's titles after "（无）", each title followed by what the first row holds in that column
// ("金额（-12.30）"), so a person sees which column is which; any change is told through
// mappingChanged.
class ColumnMappingPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ColumnMappingPanel(QWidget* parent = nullptr);

    // Offers `titles` (the column row, with `sample` the row below it) in every drop-down and shows
    // `mapping` in them; a column beyond the titles shows as none.
    void setColumns(const QStringList& titles, const QStringList& sample, const ColumnMapping& mapping);
    ColumnMapping mapping() const;
    // The drop-down of a role by its caption ("日期", "时间", "金额（正负）", "收入", "支出", "摘要",
    // "交易对方", "备注", "交易号", "余额", "币种"); null for any other caption.
    QComboBox* choice(const QString& caption) const;

signals:
    void mappingChanged();

private:
    struct Role {
        const char* caption;
        int ColumnMapping::*column;
        QComboBox* box;
    };
    std::vector<Role> m_roles;
    bool m_filling = false;
};

} // namespace cw::import
