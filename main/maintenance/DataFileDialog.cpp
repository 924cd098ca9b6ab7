/*
 * Builds the shared data-file dialog from a Layout: fixed-size client area, controls at the given
 * rectangles, and three buttons wired to their handlers. 确定 first requires a chosen file when the
 * layout names a missing-file message. It then runs the command's step and closes with Accepted or
 * Rejected, or shows the failure in a red label under the buttons and grows the dialog to hold it.
 * The file chooser and the browse handler belong to the derived dialog; this code only reads the
 * chosen name through FileName().
 */
#include "main/maintenance/DataFileDialog.h"

#include "main/app/MessageBoxes.h"
#include "platform/core/MessageDetails.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// A speed button: a picture, an optional caption, never the keyboard focus.
QToolButton* speedButton(const QString& caption, QStyle::StandardPixmap picture, const QRect& geometry,
                         QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(16, 16));
    // An empty caption gives an icon-only button (the browse button); 确定 and 取消 show their text
    // beside the icon.
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

} // namespace

QString TfmDataFileDialog::DatabaseFilter() {
    return QStringLiteral("数据文件|*.mdb");
}

TfmDataFileDialog::TfmDataFileDialog(const Layout& layout, QWidget* parent)
    : QDialog(parent), TfmBase(this), m_missing(layout.missing), m_designHeight(layout.client.height()) {
    setObjectName(layout.name);
    setWindowTitle(layout.caption);
    // The width stays fixed for good; only ShowWhy changes the height, through setFixedHeight.
    setFixedSize(layout.client);

    lbl1 = new QLabel(layout.prompt, this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->move(12, 8);
    lbl1->adjustSize();

    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->setReadOnly(true);
    edt1->setGeometry(layout.edit);
    // Flat: a thin line instead of the sunken frame.
    edt1->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #7f9db9; background: white; padding: 0 2px; }"));
    // chopped(1) drops the prompt's final character (such as a trailing colon) from the name given
    // to accessibility tools.
    edt1->setAccessibleName(layout.prompt.chopped(1));
    lbl1->setBuddy(edt1);

    btn1 = speedButton(QString(), QStyle::SP_DirOpenIcon, layout.browse, this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setAccessibleName(QStringLiteral("选择文件"));
    btn1->setToolTip(QStringLiteral("选择文件"));
    btn4 = speedButton(QStringLiteral("确定"), QStyle::SP_DialogOkButton, layout.ok, this);
    btn4->setObjectName(QStringLiteral("btn4"));
    btn5 = speedButton(QStringLiteral("取消"), QStyle::SP_DialogCancelButton, layout.cancel, this);
    btn5->setObjectName(QStringLiteral("btn5"));

    lblWhy = new QLabel(this);
    lblWhy->setObjectName(QStringLiteral("lblWhy"));
    lblWhy->setWordWrap(true);
    lblWhy->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette red = lblWhy->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    lblWhy->setPalette(red);
    // Hidden until a step fails; Why() treats a hidden label as no failure.
    lblWhy->hide();

    // btn1Click is the derived dialog's: a pointer to a virtual calls the override at click time.
    connect(btn1, &QToolButton::clicked, this, &TfmDataFileDialog::btn1Click);
    connect(btn4, &QToolButton::clicked, this, &TfmDataFileDialog::btn4Click);
    connect(btn5, &QToolButton::clicked, this, &TfmDataFileDialog::btn5Click);
}

void TfmDataFileDialog::btn4Click() {
    // With no file and no missing-file message, the code goes on to the step, or to Accepted when
    // no step is set.
    if (FileName().isEmpty() && !m_missing.isEmpty()) {
        MsgInfo(m_missing, 0, QString(), this);
        return;
    }
    const FileStepOutcome outcome = m_step ? m_step() : FileStepOutcome::done();
    switch (outcome.kind) {
    case FileStepOutcome::Kind::Done:
        accept();
        break;
    case FileStepOutcome::Kind::Stopped:
        reject();
        break;
    case FileStepOutcome::Kind::Failed:
        // The dialog stays open with the file still chosen, so 确定 can be pressed again.
        ShowWhy(outcome.why);
        break;
    }
}

QString TfmDataFileDialog::Why() const {
    // Once shown, the label keeps the text of the latest failure, since ShowWhy replaces it each
    // time.
    return lblWhy->isHidden() ? QString() : lblWhy->text();
}

// Under the buttons, the dialog growing to hold it; the engine's own words stay out.
void TfmDataFileDialog::ShowWhy(const QString& why) {
    QString text = cw::splitDetails(why).text.trimmed();
    // CR LF and lone CR both become LF, so each line break in the message appears once in the
    // label.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblWhy->setText(text);
    // Example: a design height of 120 and a dialog width of 360 put the label at y 116, 336 wide;
    // if it needs 30 px, the dialog becomes 116 + 30 + 8 = 154 high.
    const int top = m_designHeight - 4;
    const int width = this->width() - 24;
    // heightForWidth gives the wrapped height only because word wrap was turned on in the
    // constructor.
    lblWhy->setGeometry(12, top, width, lblWhy->heightForWidth(width));
    lblWhy->show();
    setFixedHeight(top + lblWhy->height() + 8);
}

void TfmDataFileDialog::btn5Click() {
    // Same result as Escape or the close box: Rejected, with no step run.
    reject();
}
