/*
 * Lists the rules in their stored order and turns each button into a call on RuleEditor or
 * RuleStore, after which reload rebuilds the list from the database. reload reads m_categories and
 * m_rules again each time, so a pointer from selected() points into m_rules and lasts only until
 * the next reload. updateButtons keeps the buttons in step with the current row.
 */
#include "main/categories/RuleWindow.h"

#include "main/app/MessageBoxes.h"
#include "main/categories/ListWindowParts.h"
#include "main/categories/RuleEditor.h"
#include "main/categories/RuleStore.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace cw::categories {

using namespace ListWindowParts;

RuleWindow::RuleWindow(cw::data::Connection* connection, QWidget* parent)
    : QDialog(parent), m_connection(connection) {
    setUpDialog(this, QStringLiteral("fmRules"), QStringLiteral("分类规则"));

    list = newTree(this, QStringLiteral("rules"), QStringLiteral("分类规则"),
                   {QStringLiteral("顺序"), QStringLiteral("条件"), QStringLiteral("金额与帐户"), QStringLiteral("分类")},
                   1);
    list->setRootIsDecorated(false);
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, cw::guarded(this, [this] {
                if (const CategoryRule* r = selected())
                    edit(*r, false);
            }));

    addButton = newButton(QStringLiteral("新建..."), QStringLiteral("add"), this);
    editButton = newButton(QStringLiteral("编辑..."), QStringLiteral("edit"), this);
    deleteButton = newButton(QStringLiteral("删除"), QStringLiteral("delete"), this);
    upButton = newButton(QStringLiteral("上移"), QStringLiteral("up"), this);
    downButton = newButton(QStringLiteral("下移"), QStringLiteral("down"), this);
    tryButton = newButton(QStringLiteral("试一试"), QStringLiteral("try"), this);
    closeButton = newButton(QStringLiteral("关闭"), QStringLiteral("close"), this);
    connect(addButton, &QPushButton::clicked, this, cw::guarded(this, [this] {
                CategoryRule fresh;
                // A new rule gives the selected rule's category: rules come in families.
                if (const CategoryRule* r = selected())
                    fresh.categoryId = r->categoryId;
                edit(fresh, false);
            }));
    connect(editButton, &QPushButton::clicked, this, cw::guarded(this, [this] {
                if (const CategoryRule* r = selected())
                    edit(*r, false);
            }));
    // 试一试 opens the same editor as 编辑..., and the trial runs as soon as the editor shows.
    connect(tryButton, &QPushButton::clicked, this, cw::guarded(this, [this] {
                if (const CategoryRule* r = selected())
                    edit(*r, true);
            }));
    connect(deleteButton, &QPushButton::clicked, this, cw::guarded(this, [this] { removeRule(); }));
    connect(upButton, &QPushButton::clicked, this, cw::guarded(this, [this] { moveRule(true); }));
    connect(downButton, &QPushButton::clicked, this, cw::guarded(this, [this] { moveRule(false); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    layOut(this, list, {addButton, editButton, deleteButton, upButton, downButton, tryButton}, closeButton);
    setMinimumSize(480, 320);
    resize(640, 460);
    // With 0, reload selects the first row, the row it falls back to when no row has the kept id.
    reload(0);
}

void RuleWindow::reload(qint64 keepSelected) {
    // Rules are read only if the categories loaded. On either failure the message is shown, and
    // the list is still rebuilt from whatever m_rules then holds.
    cw::Status loaded = m_categories.load(m_connection);
    if (loaded)
        loaded = m_rules.load(m_connection);
    if (!loaded)
        MsgInfo(QStringLiteral("读取分类规则失败：%1").arg(loaded.message()), 2, QString(), this);
    list->clear();
    QTreeWidgetItem* toSelect = nullptr;
    int number = 0;
    for (const CategoryRule& r : m_rules.rules()) {
        auto* item = new QTreeWidgetItem(list);
        // The first column shows the 1-based position in the list, not the stored SortOrder.
        item->setText(0, QString::number(++number));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(1, conditionText(r));
        item->setText(2, limitsText(r));
        const Category* c = m_categories.byId(r.categoryId);
        // A rule whose category is not in m_categories shows kUncategorized instead of a name.
        item->setText(3, c ? c->name : kUncategorized);
        // The row carries the rule's id, which selectedId reads back.
        setRowId(item, r.id);
        if (r.id == keepSelected)
            toSelect = item;
    }
    for (const int column : {0, 2, 3})
        list->resizeColumnToContents(column);
    // If no row was kept and the list is empty, topLevelItem(0) is null and no row is current.
    list->setCurrentItem(toSelect ? toSelect : list->topLevelItem(0));
    updateButtons();
}

qint64 RuleWindow::selectedId() const {
    return ListWindowParts::selectedId(list);
}

void RuleWindow::select(qint64 id) {
    reload(id);
}

// Looks up the current row's id in m_rules. The pointer it returns goes stale at the next reload.
const CategoryRule* RuleWindow::selected() const {
    const qint64 id = selectedId();
    for (const CategoryRule& r : m_rules.rules()) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

void RuleWindow::updateButtons() {
    // Without a selected rule, only 新建... and 关闭 stay usable.
    const bool any = selected() != nullptr;
    for (QPushButton* b : {editButton, deleteButton, upButton, downButton, tryButton})
        b->setEnabled(any);
}

void RuleWindow::edit(const CategoryRule& rule, bool tryAtOnce) {
    RuleEditor editor(m_connection, m_categories, rule, this);
    if (tryAtOnce)
        QTimer::singleShot(0, &editor, [&editor] { editor.tryOut(); });
    // written() gives the rule as saved, so a new rule's fresh id keeps it selected after reload.
    // A cancelled editor reloads nothing.
    if (editor.exec() == QDialog::Accepted)
        reload(editor.written().id);
}

void RuleWindow::removeRule() {
    const CategoryRule* r = selected();
    if (!r)
        return;
    // The id is copied out of `r`, which points into m_rules.
    const qint64 id = r->id;
    // The question names the rule by its condition text and defaults to No.
    if (!MsgAskDefaultNo(QStringLiteral("确定删除规则“%1”吗？").arg(conditionText(*r)), 0, QString(), this))
        return;
    if (cw::Status s = RuleStore(m_connection).remove(id); !s) {
        MsgInfo(s.message(), 2, QString(), this);
        return;
    }
    reload(0);
}

void RuleWindow::moveRule(bool up) {
    const qint64 id = selectedId();
    if (cw::Status s = RuleStore(m_connection).move(id, up); !s)
        MsgInfo(s.message(), 2, QString(), this);
    // The list is reloaded even when the move fails, keeping the same rule selected.
    reload(id);
}

} // namespace cw::categories
