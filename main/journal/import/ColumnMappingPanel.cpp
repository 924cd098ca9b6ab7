#include "main/journal/import/ColumnMappingPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace cw::import {

namespace {

constexpr int kRolesPerRow = 6;
// A longer sample (an order number of 30 digits) is cut: it only has to be recognised.
constexpr int kSampleLength = 12;

QString columnTitle(const QStringList& titles, int column) {
    return titles[column].isEmpty() ? QStringLiteral("第 %1 列").arg(column + 1) : titles[column];
}

QString choiceText(const QStringList& titles, const QStringList& sample, int column) {
    const QString text = columnTitle(titles, column);
    QString value = sample.value(column);
    if (value.isEmpty())
        return text;
    if (value.size() > kSampleLength)
        value = value.left(kSampleLength) + QStringLiteral("…");
    return text + QStringLiteral("（") + value + QStringLiteral("）");
}

// The column a role is read from. Its list shows each column's title with a sample value, so that
// the person recognises the column; the closed box, too narrow for both, shows the title alone
// (kept as the item's data), shortened with "…" where even that does not fit.
class ColumnChoice final : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QString title = currentData().isValid() ? currentData().toString() : currentText();
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(title, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace

ColumnMappingPanel::ColumnMappingPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlMapping"));
    m_roles = {{"日期", &ColumnMapping::date, nullptr},
               {"时间", &ColumnMapping::time, nullptr},
               {"金额（正负）", &ColumnMapping::amount, nullptr},
               {"收入", &ColumnMapping::income, nullptr},
               {"支出", &ColumnMapping::expense, nullptr},
               {"摘要", &ColumnMapping::summary, nullptr},
               {"交易对方", &ColumnMapping::counterparty, nullptr},
               {"备注", &ColumnMapping::remark, nullptr},
               {"交易号", &ColumnMapping::transactionNo, nullptr},
               {"余额", &ColumnMapping::balance, nullptr},
               {"币种", &ColumnMapping::currency, nullptr}};
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < m_roles.size(); ++i) {
        Role& role = m_roles[i];
        const QString caption = QString::fromUtf8(role.caption);
        auto* label = new QLabel(caption + QStringLiteral("："), this);
        role.box = new ColumnChoice(this);
        role.box->setObjectName(QStringLiteral("cbbColumn%1").arg(i));
        role.box->setAccessibleName(caption);
        role.box->setMinimumContentsLength(8);
        role.box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        label->setBuddy(role.box);
        const int row = int(i) / kRolesPerRow;
        const int column = int(i) % kRolesPerRow * 2;
        layout->addWidget(label, row, column);
        layout->addWidget(role.box, row, column + 1);
        connect(role.box, &QComboBox::currentIndexChanged, this, [this, box = role.box] {
            box->setToolTip(box->currentText());
            if (!m_filling)
                emit mappingChanged();
        });
    }
}

void ColumnMappingPanel::setColumns(const QStringList& titles, const QStringList& sample,
                                    const ColumnMapping& mapping) {
    const QScopedValueRollback<bool> filling(m_filling, true);
    for (const Role& role : m_roles) {
        role.box->clear();
        role.box->addItem(QStringLiteral("（无）"));
        for (int column = 0; column < titles.size(); ++column)
            role.box->addItem(choiceText(titles, sample, column), columnTitle(titles, column));
        const int chosen = mapping.*role.column;
        role.box->setCurrentIndex(chosen >= 0 && chosen < titles.size() ? chosen + 1 : 0);
    }
}

ColumnMapping ColumnMappingPanel::mapping() const {
    ColumnMapping mapping;
    for (const Role& role : m_roles)
        mapping.*role.column = std::max(-1, role.box->currentIndex() - 1);
    return mapping;
}

QComboBox* ColumnMappingPanel::choice(const QString& caption) const {
    for (const Role& role : m_roles) {
        if (QString::fromUtf8(role.caption) == caption)
            return role.box;
    }
    return nullptr;
}

} // namespace cw::import
