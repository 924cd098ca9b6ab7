#pragma once

#include "main/app/FileChooser.h"
#include "main/app/uBase.h"

#include <QDialog>
#include <QRect>

class QLabel;
class QLineEdit;
class QToolButton;

// What the backup and the restore dialog share: a label, a read-only box showing the chosen file
// name, a button that runs the file dialog, and "确定" / "取消". "确定" closes with Accepted
// (without a chosen file only when the dialog has nothing to say then, see Layout::missing);
// "取消", Escape and the close box with Rejected. The name the
// commands use is the one the file dialog holds (chooser().FileName); the box only shows it.
class TfmDataFileDialog : public QDialog, public TfmBase {
    Q_OBJECT
public:
    // The filter of the database file dialogs.
    static QString DatabaseFilter();

    // The name held by the file dialog.
    QString FileName() const { return chooser().FileName; }

    QLabel* lbl1;
    QLineEdit* edt1;
    QToolButton* btn1;
    QToolButton* btn4;
    QToolButton* btn5;

protected:
    // Where the controls of the dialog are (client coordinates).
    struct Layout {
        QString name;
        QString caption;
        QSize client;
        QString prompt;
        QRect edit;
        QRect browse;
        QRect ok;
        QRect cancel;
        // Said when "确定" is pressed before a file is chosen; the dialog then stays open. Empty:
        // "确定" closes the dialog without a file too.
        QString missing = QString();
    };
    TfmDataFileDialog(const Layout& layout, QWidget* parent);

    virtual TFileChooser& chooser() = 0;
    virtual const TFileChooser& chooser() const = 0;
    // Runs the file dialog and shows what it then holds.
    virtual void btn1Click() = 0;

private:
    QString m_missing;
    void btn4Click();
    void btn5Click();
};
