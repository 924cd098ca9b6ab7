#pragma once

#include "main/search/AccountNames.h"

#include <QToolButton>

class QAction;

// A button that drops down the book's accounts as boxes to tick, under 全部帐户; its caption
// names what is chosen. Nothing ticked, or 全部帐户, means every account.
class AccountChooser final : public QToolButton {
    Q_OBJECT
public:
    AccountChooser(const AccountNames& names, QWidget* parent = nullptr);
    // The chosen account codes; empty for all.
    QList<int> chosen() const;
    void choose(const QList<int>& codes);
    // "全部帐户", or the chosen accounts' names joined by "、".
    QString chosenText() const;

signals:
    void chosenChanged();

private:
    void update(QAction* changed);
    QAction* m_all;
    QList<QAction*> m_accounts;
};

namespace cw::data {
class Connection;
}
class QComboBox;

// Fills `box` with 全部分类, 未分类 and the categories that are not hidden (sub-categories
// indented under their parents); the item data is the category filter, read back by
// CategoryChoice.
void FillCategoryBox(QComboBox* box, cw::data::Connection* connection);
void CategoryChoice(const QComboBox* box, int* kind, qint64* id);
