#pragma once

#include "main/categories/CategoryList.h"

#include <QComboBox>
#include <optional>

namespace cw::categories {

// The 分类 box of a dialog: a drop-down of the categories a person may choose (sub-categories
// indented under their parent), where typing completes from any part of a name. Empty text is
// 未分类. A proposal (from a rule) fills the box only until the person chooses or types
// something themselves: the person's choice always beats a rule.
class CategoryBox final : public QComboBox {
    Q_OBJECT
public:
    explicit CategoryBox(QWidget* parent = nullptr);

    // Fills the drop-down from `categories`; `current` (a category ID, or 0 for 未分类) is shown
    // even when hidden, so that an entry never seems to lose its category.
    void setCategories(const CategoryList& categories, qint64 current);

    // What the text names: 0 for an empty box (未分类), nothing for a name the list does not have.
    std::optional<qint64> chosenId() const;
    // Whether the person has chosen or typed in the box since it was filled.
    bool isChosenByPerson() const { return m_chosenByPerson; }
    // Shows the category a rule gives, unless the person has chosen one.
    void propose(qint64 categoryId);

private:
    const CategoryList* m_categories = nullptr;
    bool m_chosenByPerson = false;
    bool m_filling = false;
};

} // namespace cw::categories
