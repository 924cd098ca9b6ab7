#pragma once

#include "main/categories/CategoryList.h"
#include "main/categories/CategoryRules.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace cw::data {
class Connection;
}

namespace cw::categories {

class CategoryBox;

// One rule of 分类规则, new or to change: where to look, how, for what text, the amount range,
// the account, and the category it gives. 试一试 counts the entries of the book the rule as typed
// would catch and lists the first of them. 确定 writes the rule (RuleStore) or says why it cannot.
class RuleEditor final : public QDialog {
    Q_OBJECT
public:
    RuleEditor(cw::data::Connection* connection, const CategoryList& categories, const CategoryRule& rule,
               QWidget* parent = nullptr);

    // The rule as the boxes say it; nothing (with the reason in `why`) when a box cannot be read.
    std::optional<CategoryRule> rule(QString* why) const;
    // Runs 试一试.
    void tryOut();
    // The rule as written by 确定 (its number set for a new one).
    const CategoryRule& written() const { return m_rule; }

    QComboBox* fieldBox;
    QComboBox* matchBox;
    QLineEdit* patternBox;
    QLineEdit* minBox;
    QLineEdit* maxBox;
    QComboBox* pageBox;
    QComboBox* bankBox;
    CategoryBox* categoryBox;
    QPushButton* tryButton;
    QLabel* caught;
    QTreeWidget* caughtList;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void done(int result) override;

private:
    cw::data::Connection* m_connection;
    const CategoryList& m_categories;
    CategoryRule m_rule;
};

} // namespace cw::categories
