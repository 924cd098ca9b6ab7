/*
 * Builds and fills the grid's cell editors from the DataGridColumn that each index carries under
 * ColumnRole. A column with a pick list gets a combo box of its pick texts; any other cell gets
 * the styled default editor. setEditorData() places the combo by finding the stored value in the
 * key list, or in the pick list when there are no keys. setModelData() maps the chosen position
 * back the same way and writes only a changed value. The event filter turns a plain Enter into a
 * commit followed by EditNextItem.
 */
#include "platform/datawidgets/DataGridDelegate.h"

#include "platform/datawidgets/DataGridColumn.h"
#include "platform/datawidgets/DataGridModel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMetaProperty>

namespace cw {
namespace {

// Null when the index carries no column, as with default columns; each caller here checks for
// that.
DataGridColumn* columnOf(const QModelIndex& index) {
    return index.data(DataGridModel::ColumnRole).value<DataGridColumn*>();
}

bool hasPickList(const DataGridColumn* column) {
    return column && !column->pickList().isEmpty();
}

// Off disables the input method and asks for Latin-only input. On enables it and drops that hint.
// Unchanged leaves the editor's own setting alone.
void applyInputMethod(QWidget* editor, InputMethodState state) {
    switch (state) {
    case InputMethodState::Off:
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        editor->setInputMethodHints(editor->inputMethodHints() | Qt::ImhLatinOnly);
        break;
    case InputMethodState::On:
        editor->setAttribute(Qt::WA_InputMethodEnabled, true);
        editor->setInputMethodHints(editor->inputMethodHints() & ~Qt::ImhLatinOnly);
        break;
    case InputMethodState::Unchanged:
        break;
    }
}

} // namespace

DataGridDelegate::DataGridDelegate(QObject* parent) : WholeTextDelegate(parent) {}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const DataGridColumn* column = columnOf(index);
    QWidget* editor = nullptr;
    if (hasPickList(column)) {
        auto* combo = new QComboBox(parent);
        combo->addItems(column->pickList());
        editor = combo;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    if (editor) {
        // The editor takes the column's accessible header text as its name, so assistive tools
        // announce which field is being edited.
        editor->setAccessibleName(
            index.model()->headerData(index.column(), Qt::Horizontal, Qt::AccessibleTextRole).toString());
        if (column)
            applyInputMethod(editor, column->inputMethod());
    }
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    const DataGridColumn* column = columnOf(index);
    if (!combo || !hasPickList(column)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString stored = index.data(Qt::EditRole).toString();
    // Example: keys {"1","2","3"} and picks {"A","B"}. Stored "2" gives position 1, showing "B".
    // Stored "3" gives position 2, which has no pick text, and stored "9" gives -1; both leave the
    // combo with no selection.
    const QStringList& choices = column->keyList().isEmpty() ? column->pickList() : column->keyList();
    const qsizetype at = choices.indexOf(stored);
    combo->setCurrentIndex(at < column->pickList().size() ? int(at) : -1);
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    // Only a changed value is written: opening and leaving an editor must not make the row dirty.
    const QString current = index.data(Qt::EditRole).toString();
    auto* combo = qobject_cast<QComboBox*>(editor);
    const DataGridColumn* column = columnOf(index);
    if (!combo || !hasPickList(column)) {
        // The editor's user property, such as a line edit's text, is read so that any editor from
        // the factory works. It is compared as text with the stored value.
        const QVariant typed = editor->metaObject()->userProperty().read(editor);
        if (typed.toString() != current)
            model->setData(index, typed);
        return;
    }
    // -1 means nothing is chosen, and nothing is written in either branch.
    const int chosen = combo->currentIndex();
    if (column->keyList().isEmpty()) {
        if (chosen >= 0 && column->pickList().at(chosen) != current)
            model->setData(index, column->pickList().at(chosen));
        return;
    }
    // A pick text beyond the end of the key list has no value to store.
    if (chosen >= 0 && chosen < column->keyList().size() && column->keyList().at(chosen) != current)
        model->setData(index, column->keyList().at(chosen));
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    WholeTextDelegate::initStyleOption(option, index);
    // Memo cells wrap over the row's height and are elided at the right where the text does not
    // fit.
    if (index.data(DataGridModel::MemoRole).toBool()) {
        option->features |= QStyleOptionViewItem::WrapText;
        option->textElideMode = Qt::ElideRight;
    }
}

bool DataGridDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Enter with no modifier other than the keypad one is taken over. Shift+Enter and the
        // like go to the default handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            // The commit comes before the close so the value is stored before the view moves on.
            // EditNextItem is what makes the view step to the next cell as Tab does.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace cw
