/*
 * Lets the person say which statement column holds each role, which sign means income, which line
 * holds the titles, the year of dates without one, and what each direction value means. setColumns
 * fills the role boxes from the titles and a sample row, setTitleLine and setYear set the facts,
 * and setDirectionValues rebuilds one box per direction value. mapping() reads everything back
 * into a ColumnMapping. All filling by code runs with m_filling set, so only the person's own
 * edits emit mappingChanged or titleLineChanged.
 */
#include "main/journal/import/ColumnMappingPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace cw::import {

namespace {

// Each role takes a label column and a box column, so six roles fill twelve grid columns.
constexpr int kRolesPerRow = 6;
// The earliest year offered for dates without one; the box shows "（无）" below it.
constexpr int kFirstYear = 1990;
// A direction column has a handful of values; a column of more is no direction column.
constexpr int kMostDirectionValues = 12;

QString valueCaption(const QString& value) {
    return QStringLiteral("“%1”表示").arg(value);
}
// A longer sample (an order number of 30 digits) is cut: it only has to be recognised.
constexpr int kSampleLength = 12;

QString columnTitle(const QStringList& titles, int column) {
    // An untitled column is numbered from 1: index 2 reads "第 3 列".
    return titles[column].isEmpty() ? QStringLiteral("第 %1 列").arg(column + 1) : titles[column];
}

QString choiceText(const QStringList& titles, const QStringList& sample, int column) {
    const QString text = columnTitle(titles, column);
    QString value = sample.value(column);
    if (value.isEmpty())
        return text;
    // A column titled 金额 whose sample is 15 digits shows as 金额（ followed by its first 12 digits,
    // then …）.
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
        // Items carry the bare title as data; the "（无）" item has none, so its text is used.
        const QString title = currentData().isValid() ? currentData().toString() : currentText();
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Only the label is drawn again with the shortened title; the frame drawn above stays as
        // the style gives it.
        option.currentText = fontMetrics().elidedText(title, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace

ColumnMappingPanel::ColumnMappingPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlMapping"));
    // The order sets each box's object name cbbColumnN and its place in the grid.
    m_roles = {{"日期", &ColumnMapping::date, nullptr},
               {"时间", &ColumnMapping::time, nullptr},
               {"金额（正负）", &ColumnMapping::amount, nullptr},
               {"收入", &ColumnMapping::income, nullptr},
               {"支出", &ColumnMapping::expense, nullptr},
               {"收支方向", &ColumnMapping::direction, nullptr},
               {"摘要", &ColumnMapping::summary, nullptr},
               {"交易对方", &ColumnMapping::counterparty, nullptr},
               {"备注", &ColumnMapping::remark, nullptr},
               {"交易号", &ColumnMapping::transactionNo, nullptr},
               {"余额", &ColumnMapping::balance, nullptr},
               {"币种", &ColumnMapping::currency, nullptr}};
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QGridLayout;
    outer->addLayout(layout);
    const auto addLabelled = [this, layout](const QString& caption, QWidget* field, int row, int column) {
        auto* label = new QLabel(caption + QStringLiteral("："), this);
        label->setBuddy(field);
        field->setAccessibleName(caption);
        layout->addWidget(label, row, column);
        layout->addWidget(field, row, column + 1);
    };
    for (size_t i = 0; i < m_roles.size(); ++i) {
        Role& role = m_roles[i];
        role.box = new ColumnChoice(this);
        role.box->setObjectName(QStringLiteral("cbbColumn%1").arg(i));
        role.box->setMinimumContentsLength(8);
        role.box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Role i sits on grid row i / 6 with its label at column (i % 6) * 2; role 7 (交易对方) lands
        // on row 1, columns 2 and 3.
        addLabelled(QString::fromUtf8(role.caption), role.box, int(i) / kRolesPerRow,
                    int(i) % kRolesPerRow * 2);
        connect(role.box, &QComboBox::currentIndexChanged, this, [this, box = role.box] {
            // The tooltip holds the full item text, title and sample, which the closed box cuts.
            box->setToolTip(box->currentText());
            changed();
        });
    }
    // Rounds up: 12 roles give factsRow 2, the line after the last role row.
    const int factsRow = int(m_roles.size() + kRolesPerRow - 1) / kRolesPerRow;
    m_sign = new QComboBox(this);
    m_sign->setObjectName(QStringLiteral("cbbSign"));
    m_sign->addItems({QStringLiteral("收入"), QStringLiteral("支出")});
    m_sign->setToolTip(QStringLiteral("银行账户的正数多为收入；信用卡账单的正数多为消费（支出）。"));
    addLabelled(QStringLiteral("正数为"), m_sign, factsRow, 0);
    m_titleLine = new QSpinBox(this);
    m_titleLine->setObjectName(QStringLiteral("spnTitleLine"));
    m_titleLine->setPrefix(QStringLiteral("第 "));
    m_titleLine->setSuffix(QStringLiteral(" 行"));
    m_titleLine->setToolTip(QStringLiteral("列标题（日期、金额等）在文件的第几行。"));
    addLabelled(QStringLiteral("标题在"), m_titleLine, factsRow, 2);
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("spnYear"));
    // The value one below kFirstYear shows as "（无）" and stands for no year.
    m_year->setRange(kFirstYear - 1, 2100);
    m_year->setSpecialValueText(QStringLiteral("（无）"));
    m_year->setToolTip(QStringLiteral("日期没有写年份时（如“12/30”），它们属于哪一年。"));
    addLabelled(QStringLiteral("无年份的日期属于"), m_year, factsRow, 4);
    m_directionValues = new QWidget(this);
    m_directionValues->setObjectName(QStringLiteral("pnlDirectionValues"));
    // The layout is owned by the widget and reached later through a cast in setDirectionValues.
    new QGridLayout(m_directionValues);
    m_directionValues->layout()->setContentsMargins(0, 0, 0, 0);
    m_directionValues->hide();
    outer->addWidget(m_directionValues);
    auto* help = new QLabel(
        QStringLiteral(
            "日期和金额必选。余额用于识别重复的记录，也用于推算期初余额；交易号用于识别重复的记录；"
            "币种不是人民币的行不会自动勾选。"),
        this);
    help->setObjectName(QStringLiteral("lblMappingHelp"));
    help->setWordWrap(true);
    outer->addWidget(help);

    connect(m_sign, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(m_year, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(m_titleLine, &QSpinBox::valueChanged, this, [this](int line) {
        // A change made by setTitleLine is not reported, since m_filling is set meanwhile.
        if (!m_filling)
            emit titleLineChanged(line);
    });
}

void ColumnMappingPanel::changed() {
    if (!m_filling)
        emit mappingChanged();
}

void ColumnMappingPanel::setColumns(const QStringList& titles, const QStringList& sample,
                                    const ColumnMapping& mapping) {
    // Clearing and refilling the boxes fires currentIndexChanged many times; the rollback keeps
    // those from emitting mappingChanged and restores the flag on return.
    const QScopedValueRollback<bool> filling(m_filling, true);
    for (const Role& role : m_roles) {
        role.box->clear();
        role.box->addItem(QStringLiteral("（无）"));
        for (int column = 0; column < titles.size(); ++column)
            role.box->addItem(choiceText(titles, sample, column), columnTitle(titles, column));
        const int chosen = mapping.*role.column;
        // The box index is column + 1 because item 0 is "（无）"; a column outside the titles, such
        // as -1 or 9 with 5 titles, selects "（无）".
        role.box->setCurrentIndex(chosen >= 0 && chosen < titles.size() ? chosen + 1 : 0);
    }
    m_sign->setCurrentIndex(mapping.positiveIsExpense ? 1 : 0);
    // Kept so that direction values shown later take their choice from this mapping.
    m_given = mapping;
    // A mapping without a year leaves the year box as it was.
    if (mapping.year.year > 0)
        setYear(mapping.year);
}

void ColumnMappingPanel::setTitleLine(int line, int lastLine) {
    const QScopedValueRollback<bool> filling(m_filling, true);
    // At least 1, so a file without lines still gives a valid range.
    m_titleLine->setRange(1, std::max(1, lastLine));
    m_titleLine->setValue(line);
}

void ColumnMappingPanel::setYear(StatementYear year) {
    const QScopedValueRollback<bool> filling(m_filling, true);
    m_knownYear = year;
    // m_knownYear keeps the month that came with the year, for mapping() to give back.
    m_year->setValue(year.year > 0 ? year.year : m_year->minimum());
}

void ColumnMappingPanel::setDirectionValues(const QStringList& values) {
    QStringList shown;
    for (const auto& [value, box] : m_values)
        shown.append(value);
    // Only the first 12 values are shown; when they are the same list in the same order nothing is
    // rebuilt, and the person's choices stay.
    if (shown == values.mid(0, kMostDirectionValues))
        return;
    const QScopedValueRollback<bool> filling(m_filling, true);
    // Read before the boxes go, so values shown before keep their current choice.
    const ColumnMapping current = mapping();
    for (auto& [value, box] : m_values)
        box->parentWidget()->deleteLater();
    m_values.clear();
    auto* grid = static_cast<QGridLayout*>(m_directionValues->layout());
    for (const QString& value : values.mid(0, kMostDirectionValues)) {
        auto* cell = new QWidget(m_directionValues);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        auto* box = new QComboBox(cell);
        box->addItems({QStringLiteral("收入"), QStringLiteral("支出"), QStringLiteral("不明")});
        // A value shown before keeps its choice; a new one takes the given mapping's.
        const std::optional<Flow> flow =
            shown.contains(value) ? current.flowOf(value) : m_given.flowOf(value);
        // Index 0 is 收入, 1 is 支出, and 2 (不明) is taken when no flow is known.
        box->setCurrentIndex(!flow ? 2 : *flow == Flow::In ? 0 : 1);
        box->setAccessibleName(valueCaption(value));
        auto* label = new QLabel(valueCaption(value) + QStringLiteral("："), cell);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        const int at = int(m_values.size());
        grid->addWidget(cell, at / 4, at % 4);
        m_values.emplace_back(value, box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    }
    m_directionValues->setVisible(!m_values.empty());
}

ColumnMapping ColumnMappingPanel::mapping() const {
    ColumnMapping mapping;
    for (const Role& role : m_roles)
        mapping.*role.column = std::max(-1, role.box->currentIndex() - 1);
    mapping.positiveIsExpense = m_sign->currentIndex() == 1;
    mapping.titleLine = m_titleLine->value();
    // Below kFirstYear the box shows "（无）" and the mapping keeps its default year.
    if (m_year->value() >= kFirstYear)
        mapping.year = {m_year->value(), m_year->value() == m_knownYear.year ? m_knownYear.month : 0};
    // Only what the bank's words would not say is kept: the lists stay short and readable.
    for (const auto& [value, box] : m_values) {
        const std::optional<Flow> guessed = guessDirection(value);
        // A value guessDirection reads as income and left at 收入 is not stored, while the same
        // value set to 支出 goes into outValues; 不明 is stored only when there is a guess to
        // override.
        if (box->currentIndex() == 0 && guessed != Flow::In)
            mapping.inValues.append(value);
        if (box->currentIndex() == 1 && guessed != Flow::Out)
            mapping.outValues.append(value);
        if (box->currentIndex() == 2 && guessed)
            mapping.unclearValues.append(value);
    }
    return mapping;
}

// Finds a box by its visible caption: a role caption, "正数为", or a direction value's caption such
// as "“转入”表示"; nullptr when none matches.
QComboBox* ColumnMappingPanel::choice(const QString& caption) const {
    for (const Role& role : m_roles) {
        if (QString::fromUtf8(role.caption) == caption)
            return role.box;
    }
    if (caption == QStringLiteral("正数为"))
        return m_sign;
    for (const auto& [value, box] : m_values) {
        if (valueCaption(value) == caption)
            return box;
    }
    return nullptr;
}

} // namespace cw::import
