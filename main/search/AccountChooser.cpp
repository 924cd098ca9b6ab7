/*
 * AccountChooser is a tool button whose menu holds a 全部帐户 action and one checkable action per
 * account code. An empty set of ticked accounts stands for every account. update keeps 全部帐户 in
 * step with the ticks and emits chosenChanged on every menu click and on each choose.
 * FillCategoryBox and CategoryChoice are a pair: each box item holds a list of a filter kind and a
 * category id, which CategoryChoice reads back.
 */
#include "main/search/AccountChooser.h"

#include "main/search/EntrySearch.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QComboBox>
#include <QMenu>

AccountChooser::AccountChooser(const AccountNames& names, QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    m_all = menu->addAction(QStringLiteral("全部帐户"));
    m_all->setCheckable(true);
    m_all->setChecked(true);
    menu->addSeparator();
    // Accounts appear in accountCodes order, and each action carries its code as data.
    for (const int code : AccountNames::accountCodes()) {
        QAction* action = menu->addAction(names.name(code));
        action->setCheckable(true);
        action->setData(code);
        m_accounts.append(action);
    }
    connect(menu, &QMenu::triggered, this, &AccountChooser::update);
    setMenu(menu);
    setText(chosenText());
    setAccessibleName(QStringLiteral("帐户"));
}

QList<int> AccountChooser::chosen() const {
    QList<int> codes;
    for (QAction* action : m_accounts)
        if (action->isChecked())
            codes.append(action->data().toInt());
    return codes;
}

void AccountChooser::choose(const QList<int>& codes) {
    for (QAction* action : m_accounts)
        action->setChecked(codes.contains(action->data().toInt()));
    // nullptr stands for no click, so the ticks stay as set; codes that match no account leave all
    // unticked, and 全部帐户 ends up ticked.
    update(nullptr);
}

QString AccountChooser::chosenText() const {
    QStringList names;
    for (QAction* action : m_accounts)
        if (action->isChecked())
            names.append(action->text());
    return names.isEmpty() ? QStringLiteral("全部帐户") : names.join(QStringLiteral("、"));
}

void AccountChooser::update(QAction* changed) {
    // 全部帐户 clears the single choices; a single choice clears 全部帐户.
    if (changed == m_all)
        for (QAction* action : m_accounts)
            action->setChecked(false);
    // 全部帐户 is re-ticked whenever nothing else is, so clicking it while ticked, or unticking the
    // last account, leaves it ticked.
    m_all->setChecked(chosen().isEmpty());
    setText(chosenText());
    setToolTip(text());
    emit chosenChanged();
}

void FillCategoryBox(QComboBox* box, cw::data::Connection* connection) {
    using Filter = EntrySearch::CategoryFilter;
    box->clear();
    // Only One reads the id; the other filters carry 0.
    box->addItem(QStringLiteral("全部分类"), QVariantList{int(Filter::Any), qint64(0)});
    box->addItem(QStringLiteral("未分类"), QVariantList{int(Filter::Uncategorized), qint64(0)});
    cw::data::Statement statement;
    // Parents first, each followed by its sub-categories.
    if (!connection->prepare(
            QStringLiteral(
                "SELECT c.ID, c.Name, c.ParentID FROM Category c LEFT JOIN Category p ON p.ID = c.ParentID "
                "WHERE c.Hidden = 0 ORDER BY CASE COALESCE(p.Kind, c.Kind) WHEN 2 THEN 0 WHEN 1 THEN 1 ELSE "
                "2 END, "
                "COALESCE(p.SortOrder, c.SortOrder), "
                "COALESCE(c.ParentID, c.ID), c.ParentID IS NOT NULL, c.SortOrder, c.ID"),
            &statement))
        return;
    for (bool hasRow = true; statement.step(&hasRow) && hasRow;) {
        // A row with a parent is a sub-category and gets a four-space indent.
        const bool child = statement.typeAt(2) != cw::data::ColumnType::Null;
        box->addItem((child ? QStringLiteral("    ") : QString()) + statement.textAt(1),
                     QVariantList{int(Filter::One), statement.integerAt(0)});
    }
}

void CategoryChoice(const QComboBox* box, int* kind, qint64* id) {
    const QVariantList value = box->currentData().toList();
    *kind = value.value(0).toInt();
    *id = value.value(1).toLongLong();
}
