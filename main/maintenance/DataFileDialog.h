#pragma once

#include "main/app/FileChooser.h"
#include "main/app/uBase.h"

#include <QDialog>
#include <QRect>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

// What 确定 did with the chosen file, while the dialog was still open.
struct FileStepOutcome {
    enum class Kind { Done, Stopped, Failed };
    Kind kind;
    QString why; // for Failed: what the person is told in the dialog

    static FileStepOutcome done() { return {Kind::Done, QString()}; }
    static FileStepOutcome stopped() { return {Kind::Stopped, QString()}; }
    static FileStepOutcome failed(const QString& why) { return {Kind::Failed, why}; }
};

// What the backup and the restore dialog share: a label, a read-only box showing the chosen file
// name, a button that runs the file dialog, and "确定" / "取消". "确定" runs the step the
// command gave (SetFileStep) while the dialog stays open: done, the dialog closes with Accepted;
// stopped (the person said no to a question), with Rejected; failed, it stays open with the file
// still chosen and says why under its buttons, so that the person can try again or choose
// another file. Without a step "确定" closes with Accepted. "确定" before a file is chosen says
// Layout::missing instead, when the dialog has it. "取消", Escape and the close box close with
// Rejected. The name the commands use is the one the file dialog holds (chooser().FileName); the
// box only shows it.
class TfmDataFileDialog : public QDialog, public TfmBase {
    Q_OBJECT
public:
    // The filter of the database file dialogs.
    static QString DatabaseFilter();

    // The name held by the file dialog.
    QString FileName() const { return chooser().FileName; }
    void SetFileStep(std::function<FileStepOutcome()> step) { m_step = std::move(step); }
    // What the dialog says of the last failed step; empty before one failed.
    QString Why() const;

    QLabel* lbl1;
    QLineEdit* edt1;
    QToolButton* btn1;
    QToolButton* btn4;
    QToolButton* btn5;
    QLabel* lblWhy; // hidden until a step fails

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
    void btn4Click();
    void btn5Click();
    void ShowWhy(const QString& why);

    QString m_missing;
    int m_designHeight;
    std::function<FileStepOutcome()> m_step;
};
