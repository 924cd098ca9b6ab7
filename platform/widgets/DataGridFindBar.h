#pragma once

#include <QFrame>

class QLineEdit;

namespace cw {

// The small find bar a DataGrid shows at its bottom edge on Ctrl+F: the text to look for, a
// button that finds the next cell holding it, and a button that closes the bar. Enter finds,
// Escape closes.
class DataGridFindBar final : public QFrame {
    Q_OBJECT
public:
    explicit DataGridFindBar(QWidget* parent = nullptr);

    // Shows the bar with its text selected and the keyboard in it.
    void open();
    QString text() const;
    QLineEdit* edit() const { return m_edit; }

signals:
    void findRequested(const QString& text);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dismiss();

    QLineEdit* m_edit;
};

} // namespace cw
