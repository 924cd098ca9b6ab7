/*
 * Builds the password-change dialog: three prompt rows, each a label and a yellow password box
 * placed on a fixed grid by promptLabel and passwordEdit from a row number, plus two buttons. 确定
 * runs pimlogClick. It reads the stored password through PasswordStore, checks the old one,
 * compares the two new ones and only then writes. Each failed step shows its message and returns
 * with the dialog still open.
 */
#include "main/app/uSetPass.h"

#include "main/app/MessageBoxes.h"
#include "main/app/PasswordStore.h"
#include "main/app/ProductPicture.h"
#include "main/app/Refusal.h"
#include "main/controls/PasswordControls.h"
#include "main/controls/PimColors.h"
#include "main/controls/PimEdit.h"
#include "main/controls/PimSpeedButton.h"
#include "main/app/uDm.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr int kLabelLeft = 152;
constexpr int kEditLeft = 262;
constexpr int kEditWidth = 118;
// Rows are 28 pixels apart. Row 0's label sits at y 17, row 1's at 45 and row 2's at 73, and each
// edit is 3 pixels higher (14, 42, 70).
constexpr int kRowHeight = 28;

QLabel* promptLabel(const QString& text, int row, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(kLabelLeft, 17 + row * kRowHeight);
    label->adjustSize();
    return label;
}

TPimEdit* passwordEdit(QLabel* label, int row, QWidget* parent) {
    TPimEdit* edit =
        MakePasswordEdit(QRect(kEditLeft, 14 + row * kRowHeight, kEditWidth, 20), pim::clYellow, parent);
    // The accessible name is the prompt without its last character, the full-width colon:
    // "请输入新密码：" gives "请输入新密码".
    edit->setAccessibleName(label->text().chopped(1));
    label->setBuddy(edit);
    return edit;
}

} // namespace

TfmSetPass::TfmSetPass(QWidget* parent) : QDialog(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmSetPass"));
    setWindowTitle(QStringLiteral("设置密码"));
    setFixedSize(392, 136);

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    // Taller than the window: its empty top is cut, never the coin at its foot.
    img1->setGeometry(0, -9, 145, 145);
    img1->setPixmap(ProductPicture(145));
    img1->setAccessibleName(QApplication::applicationDisplayName());

    lbl1 = promptLabel(QStringLiteral("请输入原始密码："), 0, this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    PimEdit1 = passwordEdit(lbl1, 0, this);
    PimEdit1->setObjectName(QStringLiteral("PimEdit1"));
    lbl2 = promptLabel(QStringLiteral("请输入新密码："), 1, this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    PimEdit2 = passwordEdit(lbl2, 1, this);
    PimEdit2->setObjectName(QStringLiteral("PimEdit2"));
    lbl3 = promptLabel(QStringLiteral("请再次输入新密码："), 2, this);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    PimEdit3 = passwordEdit(lbl3, 2, this);
    PimEdit3->setObjectName(QStringLiteral("PimEdit3"));

    pimlog = MakeFlatSpeedButton(QStringLiteral("确定"), QRect(262, 102, 56, 22), pim::clBlack, 12, this);
    pimlog->setObjectName(QStringLiteral("pimlog"));
    pimcancel = MakeFlatSpeedButton(QStringLiteral("取消"), QRect(324, 102, 56, 22), pim::clBlack, 12, this);
    pimcancel->setObjectName(QStringLiteral("pimcancel"));
    connect(pimlog, &QToolButton::clicked, this, cw::guarded(this, [this] { pimlogClick(); }));
    connect(pimcancel, &QToolButton::clicked, this, &TfmSetPass::pimcancelClick);

    PimEdit1->setFocus();
}

void TfmSetPass::pimlogClick() {
    QString stored;
    // The stored value is read first. If it cannot be read, the change stops with the refusal's
    // text before anything typed is checked.
    if (const cw::Status s = PasswordStore::read(fmdm->tblsyspass, &stored); !s) {
        MsgInfo(RefusalText(s), 2);
        return;
    }
    if (!PasswordStore::verify(stored, PimEdit1->text())) {
        MsgInfo(QStringLiteral("原始密码错误，请重新输入！"), 0);
        return;
    }
    // This is checked only after the old password matched, so a wrong old password is reported
    // even when the two new ones also differ.
    if (PimEdit2->text() != PimEdit3->text()) {
        MsgInfo(QStringLiteral("新密码设置有误，请重新设置！"), 0);
        return;
    }
    if (const cw::Status s = PasswordStore::write(fmdm->tblsyspass, PimEdit2->text()); !s) {
        MsgInfo(RefusalText(s), 2);
        return;
    }
    // The message is shown while the dialog is still open; accept closes the dialog only after it.
    MsgInfo(QStringLiteral("密码已修改"), 0, QString(), this);
    accept();
}

void TfmSetPass::pimcancelClick() {
    reject();
}
