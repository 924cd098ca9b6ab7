/*
 * Shows a book's categories in an editable drop-down and turns the typed text back into a category
 * ID. setCategories fills it from a CategoryList and keeps a pointer to that list, so the list
 * must outlive any later call to chosenId or propose. Each fill clears m_chosenByPerson, and
 * typing or picking sets it. Once it is set, propose leaves the text alone.
 */
#include "main/categories/CategoryBox.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

namespace cw::categories {
namespace {

// Indents a sub-category under its parent in the drop-down; the name itself is the item's data.
const QString kIndent = QStringLiteral("　");

} // namespace

CategoryBox::CategoryBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("category"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    setAccessibleName(QStringLiteral("分类"));
    lineEdit()->setPlaceholderText(kUncategorized);
    // Completion from any part of a name: "美食" finds 餐饮美食.
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setFilterMode(Qt::MatchContains);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The completer matches against the plain name held as item data, not the indented text the
    // list shows.
    completer()->setCompletionRole(Qt::UserRole);
    // textEdited fires only for typing, not for setEditText, so filling or proposing never counts
    // as the person's choice.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_chosenByPerson = true; });
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_chosenByPerson = true;
        // The text is the plain name, without the indent the list shows.
        setEditText(itemData(index).toString());
    });
}

void CategoryBox::setCategories(const CategoryList& categories, qint64 current) {
    m_categories = &categories;
    const QSignalBlocker quiet(this);
    clear();
    std::vector<const Category*> shown = categories.choosable();
    const Category* currentCategory = categories.byId(current);
    // A current category that is hidden, or that sits under a hidden parent, is added at the end
    // of the list.
    if (currentCategory && std::find(shown.begin(), shown.end(), currentCategory) == shown.end())
        shown.push_back(currentCategory);
    for (const Category* c : shown)
        addItem((c->parentId != 0 ? kIndent : QString()) + c->name, c->name);
    // No item stays selected; the text is set to the plain name on its own.
    setCurrentIndex(-1);
    setEditText(currentCategory ? currentCategory->name : QString());
    m_chosenByPerson = false;
}

std::optional<qint64> CategoryBox::chosenId() const {
    const QString text = currentText().trimmed();
    // Typing the placeholder word itself also means 未分类.
    if (text.isEmpty() || text == kUncategorized)
        return 0;
    const Category* c = m_categories ? m_categories->byName(text) : nullptr;
    if (!c)
        return std::nullopt;
    return c->id;
}

void CategoryBox::propose(qint64 categoryId) {
    if (m_chosenByPerson || !m_categories)
        return;
    const Category* c = m_categories->byId(categoryId);
    const QSignalBlocker quiet(this);
    setEditText(c ? c->name : QString());
}

} // namespace cw::categories
