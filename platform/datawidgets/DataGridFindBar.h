#pragma once

#include <QFrame>
#include <QPersistentModelIndex>

class QLineEdit;
class QPushButton;
class QTableView;

namespace cw {

// The small find bar a DataGrid shows along its bottom edge on Ctrl+F: the text to look for, a
// button that finds the next cell holding it, and a button that closes the bar. Enter finds,
// Escape closes.
class DataGridFindBar final : public QFrame {
    Q_OBJECT
public:
    // `view` is the grid the bar searches and lies on.
    explicit DataGridFindBar(QTableView* view);

    // Shows the bar with its text selected and the keyboard in it.
    void open();
    // Lays the bar along the bottom edge of the grid.
    void fitToView();

    // Looks for `text` (letter case ignored) in the shown cell texts, row by row from the
    // current cell on; the current cell itself counts unless it is the last cell found. A cell
    // found becomes current; otherwise "未找到“text”" is shown and false returned.
    bool findNext(const QString& text);
    // A further button (its caption given) that hands the text to look for to whoever offers a
    // wider search (wider()); none when the caption is empty.
    void setWiderSearch(const QString& caption);

signals:
    void closed();
    void wider(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dismiss();

    QTableView* m_view;
    QLineEdit* m_edit;
    QPushButton* m_wider;
    QPersistentModelIndex m_lastFound;
    QString m_lastText;
};

} // namespace cw
