/*
 * A small dialog that asks either for a category name (and, optionally, its kind) or for one
 * choice out of a list. Both constructors call build, which sets the title, the wrapped prompt and
 * the 确定 and 取消 buttons. build returns an empty fields widget that each constructor fills with its
 * own boxes. Only the boxes of the form being built exist, so name, kind and chosen each fall back
 * to a default when their box is null.
 */
#include "main/categories/CategoryQuestion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw::categories {

QWidget* CategoryQuestion::build(const QString& title, const QString& text) {
    setWindowTitle(title);
    // Removes the help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    prompt = new QLabel(text, this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setWordWrap(true);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    // Enter in the dialog presses 确定.
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* page = new QVBoxLayout(this);
    page->addWidget(prompt);
    auto* fields = new QWidget(this);
    page->addWidget(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    page->addLayout(buttons);
    setMinimumWidth(300);
    return fields;
}

CategoryQuestion::CategoryQuestion(QWidget* parent, const QString& title, const QString& text,
                                   const QString& name, bool askKind)
    : QDialog(parent) {
    QWidget* fields = build(title, text);
    auto* rows = new QVBoxLayout(fields);
    rows->setContentsMargins(0, 0, 0, 0);
    nameBox = new QLineEdit(name, fields);
    nameBox->setObjectName(QStringLiteral("name"));
    nameBox->setMaxLength(kCategoryNameLength);
    nameBox->setAccessibleName(text);
    prompt->setBuddy(nameBox);
    rows->addWidget(nameBox);
    if (askKind) {
        auto* kindRow = new QHBoxLayout;
        kindLabel = new QLabel(QStringLiteral("类型："), fields);
        kindBox = new QComboBox(fields);
        kindBox->setObjectName(QStringLiteral("kind"));
        kindBox->setAccessibleName(QStringLiteral("类型"));
        for (const CategoryKind kind : {CategoryKind::Spending, CategoryKind::Income, CategoryKind::Transfer})
            kindBox->addItem(kindName(kind), int(kind));
        kindLabel->setBuddy(kindBox);
        kindRow->addWidget(kindLabel);
        kindRow->addWidget(kindBox, 1);
        rows->addLayout(kindRow);
    }
    // 确定 stays disabled while the name is blank after trimming. The check is also called once here
    // for the initial name, since textChanged does not fire for it.
    const auto nameNeeded = [this] { okButton->setEnabled(!nameBox->text().trimmed().isEmpty()); };
    connect(nameBox, &QLineEdit::textChanged, this, nameNeeded);
    nameNeeded();
    // The suggested name is selected, so typing replaces it.
    nameBox->selectAll();
}

CategoryQuestion::CategoryQuestion(QWidget* parent, const QString& title, const QString& text,
                                   const QList<QPair<qint64, QString>>& choices)
    : QDialog(parent) {
    QWidget* fields = build(title, text);
    auto* rows = new QVBoxLayout(fields);
    rows->setContentsMargins(0, 0, 0, 0);
    choiceBox = new QComboBox(fields);
    choiceBox->setObjectName(QStringLiteral("choice"));
    choiceBox->setAccessibleName(text);
    choiceBox->setMaxVisibleItems(16);
    // Each item's data is the choice's ID, which chosen returns.
    for (const auto& [id, label] : choices)
        choiceBox->addItem(label, id);
    prompt->setBuddy(choiceBox);
    rows->addWidget(choiceBox);
}

QString CategoryQuestion::name() const {
    return nameBox ? nameBox->text().trimmed() : QString();
}

CategoryKind CategoryQuestion::kind() const {
    // Returns Spending when the kind row was not asked for.
    return kindBox ? CategoryKind(kindBox->currentData().toInt()) : CategoryKind::Spending;
}

qint64 CategoryQuestion::chosen() const {
    // Returns 0 in the name form, and also when the list of choices was empty and nothing is
    // current.
    return choiceBox ? choiceBox->currentData().toLongLong() : 0;
}

} // namespace cw::categories
