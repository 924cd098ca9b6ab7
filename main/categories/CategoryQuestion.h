#pragma once

#include "main/categories/CategoryList.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cw::categories {

// The small questions of the category windows: a name (with the kind for a new top-level
// category), or another category to send entries to. 确定 is refused while the name is empty.
class CategoryQuestion final : public QDialog {
    Q_OBJECT
public:
    // Asks for a name; with `askKind`, for the kind too (a sub-category takes its parent's).
    CategoryQuestion(QWidget* parent, const QString& title, const QString& prompt, const QString& name,
                     bool askKind);
    // Asks for one of `choices` (category numbers with their names; 0 stands for 未分类).
    CategoryQuestion(QWidget* parent, const QString& title, const QString& prompt,
                     const QList<QPair<qint64, QString>>& choices);

    QString name() const;
    CategoryKind kind() const;
    qint64 chosen() const;

    QLabel* prompt;
    QLineEdit* nameBox = nullptr;
    QLabel* kindLabel = nullptr;
    QComboBox* kindBox = nullptr;
    QComboBox* choiceBox = nullptr;
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    QWidget* build(const QString& title, const QString& text);
};

} // namespace cw::categories
